/*
 * Plays a timed demo as a chain of one-shot steps: a step changes the state, emits the signals for
 * it and schedules its successor, so m_pending holds the one call still due. restart() cancels
 * that call and begins again at reveal(), then cycle() resets the state and the chain runs through
 * recording, click, streaming and hover. Text getters go through live(), so a card that is not
 * live reports the full summary wherever the script stands.
 */
#include "Onboarding/SummaryCardModel.h"

#include "Foundation/DelayScheduler.h"
#include "Onboarding/WelcomeLayout.h"

#include <algorithm>

using namespace std::chrono_literals;

SummaryCardModel::RowText SummaryCardModel::rowText(int rowStart, int rowLength, int front, bool faint)
{
    // With a row starting at 14, 21 long, and the front at 40, revealed is clamp(26, 0, 21) = 21
    // and g is 8, so characters 8 to 20 are faint. Once the front is 18 past the row's end, g
    // reaches 21 and nothing is faint.
    RowText t;
    t.revealed = std::clamp(front - rowStart, 0, rowLength);
    t.faintFrom = t.revealed;
    if (faint) {
        const int g = front - rowStart - faintBand;
        if (g < t.revealed)
            t.faintFrom = std::max(0, g);
    }
    return t;
}

SummaryCardModel::SummaryCardModel(QObject *parent) : QObject(parent), m_scheduler(&DelayScheduler::qtTimers()) {}

SummaryCardModel::~SummaryCardModel()
{
    // The scheduled callback captures this, so it must not fire after destruction.
    if (m_pending)
        m_pending->cancel();
}

void SummaryCardModel::setScheduler(DelayScheduler *scheduler)
{
    // Not owned. It must be non-null while the card is moving, as after() dereferences it.
    m_scheduler = scheduler;
    restart();
}

void SummaryCardModel::setAnimated(bool animated)
{
    if (m_animated == animated)
        return;
    m_animated = animated;
    // All three signals are needed because the displayed tab, the streaming row and others depend
    // on live() as well as on the script's state.
    emit liveChanged();
    emit changed();
    emit streamedCharsChanged();
    restart();
}

void SummaryCardModel::setReduceMotion(bool reduce)
{
    if (m_reduceMotion == reduce)
        return;
    m_reduceMotion = reduce;
    emit liveChanged();
    emit changed();
    emit streamedCharsChanged();
    restart();
}

void SummaryCardModel::setHeld(bool held)
{
    if (m_held == held)
        return;
    m_held = held;
    emit liveChanged();
    if (held) {
        // The frame stays as it is, a press included.
        if (m_pending)
            m_pending->cancel();
        m_pending.reset();
        return;
    }
    restart();
}

QString SummaryCardModel::timerText() const
{
    return WelcomeLayout::timerText(m_elapsed);
}

int SummaryCardModel::front() const
{
    return live() ? m_streamedChars : WelcomeLayout::summaryLength();
}

int SummaryCardModel::streamingRow() const
{
    if (!streaming())
        return -1;
    const QVariantList rows = WelcomeLayout::summaryRows();
    // Searches from the last row for one that starts before the front. The comparison is strict:
    // at 14 characters a row starting at 14 has nothing to show yet, so the row before it is still
    // the streaming one.
    for (int i = int(rows.size()) - 1; i >= 0; --i) {
        if (rows.at(i).toMap().value(QStringLiteral("start")).toInt() < m_streamedChars)
            return i;
    }
    return -1;
}

QVariantMap SummaryCardModel::rowState(int row) const
{
    const QVariantList rows = WelcomeLayout::summaryRows();
    if (row < 0 || row >= rows.size())
        return {};
    const QVariantMap r = rows.at(row).toMap();
    // The faint tail exists only while streaming; in the done phase the same row comes back fully
    // solid.
    const RowText t = rowText(r.value(QStringLiteral("start")).toInt(), int(r.value(QStringLiteral("text")).toString().size()), front(),
                              streaming());
    return {{QStringLiteral("revealed"), t.revealed}, {QStringLiteral("faintFrom"), t.faintFrom}};
}

// A change of liveness ends the running script and, when live, starts a new
// one. A cancelled press still lets go of the button and the cursor.
void SummaryCardModel::restart()
{
    if (m_pending)
        m_pending->cancel();
    m_pending.reset();
    if (m_ctaPressed || m_cursorPressed) {
        m_ctaPressed = false;
        m_cursorPressed = false;
        emit changed();
    }
    // The other script state keeps its old values until cycle() resets it, 350 ms from now. A held
    // or non-live card schedules nothing.
    m_played = 0;
    if (moving())
        after(350ms, &SummaryCardModel::reveal);
}

