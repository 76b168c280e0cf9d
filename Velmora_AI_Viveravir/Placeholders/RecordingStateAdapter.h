/*
 * Turns calls on the shell's interface into calls on a State object and sends that object's change
 * signals back out as the interface's own. The adapter stores no session data, so each read goes
 * to the state. Enumerations cross by integer value, statuses and phases on the way out and entry
 * points on the way in. Construction binds the state reference first and connects the signals
 * last.
 */
#pragma once

#include "Placeholders/RecordingStateInterface.h"

#include <functional>
#include <memory>

// Puts the recording state behind the shell's interface: every field,
// operation and callback is passed through unchanged; the enumerations share
// their case order. `State` is the recording-state class. The summary engine
// reaches it through `installEngine`, which wraps the application's engine in
// whatever the state expects. The adapter either refers to a state owned
// elsewhere or owns it (the application's one session).
template <typename State>
class RecordingStateAdapter : public RecordingStateInterface
{
public:
    using EngineInstaller = std::function<void(State &, std::shared_ptr<SummarizationEngine>)>;

    // m_owned stays null here, and the caller has to keep the state alive as long as the adapter,
    // which holds only a reference.
    RecordingStateAdapter(State &state, EngineInstaller installEngine, QObject *parent = nullptr)
        : RecordingStateInterface(parent)
        , m_state(state)
        , m_installEngine(std::move(installEngine))
    {
        forwardSignals();
    }

    // The pointer must not be null: it is dereferenced at once to bind m_state. From then on the
    // owned and the borrowed case run through the same reference.
    RecordingStateAdapter(std::unique_ptr<State> state, EngineInstaller installEngine, QObject *parent = nullptr)
        : RecordingStateInterface(parent)
        , m_owned(std::move(state))
        , m_state(*m_owned)
        , m_installEngine(std::move(installEngine))
    {
        forwardSignals();
    }

    // For a borrowed state m_owned is null and the reset does nothing. After an owned one is
    // reset, m_state refers to a destroyed object, so nothing may be called on it.
    ~RecordingStateAdapter() override
    {
        // An owned state goes while this object can still take its signals.
        m_owned.reset();
    }

    State &state() const { return m_state; }

    // Converted by position: recording is 3 in the interface, so it must be 3 in the state's
    // enumeration too. A case moved on one side alone would still compile and report the wrong
    // status.
    Status status() const override { return Status(int(m_state.status())); }
    bool resumingFromScheduled() const override { return m_state.resumingFromScheduled(); }
    QDateTime sessionStartedAt() const override { return m_state.sessionStartedAt(); }
    QString titleDraft() const override { return m_state.titleDraft(); }
    QString userNotes() const override { return m_state.userNotes(); }
    QList<Segment> transcriptSegments() const override { return m_state.transcriptSegments(); }
    std::optional<Session> activeSession() const override { return m_state.activeSession(); }
    std::optional<QString> calendarEventId() const override { return m_state.calendarEventId(); }
    std::optional<QString> calendarEventTitle() const override { return m_state.calendarEventTitle(); }
    std::optional<QDateTime> calendarEventStart() const override { return m_state.calendarEventStart(); }
    std::optional<QUuid> currentNoteId() const override { return m_state.currentNoteId(); }
    void setCurrentNoteId(const std::optional<QUuid> &id) override { m_state.setCurrentNoteId(id); }
    int focusLiveNoteRequests() const override { return m_state.focusLiveNoteRequests(); }
    void setFocusLiveNoteRequests(int value) override { m_state.setFocusLiveNoteRequests(value); }
    // The state's phase is an object of which only `kind` crosses over, by number: generating has
    // to be 2 on both sides.
    SummarizationPhase summarizationPhase() const override { return SummarizationPhase(int(m_state.summarizationPhase().kind)); }
    std::optional<QUuid> summarizingNoteId() const override { return m_state.summarizingNoteId(); }

