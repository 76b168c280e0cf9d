/*
 * Drives one note page, either for the session being recorded (live mode) or for a saved note
 * (ready mode). Changes of the session, the store, the title or the mode, and a tick each second,
 * lead to refresh(), which computes a NotePhase, picks the values to show for it and signals those
 * that changed. Commands from the view go the other way, to the session, the store or the service
 * functions. appear() and disappear() bracket the time on screen: they run the tick and, for a
 * saved note, have the store hydrate and dehydrate it.
 */
#include "NoteScreen/NotePageModel.h"

#include "NoteScreen/MeetingLink.h"

#include "Foundation/AppLog.h"

#include <QtGlobal>

namespace {

// The field is set before the signal goes out, so a handler reads the new value. An equal value is
// dropped, which lets refresh() run often without stirring the view.
template <typename T, typename Signal>
void publish(NotePageModel *self, T &field, const T &value, Signal signal)
{
    if (field == value)
        return;
    field = value;
    emit(self->*signal)();
}

} // namespace

// ---- Tabs ------------------------------------------------------------------

QString NotePageModel::tabRawValue(NoteTab tab)
{
    switch (tab) {
    case NoteTab::summary: return QStringLiteral("summary");
    case NoteTab::notes: return QStringLiteral("notes");
    case NoteTab::transcript: return QStringLiteral("transcript");
    }
    return {};
}

// Runs the candidates through tabRawValue(), so the two directions cannot drift apart. The match
// is exact and case-sensitive, anything else gives nullopt, and a new tab must be added to this
// list to be found.
std::optional<NotePageModel::NoteTab> NotePageModel::tabFromRawValue(const QString &raw)
{
    for (NoteTab t : {NoteTab::summary, NoteTab::notes, NoteTab::transcript})
        if (tabRawValue(t) == raw)
            return t;
    return std::nullopt;
}

QString NotePageModel::tabLabel(NoteTab tab)
{
    switch (tab) {
    case NoteTab::summary: return tr("Summary");
    case NoteTab::notes: return tr("Notes");
    case NoteTab::transcript: return tr("Transcript");
    }
    return {};
}

QString NotePageModel::tabIcon(NoteTab tab)
{
    switch (tab) {
    case NoteTab::summary: return QStringLiteral("checklist");
    case NoteTab::notes: return QStringLiteral("pencil.line");
    case NoteTab::transcript: return QStringLiteral("waveform");
    }
    return {};
}

// ---- Life ------------------------------------------------------------------

NotePageModel::NotePageModel(QObject *parent)
    : QObject(parent)
    , m_services(NotePageServices::standard())
    , m_stepRefresh([this] { refresh(); })
    , m_rows(new TranscriptRowsModel(this))
    , m_speaking(new SpeakingIndicatorsModel(this))
{
    auto toast = [this](const QString &icon, const QString &title, const std::optional<QString> &subtitle) {
        raiseToast(icon, title, subtitle);
    };
    m_askBar = new AskBarModel(askServices(), this);
    // The target is a function, not a value, so NoteEdits gets the mode, session and note of the
    // moment it asks. A null note id reaches it as nullopt.
    m_edits = new NoteEdits(
        NoteEdits::Services{[this] {
                                return NoteEdits::Target{m_mode == Mode::live, m_session, m_notes,
                                                         m_noteId.isNull() ? std::nullopt : std::optional(m_noteId)};
                            },
                            toast},
        this);
    connect(m_edits, &NoteEdits::titleSaving, this, &NotePageModel::setTitleDraft);
    // The tick moves time-based values such as the elapsed seconds on without any event from the
    // session. It starts in appear() and stops in disappear().
    m_tick.setInterval(1000);
    connect(&m_tick, &QTimer::timeout, &m_stepRefresh, &StepAlignedCall::request);
}

// Reads m_services at the time of the call, so it has to be called again whenever the services are
// replaced. Toasts go through raiseToast(), which looks up m_toast when one is raised, so
// setToast() needs no new bundle.
AskBarModel::Services NotePageModel::askServices()
{
    return AskBarModel::Services{
        m_services.copyText, m_services.openUrl, m_services.track,
        [this](const QString &icon, const QString &title, const std::optional<QString> &subtitle) { raiseToast(icon, title, subtitle); }};
}