void SummaryCardModel::after(std::chrono::milliseconds delay, void (SummaryCardModel::*step)())
{
    m_pending = m_scheduler->schedule(delay, [this, step] { (this->*step)(); });
}

void SummaryCardModel::reveal()
{
    m_revealed = true;
    emit changed();
    cycle();
}

void SummaryCardModel::cycle()
{
    m_phase = Phase::recording;
    m_tab = Tab::transcript;
    m_elapsed = 18;
    m_visibleBubbles = 1;
    m_streamedChars = 0;
    m_askVisible = false;
    m_cursorTarget = CursorTarget::none;
    m_cursorArrived = m_cursorVisible = m_cursorPressed = m_askHovered = false;
    m_recordingMs = 0;
    m_nextTickMs = 1000;
    emit changed();
    emit streamedCharsChanged();
    after(100ms, &SummaryCardModel::recordingTick);
}

void SummaryCardModel::recordingTick()
{
    // Runs 33 times, up to 3300 ms. The timer advances at 1000, 2000 and 3000, going from 18 to
    // 21. The equality tests below rely on the count starting at 0 and growing by exactly 100.
    m_recordingMs += 100;
    if (m_recordingMs >= m_nextTickMs) {
        ++m_elapsed;
        m_nextTickMs += 1000;
    }
    if (m_recordingMs == 900)
        m_visibleBubbles = 2;
    else if (m_recordingMs == 1800)
        m_visibleBubbles = 3;
    emit changed();
    if (m_recordingMs < 3300)
        after(100ms, &SummaryCardModel::recordingTick);
    else
        toCta();
}

void SummaryCardModel::toCta()
{
    m_phase = Phase::cta;
    // The target is published 60 ms before the arrival, so observers see two separate changes.
    m_cursorTarget = CursorTarget::generate;
    m_cursorArrived = false;
    emit changed();
    after(60ms, &SummaryCardModel::cursorIn);
}

void SummaryCardModel::cursorIn()
{
    m_cursorVisible = true;
    m_cursorArrived = true;
    emit changed();
    after(900ms, &SummaryCardModel::press);
}

void SummaryCardModel::press()
{
    m_ctaPressed = true;
    m_cursorPressed = true;
    emit changed();
    after(120ms, &SummaryCardModel::release);
}

void SummaryCardModel::release()
{
    m_ctaPressed = false;
    m_cursorPressed = false;
    emit changed();
    after(180ms, &SummaryCardModel::toStreaming);
}

void SummaryCardModel::toStreaming()
{
    m_phase = Phase::streaming;
    m_tab = Tab::summary;
    emit changed();
    streamStep();
}

void SummaryCardModel::streamStep()
{
    if (m_streamedChars >= WelcomeLayout::summaryLength()) {
        toDone();
        return;
    }
    m_pending = m_scheduler->schedule(18ms, [this] {
        m_streamedChars = std::min(m_streamedChars + 2, WelcomeLayout::summaryLength());
        // Only this signal is sent per step; the properties notified by changed() stay the same
        // while characters arrive.
        emit streamedCharsChanged();
        streamStep();
    });
}

void SummaryCardModel::toDone()
{
    m_phase = Phase::done;
    emit changed();
    emit streamedCharsChanged(); // the caret leaves the last row
    after(600ms, &SummaryCardModel::showAsk);
}

void SummaryCardModel::showAsk()
{
    m_askVisible = true;
    emit changed();
    after(500ms, &SummaryCardModel::cursorToAsk);
}

void SummaryCardModel::cursorToAsk()
{
    m_cursorTarget = CursorTarget::ask;
    m_cursorArrived = false;
    emit changed();
    after(620ms, &SummaryCardModel::cursorOntoAsk);
}

void SummaryCardModel::cursorOntoAsk()
{
    m_cursorArrived = true;
    emit changed();
    after(550ms, &SummaryCardModel::hoverAsk);
}

void SummaryCardModel::hoverAsk()
{
    m_askHovered = true;
    emit changed();
    // After the last play nothing is scheduled: the last frame stays.
    if (++m_played < plays)
        after(2230ms, &SummaryCardModel::cycle);
}
