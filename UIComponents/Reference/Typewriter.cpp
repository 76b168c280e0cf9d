#include "Reference/Typewriter.h"

#include "Reference/AskChatBlocks.h"

#include <QTextBoundaryFinder>

Typewriter::Typewriter(QObject *parent) : Typewriter(DelayScheduler::qtTimers(), parent) {}

Typewriter::Typewriter(DelayScheduler &scheduler, QObject *parent) : QObject(parent), m_scheduler(scheduler) {}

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
    typeNext();
    if (wasTyping != typing())
        emit typingChanged();
}

void Typewriter::typeNext()
{
    if (m_next >= m_ends.size())
        return;
    setShown(m_text.left(m_ends[m_next++]));
    // The pause after the last character ends the run.
    m_pending = m_scheduler.schedule(AnswerScript::perCharacter, [this] {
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