NotePageModel::Phase NotePageModel::phaseOf(NotePhase::Kind kind)
{
    switch (kind) {
    case NotePhase::Kind::scheduled: return Phase::scheduled;
    case NotePhase::Kind::recording: return Phase::recording;
    case NotePhase::Kind::processing: return Phase::processing;
    case NotePhase::Kind::processingDetached: return Phase::processingDetached;
    case NotePhase::Kind::ready: return Phase::ready;
    }
    return Phase::recording;
}

NotePageModel::~NotePageModel() = default;

void NotePageModel::setServices(NotePageServices services)
{
    m_services = std::move(services);
    m_askBar->setServices(askServices());
    refresh();
}

void NotePageModel::setSession(NoteRecordingSession *session)
{
    if (m_session == session)
        return;
    for (const auto &c : std::as_const(m_sessionConnections))
        disconnect(c);
    m_sessionConnections.clear();
    m_session = session;
    m_lastStatus.reset();
    if (session) {
        // The status at attachment is remembered and not treated as a change: a page attached in
        // mid-recording keeps its tab if statusChanged repeats `recording`.
        m_lastStatus = session->status();
        m_sessionConnections << connect(session, &NoteRecordingSession::statusChanged, this, &NotePageModel::onStatusChanged)
                             << connect(session, &NoteRecordingSession::contentChanged, &m_stepRefresh, &StepAlignedCall::request);
    }
    emit recordingStateChanged();
    refresh();
}

void NotePageModel::setStep(AnimationStep *step)
{
    if (step == m_stepRefresh.step())
        return;
    m_stepRefresh.setStep(step);
    emit stepChanged();
}

void NotePageModel::setRecordingState(RecordingState *state)
{
    if (m_recordingState == state)
        return;
    m_recordingState = state;
    auto session = state ? std::make_unique<RecordingStateSession>(*state) : nullptr;
    // The page moves to the new session before the assignment below destroys the old one, so
    // m_session does not point at a deleted object while setSession() runs its handlers.
    setSession(session.get());
    m_ownSession = std::move(session);
}

void NotePageModel::setNotesStore(NotesStore *store)
{
    if (m_notes == store)
        return;
    disconnect(m_storeConnection);
    m_notes = store;
    if (store)
        m_storeConnection = connect(store, &NotesStore::notesChanged, this, &NotePageModel::refresh);
    emit notesStoreChanged();
    refresh();
}

void NotePageModel::setToast(ToastState *toast)
{
    if (m_toast == toast)
        return;
    m_toast = toast;
    emit toastChanged();
}

void NotePageModel::setMode(Mode mode)
{
    if (m_mode == mode)
        return;
    m_mode = mode;
    emit modeChanged();
    refresh();
}

QString NotePageModel::noteIdText() const { return m_noteId.isNull() ? QString() : uuidText(m_noteId); }

void NotePageModel::setNoteIdText(const QString &id)
{
    const QUuid parsed = parseUuid(id);
    if (parsed == m_noteId)
        return;
    // Sent while m_noteId still names the old note, because the target given to m_edits is read
    // from it. Switching from no note sends nothing.
    if (!m_noteId.isNull())
        emit noteLeaving();
    m_noteId = parsed;
    // If the store does not know the id yet, m_modeNote stays empty and modeNote() searches the
    // store again on later calls.
    m_modeNote.reset();
    if (m_notes)
        for (const auto &n : m_notes->notes())
            if (n.id == parsed)
                m_modeNote = n;
    emit noteIdChanged();
    refresh();
}

// Takes the note as given, so a page can show one the store does not hold. A second call with the
// same id replaces the content without noteLeaving or noteIdChanged.
void NotePageModel::setModeNote(const Sample::Note &note)
{
    if (m_noteId != note.id && !m_noteId.isNull())
        emit noteLeaving();
    m_modeNote = note;
    if (m_noteId != note.id) {
        m_noteId = note.id;
        emit noteIdChanged();
    }
    refresh();
}

