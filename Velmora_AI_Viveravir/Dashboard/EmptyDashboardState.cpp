/*
 * Derives the record button's state and texts from injected callbacks, which are queried afresh on
 * each read. The callbacks cannot announce changes, so the owner must call inputsChanged(), which
 * compares the answers with cached ones and emits the signals that apply. A click checks readiness
 * again, then starts or stops according to the status.
 */
#include "Dashboard/EmptyDashboardState.h"

namespace {
bool call(const std::function<bool()> &f)
{
    // A callback that was not supplied counts as false, so a missing readiness check keeps the
    // button disabled.
    return f && f();
}
} // namespace

EmptyDashboardState::EmptyDashboardState(Inputs inputs, QObject *parent)
    : QObject(parent)
    , m_in(std::move(inputs))
{
    m_waiting = waitingForModel();
    m_enabled = buttonEnabled();
    m_starting = starting();
    m_tooltip = tooltip();
}

EmptyDashboardState::Status EmptyDashboardState::status() const
{
    return m_in.status ? m_in.status() : Status::idle;
}

bool EmptyDashboardState::ready() const
{
    return call(m_in.transcriptionReady) && call(m_in.canRecord);
}

// In the gated-download mode the model screen stands before the dashboard,
// so only the background mode waits here.
bool EmptyDashboardState::waitingForModel() const
{
    return call(m_in.backgroundDownloadMode) && !call(m_in.transcriptionReady);
}

bool EmptyDashboardState::buttonEnabled() const
{
    return ready() && status() != Status::preparing;
}

bool EmptyDashboardState::starting() const
{
    return status() == Status::preparing;
}

QString EmptyDashboardState::tooltip() const
{
    // The engine is checked first, so when both conditions fail the tooltip names only the
    // download.
    if (!call(m_in.transcriptionReady))
        return tr("Available once the transcription engine finishes downloading.");
    if (!call(m_in.canRecord))
        return tr("Allow microphone & system audio to record.");
    return {};
}

QString EmptyDashboardState::fullTitle() const
{
    return waitingForModel() ? tr("Get familiar with Velmora") : tr("Record your first meeting");
}

QString EmptyDashboardState::fullSubtitle() const
{
    return waitingForModel()
        ? tr("Your first recording starts as soon as setup finishes. Until then, peek at Settings or learn how things work.")
        : tr("Click + New note above, or hit New Note below. Audio stays on your computer; transcript and summary "
             "generate automatically when you stop.");
}

void EmptyDashboardState::newNote()
{
    if (!ready())
        return;
    switch (status()) {
    // A start is already under way, so a second click must not trigger another.
    case Status::preparing:
        return;
    case Status::idle:
    case Status::scheduled:
    case Status::summarizing:
        if (m_in.startRecording)
            m_in.startRecording();
        return;
    case Status::recording:
    case Status::paused:
        if (m_in.stopRecording)
            m_in.stopRecording();
        return;
    }
}

// Each value is stored before its signal, so a nested call does not report the same change twice.
// The full title and subtitle have no cache, as they depend only on waitingForModel and share its
// signal.
void EmptyDashboardState::inputsChanged()
{
    if (const bool v = waitingForModel(); v != m_waiting) {
        m_waiting = v;
        emit waitingForModelChanged();
    }
    if (const bool v = buttonEnabled(); v != m_enabled) {
        m_enabled = v;
        emit buttonEnabledChanged();
    }
    if (const bool v = starting(); v != m_starting) {
        m_starting = v;
        emit startingChanged();
    }
    if (const QString v = tooltip(); v != m_tooltip) {
        m_tooltip = v;
        emit tooltipChanged();
    }
}