    void startRecording(RecordingEntryPoint from) override { m_state.startRecording(entry(from)); }
    void stopRecording(RecordingEntryPoint from) override { m_state.stopRecording(entry(from)); }
    void dismissSession() override { m_state.dismissSession(); }
    bool prepareBlankNote() override { return m_state.prepareBlankNote(); }
    bool prepareCalendarNote(const QString &eventId, const QString &title, const QDateTime &start,
                             const std::optional<QDateTime> &end, const std::optional<QUrl> &meetingURL) override
    {
        return m_state.prepareCalendarNote(eventId, title, start, end, meetingURL);
    }

    // The adapter keeps neither the host nor the function, so dropping a callback once its host is
    // gone is left to the state.
    void setParticipantsBlockProvider(QObject *host, std::function<QString(std::optional<QUuid>)> provider) override
    {
        m_state.setParticipantsBlockProvider(host, std::move(provider));
    }
    void setLibraryNoteCountProvider(QObject *host, std::function<int()> provider) override
    {
        m_state.setLibraryNoteCountProvider(host, std::move(provider));
    }
    void setOnSummaryReady(QObject *host, std::function<void(const QUuid &, const NoteSummary &, const QString &)> ready) override
    {
        m_state.setOnSummaryReady(host, std::move(ready));
    }
    void setCreateProcessingNote(QObject *host, std::function<std::optional<QUuid>()> create) override
    {
        m_state.setCreateProcessingNote(host, std::move(create));
    }
    void setOnTranscriptReady(QObject *host, std::function<void(const QUuid &, const QList<Segment> &)> ready) override
    {
        m_state.setOnTranscriptReady(host, std::move(ready));
    }
    void setIsSummaryModelReady(QObject *owner, std::function<bool()> ready) override
    {
        m_state.setIsSummaryModelReady(owner, std::move(ready));
    }
    void setIsAutoSummarizeEnabled(QObject *owner, std::function<bool()> enabled) override
    {
        m_state.setIsAutoSummarizeEnabled(owner, std::move(enabled));
    }
    // The adapter does not keep the engine: an installer receives the pointer, and without one the
    // call has no effect on the state.
    void setSummarizationEngine(std::shared_ptr<SummarizationEngine> engine) override
    {
        if (m_installEngine)
            m_installEngine(m_state, std::move(engine));
    }

private:
    // State must be a QObject with these seven signals. Each connection is signal to signal, so a
    // change in the state is emitted again by the adapter and listeners need to know only the
    // interface. It runs once, from whichever constructor was used, after m_state is bound.
    void forwardSignals()
    {
        State &state = m_state;
        connect(&state, &State::statusChanged, this, &RecordingStateInterface::statusChanged);
        connect(&state, &State::titleDraftChanged, this, &RecordingStateInterface::titleDraftChanged);
        connect(&state, &State::sessionStartedAtChanged, this, &RecordingStateInterface::sessionStartedAtChanged);
        connect(&state, &State::focusLiveNoteRequestsChanged, this, &RecordingStateInterface::focusLiveNoteRequestsChanged);
        connect(&state, &State::summarizationPhaseChanged, this, &RecordingStateInterface::summarizationPhaseChanged);
        connect(&state, &State::summarizingNoteIdChanged, this, &RecordingStateInterface::summarizingNoteIdChanged);
        connect(&state, &State::currentNoteIdChanged, this, &RecordingStateInterface::currentNoteIdChanged);
    }

    // The same cast by position in the other direction: quickAccess is 2 and has to be 2 in
    // State::RecordingEntryPoint as well.
    static typename State::RecordingEntryPoint entry(RecordingEntryPoint from)
    {
        return typename State::RecordingEntryPoint(int(from));
    }

    // Declared before m_state because members are initialized in this order and the owning
    // constructor binds m_state to *m_owned.
    std::unique_ptr<State> m_owned; // none: the state belongs to the caller
    State &m_state;
    EngineInstaller m_installEngine;
};