void NotePageModel::setModalPresented(bool presented)
{
    if (m_modalPresented == presented)
        return;
    m_modalPresented = presented;
    emit modalPresentedChanged();
}

AudioMeter *NotePageModel::meter() const { return m_session ? m_session->meter() : nullptr; }

// Gives nothing in live mode. The kept copy comes before the store and may be older than the
// store's, so callers that need current content pass the result through resolvedNote().
std::optional<Sample::Note> NotePageModel::modeNote() const
{
    if (m_mode != Mode::ready)
        return std::nullopt;
    if (m_modeNote)
        return m_modeNote;
    if (m_notes && !m_noteId.isNull())
        for (const auto &n : m_notes->notes())
            if (n.id == m_noteId)
                return n;
    return std::nullopt;
}

QDateTime NotePageModel::now() const { return m_services.now ? m_services.now() : QDateTime::currentDateTime(); }

void NotePageModel::setParticipants(ParticipantsDirectory *participants)
{
    if (m_participants == participants)
        return;
    m_participants = participants;
    emit participantsChanged();
}

QString NotePageModel::participantsNoteId() const
{
    const auto id = pageNoteId();
    return id ? uuidText(*id) : QString();
}

// Only hides the prompt for this showing; whether it comes up again is decided from the directory
// in appear().
void NotePageModel::namePromptDone()
{
    if (!m_showsNamePrompt)
        return;
    m_showsNamePrompt = false;
    emit showsNamePromptChanged();
}

void NotePageModel::appear()
{
    m_onScreen = true;
    seedTitleDraft();
    // Decided afresh each time a page comes on screen.
    const bool ask = m_participants && !m_participants->namePromptAnswered();
    if (ask != m_showsNamePrompt) {
        m_showsNamePrompt = ask;
        emit showsNamePromptChanged();
    }
    m_tick.start();
    refresh();
    // What follows is for a saved note: it is counted as viewed, handed to the session as the open
    // note and hydrated in the store. A ready page without a note does none of this.
    if (m_mode == Mode::live)
        return;
    const auto note = modeNote();
    if (!note)
        return;
    track(QStringLiteral("Dranivo Note Viewed"));
    if (m_session)
        m_session->setOpenNote(*note);
    if (m_notes) {
        m_notes->hydrateNote(note->id);
        m_notes->markOpened(note->id);
    }
}

void NotePageModel::disappear()
{
    m_onScreen = false;
    m_tick.stop();
    // A live page opened no saved note in appear(), so it has none to close.
    if (m_mode != Mode::ready)
        return;
    // The typing waiting for its commit goes first: the note's content
    // then leaves the list, which reads as the note emptied.
    if (!m_noteId.isNull())
        emit noteLeaving();
    if (m_session)
        m_session->setOpenNote(std::nullopt);
    if (m_notes && !m_noteId.isNull())
        m_notes->dehydrateNote(m_noteId);
}

void NotePageModel::seedTitleDraft()
{
    // A draft already there is kept, so typing is not overwritten when the page comes on screen
    // again.
    if (!m_titleDraft.isEmpty())
        return;
    if (m_mode == Mode::live) {
        if (m_session)
            setTitleDraft(m_session->titleDraft());
    } else if (const auto note = modeNote()) {
        setTitleDraft(note->title);
    }
}

void NotePageModel::onStatusChanged()
{
    // The status is compared with the last one seen, so a repeated signal does not move the tab.
    // Pausing falls to `default` and leaves the tab alone, while resuming is a change back to
    // `recording` and brings the transcript forward again.
    const auto status = m_session ? std::optional(m_session->status()) : std::nullopt;
    const bool changed = status != m_lastStatus;
    m_lastStatus = status;
    if (changed && status) {
        switch (*status) {
        case RecordingState::Status::preparing:
            if (m_mode == Mode::live)
                setTitleDraft(m_session->titleDraft());
            break;
        case RecordingState::Status::recording:
            // Sent before the tab changes, so the view knows whether to animate the move that
            // setActiveTab() announces.
            emit tabMoveAnimated(false);
            setActiveTab(NoteTab::transcript);
            break;
        case RecordingState::Status::summarizing:
            emit tabMoveAnimated(true);
            setActiveTab(NoteTab::summary);
            break;
        default:
            break;
        }
    }
    refresh();
}

