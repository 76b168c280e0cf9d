#include "AskAIWindows/Typewriter.h"

#include "AskAIWindows/AskChatBlocks.h"

#include <QTextBoundaryFinder>
#include <algorithm>

Typewriter::Typewriter(QObject *parent)
    : Typewriter(DelayScheduler::qtTimers(), [] { return QDateTime::currentDateTimeUtc(); }, parent)
{
}

Typewriter::Typewriter(DelayScheduler &scheduler, Clock now, QObject *parent)
    : QObject(parent), m_scheduler(scheduler), m_now(std::move(now))
{
}

Typewriter::~Typewriter() { cancelPending(); }

void Typewriter::cancelPending()
{
    if (m_pending)
        m_pending->cancel();
    m_pending.reset();
}

void Typewriter::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    emit textChanged();
    if (m_started)
        restart();
}

void Typewriter::show()
{
    if (m_started)
        return;
    m_started = true;
    restart();
}

void Typewriter::restart()
{
    const bool wasTyping = typing();
    cancelPending();
    m_ends.clear();
    m_next = 0;
    if (!m_text.isEmpty()) {
        QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, m_text);
        for (qsizetype end = finder.toNextBoundary(); end != -1; end = finder.toNextBoundary())
            m_ends.push_back(end);
    }
    setShown(QString());
    m_startedAt = m_now();
    typeNext();
    if (wasTyping != typing())
        emit typingChanged();
}

void Typewriter::typeNext()
{
    const std::size_t count = m_ends.size();
    if (m_next >= count)
        return;
    // Character k is due k pauses after the start; at least one more shows
    // on each step, and all that fell due while the timer was late.
    const qint64 per = AnswerScript::perCharacter.count();
    const qint64 elapsed = std::max<qint64>(0, m_startedAt.msecsTo(m_now()));
    const std::size_t due = std::size_t(std::min<qint64>(qint64(count), elapsed / per + 1));
    m_next = std::max(m_next + 1, due);
    setShown(m_text.left(m_ends[m_next - 1]));
    // The pause after the last character ends the run.
    const qint64 wait = std::max<qint64>(0, qint64(m_next) * per - elapsed);
    m_pending = m_scheduler.schedule(std::chrono::milliseconds(wait), [this] {
        m_pending.reset();
        typeNext();
        if (!m_pending)
            emit typingChanged();
    });
}

void Typewriter::setShown(const QString &shown)
{
    if (shown == m_shown)
        return;
    m_shown = shown;
    emit shownChanged();
}