// ---- Derivations ------------------------------------------------------------

Sample::Note NotePageModel::resolvedNote(const Sample::Note &note) const
{
    // The store's copy wins, so a later change to the note shows even though m_modeNote was taken
    // earlier. The given note serves when the store is absent or does not have it.
    if (m_notes)
        for (const auto &n : m_notes->notes())
            if (n.id == note.id)
                return n;
    return note;
}

QString NotePageModel::resolvedTitle(const QString &fallback) const
{
    return NotePhase::resolvedTitle(m_titleDraft, fallback);
}

QString NotePageModel::liveDateLabel() const { return NotePhase::dateLabel(now(), m_dates); }

// The two modes take the id from different places: live from the session, where it may still be
// missing, ready from m_noteId, with null turned into nullopt.
std::optional<QUuid> NotePageModel::pageNoteId() const
{
    if (m_mode == Mode::live)
        return m_session ? m_session->currentNoteId() : std::nullopt;
    if (m_noteId.isNull())
        return std::nullopt;
    return m_noteId;
}

QList<TranscriptPanel::Entry> NotePageModel::transcriptEntries(const QList<Segment> &segments) const
{
    return m_memo.entries(segments);
}

QList<TranscriptPanel::Entry> NotePageModel::liveTranscriptEntries() const
{
    if (!m_session)
        return {};
    auto rows = transcriptEntries(m_session->transcriptSegments());
    // Unfinished speech follows the finished rows, stamped with the time elapsed now. Each row is
    // numbered by the list size before it is appended: after 12 finished rows the others' text
    // gets 12 and mine 13, or 12 if the others are silent.
    const QString clock = elapsedLabelFor(m_session->elapsedSeconds(now()));
    const QString them = m_session->livePartialThem().trimmed();
    if (!them.isEmpty())
        rows.append({int(rows.size()), clock, them, false});
    const QString me = m_session->livePartialMe().trimmed();
    if (!me.isEmpty())
        rows.append({int(rows.size()), clock, me, true});
    return rows;
}

QString NotePageModel::elapsedLabelFor(int s)
{
    // Negative counts show as zero. The hour appears from 3600 on: 3599 gives 59:59, 3600 gives
    // 1:00:00 and 3725 gives 1:02:05.
    s = qMax(s, 0);
    if (s < 3600)
        return QString::asprintf("%02d:%02d", (s % 3600) / 60, s % 60);
    return QString::asprintf("%d:%02d:%02d", s / 3600, (s % 3600) / 60, s % 60);
}

// Gathers the inputs and leaves the choice of phase to NotePhase::compute(). A note goes in only
// in ready mode, since modeNote() is empty otherwise. The title draft and the star override go in
// too, so a change to either must be followed by refresh().
NotePhase NotePageModel::computePhase() const
{
    NotePhase::Inputs in;
    in.live = m_mode == Mode::live;
    in.session = m_session;
    if (const auto given = modeNote())
        in.note = resolvedNote(*given);
    in.titleDraft = m_titleDraft;
    in.starredOverride = m_starredOverride;
    in.now = now();
    in.dates = m_dates;
    return NotePhase::compute(in, m_memo);
}

// Chooses the title and transcript the ask bar works with. The detached and snapshot members are
// read without a check, so each must be filled for its kind. A scheduled note gives no context,
// and neither does a page whose transcript has no rows yet.
std::optional<NotePageModel::AskContext> NotePageModel::askContext(const NotePhase &p) const
{
    AskContext c;
    switch (p.kind) {
    case NotePhase::Kind::scheduled:
        return std::nullopt;
    case NotePhase::Kind::processingDetached:
        c = {p.detached->title, p.detached->transcriptEntries, true};
        break;
    case NotePhase::Kind::ready:
        c = {p.snapshot->title, p.snapshot->transcriptEntries, false};
        break;
    case NotePhase::Kind::recording:
    case NotePhase::Kind::processing: {
        if (!m_session)
            return std::nullopt;
        const auto summary = m_session->noteSummary();
        // These rows include unfinished speech, which the rows published by refresh() leave out.
        c = {resolvedTitle(summary ? summary->title : m_session->titleDraft()), liveTranscriptEntries(), true};
        break;
    }
    }
    if (c.rows.isEmpty())
        return std::nullopt;
    return c;
}

// Recomputes the whole page in one pass: the phase first, then local values for it, then the
// fields with their signals. The fields change one after another, so a handler of an early signal
// such as phaseChanged can still read the old value of a later one such as the title.
void NotePageModel::refresh()
{
    m_current = computePhase();
    const NotePhase &p = m_current;
    const Phase phase = phaseOf(p.kind);
    const int elapsed = m_session ? m_session->elapsedSeconds(now()) : 0;

    // Defaults for phases that do not set a value. They also clear what an earlier phase left
    // behind: going from recording to processing resets paused and the session folder.
    QString title;
    QString date;
    QString duration = NotePhase::noDuration();
    bool paused = false;
    bool starred = false;
    bool live = m_mode == Mode::live;
    bool hasSummary = false;
    QString markdown;
    QString notes;
    bool done = false;
    QString directory;
    QString recordingError;
    QList<TranscriptPanel::Entry> rows;
    int shownElapsed = 0;

    switch (phase) {
    case Phase::scheduled:
        title = m_titleDraft;
        date = liveDateLabel();
        notes = m_session ? m_session->userNotes() : QString();
        break;
    case Phase::recording:
        title = m_titleDraft;
        date = liveDateLabel();
        shownElapsed = elapsed;
        paused = m_session && m_session->status() == RecordingState::Status::paused;
        rows = m_session ? transcriptEntries(m_session->transcriptSegments()) : rows;
        notes = m_session ? m_session->userNotes() : QString();
        // Pictures pasted into the notes are kept in the session's folder.
        directory = m_session ? m_session->sessionDirectory().value_or(QString()) : QString();
        recordingError = m_session ? m_session->recordingError() : QString();
        break;
    case Phase::processing: {
        // The session is used without a check in this phase, so the phase may only be computed
        // while one is attached.
        const auto summary = m_session->noteSummary();
        title = summary ? summary->title : m_titleDraft;
        date = NotePhase::dateLabel(NotePhase::recordingDate(*m_session, now()), m_dates);
        shownElapsed = elapsed;
        notes = m_session->userNotes();
        hasSummary = summary.has_value();
        rows = transcriptEntries(m_session->transcriptSegments());
        done = m_session->transcriptionDone();
        recordingError = m_session->recordingError();
        break;
    }
    case Phase::processingDetached:
        title = p.detached->title;
        date = p.detached->dateLabel;
        notes = p.detached->userNotes;
        rows = p.detached->transcriptEntries;
        done = p.detached->transcribeDone;
        break;
    case Phase::ready:
        title = p.snapshot->title;
        date = p.snapshot->dateLabel;
        duration = p.snapshot->durationLabel;
        starred = p.snapshot->starred;
        live = p.snapshot->isLive;
        // Either form of summary counts, the markdown or the sections; markdown of blanks alone
        // does not.
        hasSummary = !p.snapshot->summaryMarkdown.trimmed().isEmpty() || !p.snapshot->summary.sections.isEmpty();
        markdown = p.snapshot->summaryMarkdown;
        notes = p.snapshot->userNotes;
        rows = p.snapshot->transcriptEntries;
        directory = p.snapshot->sessionDirectory.value_or(QString());
        done = true;
        break;
    }

    publish(this, m_phase, phase, &NotePageModel::phaseChanged);
    publish(this, m_title, title, &NotePageModel::titleChanged);
    publish(this, m_dateLabel, date, &NotePageModel::dateLabelChanged);
    publish(this, m_durationLabel, duration, &NotePageModel::durationLabelChanged);
    if (m_elapsedSeconds != shownElapsed) {
        // Read before the field changes, for afterwards elapsedLabel() gives the new text.
        const QString before = elapsedLabel();
        m_elapsedSeconds = shownElapsed;
        emit elapsedSecondsChanged();
        if (elapsedLabel() != before)
            emit elapsedLabelChanged();
    }
    publish(this, m_paused, paused, &NotePageModel::pausedChanged);
    publish(this, m_starred, starred, &NotePageModel::starredChanged);
    publish(this, m_snapshotIsLive, live, &NotePageModel::snapshotIsLiveChanged);
    publish(this, m_hasSummary, hasSummary, &NotePageModel::hasSummaryChanged);
    publish(this, m_summaryMarkdown, markdown, &NotePageModel::summaryMarkdownChanged);
    publish(this, m_userNotes, notes, &NotePageModel::userNotesChanged);
    publish(this, m_transcribeDone, done, &NotePageModel::transcribeDoneChanged);
    publish(this, m_sessionDirectory, directory, &NotePageModel::sessionDirectoryChanged);
    publish(this, m_recordingError, recordingError, &NotePageModel::recordingErrorChanged);
    m_rows->setRows(rows);
    // Outside the recording phase an empty list goes in, which clears the indicators left from it.
    m_speaking->setRows(phase == Phase::recording && m_session
                            ? SpeakingIndicator::build(paused, m_session->themSpeaking(), m_session->livePartialThem(),
                                                       m_session->meSpeaking(), m_session->livePartialMe(), m_myName)
                            : QList<SpeakingIndicator>());

    // The id can appear while the page is open: once the session has one,
    // recordingNotesDocumentId() changes from live-recording-notes to the id with the same ending,
    // and the view must be told.
    if (const auto id = pageNoteId(); id != m_documentNoteId) {
        m_documentNoteId = id;
        emit documentIdsChanged();
    }

    // The event values are filled in the scheduled phase alone, so starting the recording takes
    // the meeting link away. One signal serves both, sent if either changed.
    bool inProgress = false;
    std::optional<QUrl> link;
    if (phase == Phase::scheduled && m_session) {
        inProgress = MeetingLink::isInProgress(m_session->calendarEventStart(), m_session->calendarEventEnd(), now());
        if (const auto url = m_session->calendarEventMeetingURL(); url && MeetingLink::isOpenable(*url))
            link = url;
    }
    if (inProgress != m_eventInProgress || link != m_meetingUrl) {
        m_eventInProgress = inProgress;
        m_meetingUrl = link;
        emit eventChanged();
    }

    m_askBar->setContext(askContext(p), m_mode == Mode::live);
}

// ---- View-local state -----------------------------------------------------

void NotePageModel::setTitleDraft(const QString &title)
{
    // The page and the session can each pass the title to the other. This check and the one before
    // m_session->setTitleDraft() stop it from going round in circles.
    if (m_titleDraft == title)
        return;
    m_titleDraft = title;
    emit titleDraftChanged();
    // In live mode the recording and the page share one title.
    if (m_mode == Mode::live && m_session && m_session->titleDraft() != title)
        m_session->setTitleDraft(title);
    refresh();
}

void NotePageModel::setActiveTab(NoteTab tab)
{
    if (m_activeTab == tab)
        return;
    m_activeTab = tab;
    emit activeTabChanged();
    if (tab == NoteTab::notes)
        track(QStringLiteral("Dranivo Manual Note Viewed"));
}

void NotePageModel::setFocusTranscriptSearch(bool focus)
{
    if (m_focusTranscriptSearch == focus)
        return;
    m_focusTranscriptSearch = focus;
    emit focusTranscriptSearchChanged();
}

// ---- Actions ----------------------------------------------------------------

void NotePageModel::raiseToast(const QString &icon, const QString &title, std::optional<QString> subtitle)
{
    if (m_toast)
        m_toast->setToast(Toast::make(icon, title, std::move(subtitle)));
}

void NotePageModel::track(const QString &event, const QVariantMap &properties)
{
    if (m_services.track)
        m_services.track(event, properties);
}

void NotePageModel::startRecording()
{
    // What the user wrote while the note waited goes into the recording.
    if (m_session)
        m_session->startRecording(m_session->userNotes());
}

void NotePageModel::pauseResume()
{
    if (m_session)
        m_session->togglePause();
}

void NotePageModel::stopRecording()
{
    if (m_session)
        m_session->stopRecording();
}

void NotePageModel::requestSummary()
{
    using Trigger = RecordingState::SummaryTrigger;
    Trigger trigger = Trigger::manual;
    if (m_mode == Mode::live) {
        if (!m_session)
            return;
        // Chosen before the request is sent, so it tells whether a summary existed until now.
        trigger = m_session->noteSummary() ? Trigger::regenerate : Trigger::manual;
        m_session->retrySummary(trigger);
    } else {
        const auto given = modeNote();
        if (!given || !m_session)
            return;
        const Sample::Note note = resolvedNote(*given);
        trigger = note.summarySections ? Trigger::regenerate : Trigger::manual;
        // A refusal ends here with its own toast, before the request is tracked or announced as
        // under way.
        if (!m_session->regenerateSummary(note, trigger)) {
            raiseToast(QStringLiteral("exclamationmark.triangle"), tr("Can't regenerate"),
                       tr("No transcript available for this note."));
            return;
        }
    }
    track(QStringLiteral("Dranivo Summary Requested"), {{QStringLiteral("trigger"), RecordingState::triggerValue(trigger)}});
    raiseToast(QStringLiteral("arrow.clockwise"), tr("Generating summary"), tr("This will appear when it's ready."));
}

QList<Segment> NotePageModel::currentSegments() const
{
    if (m_mode == Mode::live)
        return m_session ? m_session->transcriptSegments() : QList<Segment>();
    const auto given = modeNote();
    if (!given)
        return {};
    return resolvedNote(*given).transcript.value_or(QList<Segment>());
}

void NotePageModel::copyTranscript()
{
    // Only finished segments are copied, so in live mode unfinished speech is left out, unlike in
    // liveTranscriptEntries().
    const auto rows = transcriptEntries(currentSegments());
    QStringList lines;
    lines.reserve(rows.size());
    // Gives lines of the form [time] You: text. arg() with three values fills the places in one
    // pass, so a %1 in the spoken text stays as it is.
    for (const auto &r : rows)
        lines << QStringLiteral("[%1] %2: %3").arg(r.time, r.isMe ? QStringLiteral("You") : QStringLiteral("Others"), r.text);
    if (m_services.copyText)
        m_services.copyText(lines.join(QLatin1Char('\n')));
    raiseToast(QStringLiteral("text.alignleft"), tr("Transcript copied"), tr("Plain text with timestamps."));
}

void NotePageModel::toggleStar()
{
    // In live mode the star is flipped in the override itself, and the first press, with no value
    // yet, turns it on. A saved note takes the state the store returns, or false without a store.
    // m_starredOverride has a value after either branch, which the read below needs.
    if (m_mode == Mode::live) {
        m_starredOverride = !m_starredOverride.value_or(false);
    } else {
        m_starredOverride = m_notes ? m_notes->toggleStar(m_noteId) : false;
    }
    const bool now = *m_starredOverride;
    track(now ? QStringLiteral("Dranivo Note Starred") : QStringLiteral("Dranivo Note Unstarred"),
          {{QStringLiteral("entry_point"), QStringLiteral("note")}});
    if (now)
        raiseToast(QStringLiteral("star.fill"), tr("Note starred"));
    else
        raiseToast(QStringLiteral("star"), tr("Star removed"));
    refresh();
}

void NotePageModel::showRenameHint() { raiseToast(QStringLiteral("pencil"), tr("Tap the title to rename")); }

void NotePageModel::showCopiedToast(const QString &label)
{
    raiseToast(QStringLiteral("doc.on.doc"), tr("%1 copied").arg(label), tr("Pasted as markdown — ready to share."));
}

void NotePageModel::copyPlainText(const QString &text)
{
    if (m_services.copyText)
        m_services.copyText(text);
}

void NotePageModel::setMyName(const QString &name)
{
    if (m_myName == name)
        return;
    m_myName = name;
    emit myNameChanged();
    refresh();
}

QString NotePageModel::recordingNotesDocumentId() const
{
    const auto id = m_session ? m_session->currentNoteId() : std::nullopt;
    return (id ? uuidText(*id) : QStringLiteral("live")) + QStringLiteral("-recording-notes");
}

// Empty when there is no link or its provider is not known. meetingLinkLabel() still gives a text
// in that case, the general one without a provider's name.
QString NotePageModel::meetingProvider() const
{
    const auto provider = m_meetingUrl ? MeetingLink::provider(*m_meetingUrl) : std::nullopt;
    if (!provider)
        return {};
    switch (*provider) {
    case MeetingLink::Provider::googleMeet: return QStringLiteral("googleMeet");
    case MeetingLink::Provider::zoom: return QStringLiteral("zoom");
    case MeetingLink::Provider::teams: return QStringLiteral("teams");
    }
    return {};
}

QString NotePageModel::meetingLinkLabel() const
{
    const auto provider = m_meetingUrl ? MeetingLink::provider(*m_meetingUrl) : std::nullopt;
    if (!provider)
        return tr("Join meeting");
    return tr("Join %1").arg(MeetingLink::providerTitle(*provider));
}

void NotePageModel::setRecordingNotes(const QString &text)
{
    // Text equal to the session's is not written back, so the view can echo what it was given
    // without causing another change.
    if (m_session && m_session->userNotes() != text)
        m_session->setUserNotes(text);
}

void NotePageModel::noteTyped()
{
    if (m_trackedTyping)
        return;
    m_trackedTyping = true;
    track(QStringLiteral("Dranivo Manual Note Typed"));
}

void NotePageModel::openMeetingLink()
{
    // Only a checked web address leaves for the desktop's handler.
    if (m_meetingUrl && MeetingLink::isOpenable(*m_meetingUrl) && m_services.openUrl)
        m_services.openUrl(*m_meetingUrl);
}

// True means the key was used here. The order of the checks matters: a modal blocks every key,
// Ctrl+F comes before the check for text focus, and plain keys come after it, so Escape and the
// arrows stay with a focused field.
bool NotePageModel::handleKey(int key, int modifiers, bool textInputFocused)
{
    if (m_modalPresented)
        return false;
    // The mask drops the keypad modifier, which would otherwise make an arrow key on the number
    // pad count as modified.
    const int mods = modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    // Find in note: the primary modifier and F, taken even while a field has focus.
    if (mods == Qt::ControlModifier && key == Qt::Key_F) {
        // The kind is checked first because the snapshot belongs to a ready note. Without
        // transcript rows the key is left to others.
        if (m_current.kind != NotePhase::Kind::ready || m_current.snapshot->transcriptEntries.isEmpty())
            return false;
        setActiveTab(NoteTab::transcript);
        setFocusTranscriptSearch(true);
        return true;
    }
    if (mods == Qt::ControlModifier) {
        // A focused field keeps this shortcut for its own text, and a live page does not react to
        // it. The page only asks; whoever is connected to deleteRequested does the deleting.
        if ((key == Qt::Key_Backspace || key == Qt::Key_Delete) && !textInputFocused && m_mode == Mode::ready) {
            emit deleteRequested();
            return true;
        }
        return false;
    }
    if (mods != 0 || textInputFocused)
        return false;
    switch (key) {
    case Qt::Key_Escape:
        emit backRequested();
        return true;
    case Qt::Key_Up:
        emit scrollRequested(-keyboardScrollStep);
        return true;
    case Qt::Key_Down:
        emit scrollRequested(keyboardScrollStep);
        return true;
    default:
        return false;
    }
}
