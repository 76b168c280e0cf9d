#include "NoteScreen/NotePageModel.h"

#include "NoteScreen/MeetingLink.h"

#include "Foundation/AppLog.h"

#include <QtGlobal>

namespace {

const QString kUntitled = QStringLiteral("Untitled meeting");
const QString kNoDuration = QStringLiteral("—");
// The desktop assistant's download page, named in the failure toast.
const QString kClaudeDownload = QStringLiteral("https://claude.ai/download");

template <typename T, typename Signal>
void publish(NotePageModel *self, T &field, const T &value, Signal signal)
{
    if (field == value)
        return;
    field = value;
    emit(self->*signal)();
}

} // namespace

// ---- Presets ---------------------------------------------------------------

namespace AskShortcuts {

const QList<AskShortcut> &readyPresets()
{
    static const QList<AskShortcut> presets{
        {QStringLiteral("Compose email"), QStringLiteral("envelope"),
         QStringLiteral("Draft a follow-up email summarizing this meeting's key points and next steps, ready to send to the participants.")},
        {QStringLiteral("Summary for Slack"), QStringLiteral("bubble.left.and.bubble.right"),
         QStringLiteral("Write a concise Slack message recapping this meeting for the team, using bullet points for decisions and action items.")},
        {QStringLiteral("TL;DR"), QStringLiteral("text.line.first.and.arrowtriangle.forward"),
         QStringLiteral("Give me a TLDR of this meeting in 3-5 bullet points — just the essentials.")},
        {QStringLiteral("My todos"), QStringLiteral("checklist"),
         QStringLiteral("List out every action item assigned to me from this meeting, as a checklist.")},
        {QStringLiteral("Action items"), QStringLiteral("list.bullet.clipboard"),
         QStringLiteral("Extract all action items from this meeting as a checklist, noting who each one is assigned to and any due dates mentioned.")},
    };
    return presets;
}

const QList<AskShortcut> &livePresets()
{
    static const QList<AskShortcut> presets{
        {QStringLiteral("Summary so far"), QStringLiteral("text.alignleft"),
         QStringLiteral("Summarize what's been discussed in this meeting so far.")},
        {QStringLiteral("Todos"), QStringLiteral("checklist"),
         QStringLiteral("List the action items and to-dos raised so far, noting who's responsible for each.")},
        {QStringLiteral("Follow-up questions"), QStringLiteral("questionmark.circle"),
         QStringLiteral("Suggest useful follow-up questions to ask next, based on what's been discussed so far.")},
    };
    return presets;
}

} // namespace AskShortcuts

AskShortcutsModel::AskShortcutsModel(QList<AskShortcut> presets, QObject *parent)
    : QAbstractListModel(parent)
    , m_presets(std::move(presets))
{
}

int AskShortcutsModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_presets.size()); }

QVariant AskShortcutsModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const auto &p = m_presets.at(index.row());
    switch (role) {
    case LabelRole: return p.label;
    case IconRole: return p.icon;
    case InstructionRole: return p.instruction;
    default: return {};
    }
}

QHash<int, QByteArray> AskShortcutsModel::roleNames() const
{
    return {{LabelRole, "label"}, {IconRole, "icon"}, {InstructionRole, "instruction"}};
}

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
    , m_rows(new TranscriptRowsModel(this))
    , m_readyPresets(new AskShortcutsModel(AskShortcuts::readyPresets(), this))
    , m_livePresets(new AskShortcutsModel(AskShortcuts::livePresets(), this))
    , m_speaking(new SpeakingIndicatorsModel(this))
{
    m_tick.setInterval(1000);
    connect(&m_tick, &QTimer::timeout, this, &NotePageModel::refresh);
}

NotePageModel::~NotePageModel() = default;

void NotePageModel::setServices(NotePageServices services)
{
    m_services = std::move(services);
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
        m_lastStatus = session->status();
        m_sessionConnections << connect(session, &NoteRecordingSession::statusChanged, this, &NotePageModel::onStatusChanged)
                             << connect(session, &NoteRecordingSession::contentChanged, this, &NotePageModel::refresh);
    }
    emit recordingStateChanged();
    refresh();
}

void NotePageModel::setRecordingState(RecordingState *state)
{
    if (m_recordingState == state)
        return;
    m_recordingState = state;
    auto session = state ? std::make_unique<RecordingStateSession>(*state) : nullptr;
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
    m_noteId = parsed;
    m_modeNote.reset();
    if (m_notes)
        for (const auto &n : m_notes->notes())
            if (n.id == parsed)
                m_modeNote = n;
    emit noteIdChanged();
    refresh();
}

void NotePageModel::setModeNote(const Sample::Note &note)
{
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

void NotePageModel::appear()
{
    m_onScreen = true;
    seedTitleDraft();
    m_tick.start();
    refresh();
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
    if (m_mode != Mode::ready)
        return;
    if (m_session)
        m_session->setOpenNote(std::nullopt);
    if (m_notes && !m_noteId.isNull())
        m_notes->dehydrateNote(m_noteId);
}

void NotePageModel::seedTitleDraft()
{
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
    if (m_notes)
        for (const auto &n : m_notes->notes())
            if (n.id == note.id)
                return n;
    return note;
}

QString NotePageModel::resolvedTitle(const QString &fallback) const
{
    const QString trimmed = m_titleDraft.trimmed();
    if (!trimmed.isEmpty() && trimmed != kUntitled)
        return trimmed;
    return fallback;
}

QString NotePageModel::dateLabelOf(const QDateTime &date) const
{
    // A fresh formatter per label, so a change of locale or zone shows at once.
    return DateFormatter(QStringLiteral("EEE, MMM d · h:mm a"), m_dates).string(date);
}

QString NotePageModel::liveDateLabel() const { return dateLabelOf(now()); }

std::optional<QUuid> NotePageModel::pageNoteId() const
{
    if (m_mode == Mode::live)
        return m_session ? m_session->currentNoteId() : std::nullopt;
    if (m_noteId.isNull())
        return std::nullopt;
    return m_noteId;
}

QString NotePageModel::entriesKey(const QList<Segment> &segments)
{
    if (segments.isEmpty())
        return QStringLiteral("0-0-0");
    return QStringLiteral("%1-%2-%3").arg(segments.size()).arg(segments.last().endMs).arg(segments.first().startMs);
}

QList<TranscriptPanel::Entry> NotePageModel::transcriptEntries(const QList<Segment> &segments) const
{
    const QString key = entriesKey(segments);
    if (m_memo.key && *m_memo.key == key)
        return m_memo.entries;
    m_memo.key = key;
    m_memo.entries = TranscriptPanel::entries(segments);
    return m_memo.entries;
}

QList<TranscriptPanel::Entry> NotePageModel::liveTranscriptEntries() const
{
    if (!m_session)
        return {};
    auto rows = transcriptEntries(m_session->transcriptSegments());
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
    s = qMax(s, 0);
    if (s < 3600)
        return QString::asprintf("%02d:%02d", (s % 3600) / 60, s % 60);
    return QString::asprintf("%d:%02d:%02d", s / 3600, (s % 3600) / 60, s % 60);
}

NotePageModel::PhaseValue NotePageModel::computePhase() const
{
    PhaseValue value;
    if (m_mode == Mode::live) {
        if (!m_session) {
            value.kind = Phase::recording;
            return value;
        }
        const auto status = m_session->status();
        if (status == RecordingState::Status::scheduled) {
            value.kind = Phase::scheduled;
            return value;
        }
        if (status != RecordingState::Status::summarizing) {
            value.kind = Phase::recording;
            return value;
        }
        const auto rows = transcriptEntries(m_session->transcriptSegments());
        const auto directory = m_session->sessionDirectory();
        if (m_session->summarizationPhase() == RecordingSummarizationPhase::Kind::skipped) {
            ReadySnapshot s;
            s.title = resolvedTitle(m_session->titleDraft());
            s.dateLabel = liveDateLabel();
            // What the stop captured, as the stored note will show it.
            const QString captured = NotesStore::durationLabel(m_session->capturedSeconds()).value_or(kNoDuration);
            s.durationLabel = captured;
            s.summary.date = now();
            s.summary.durationLabel = captured;
            s.userNotes = m_session->userNotes();
            s.isLive = true;
            s.starred = m_starredOverride.value_or(false);
            s.transcriptEntries = rows;
            s.sessionDirectory = directory;
            value.kind = Phase::ready;
            value.snapshot = s;
            return value;
        }
        const auto summary = m_session->noteSummary();
        if (!summary) {
            value.kind = Phase::processing;
            return value;
        }
        ReadySnapshot s;
        s.title = resolvedTitle(summary->title);
        s.dateLabel = liveDateLabel();
        s.durationLabel = summary->durationLabel;
        s.summary = *summary;
        s.summaryMarkdown = m_session->pendingSummaryMarkdown().value_or(summary->markdownBody);
        s.userNotes = m_session->userNotes();
        s.isLive = true;
        s.starred = m_starredOverride.value_or(false);
        s.transcriptEntries = rows;
        s.sessionDirectory = directory;
        value.kind = Phase::ready;
        value.snapshot = s;
        return value;
    }

    const auto given = modeNote();
    Sample::Note note = given ? resolvedNote(*given) : Sample::Note{};
    const auto summarizing = m_session ? m_session->summarizingNoteId() : std::nullopt;
    if (given && summarizing && *summarizing == note.id) {
        DetachedPayload p;
        p.title = resolvedTitle(note.title);
        p.dateLabel = dateLabelOf(note.savedAt);
        p.transcribeDone = note.transcript && !note.transcript->isEmpty();
        p.userNotes = note.userNotes.value_or(QString());
        p.transcriptEntries = transcriptEntries(note.transcript.value_or(QList<Segment>()));
        value.kind = Phase::processingDetached;
        value.detached = p;
        return value;
    }
    ReadySnapshot s;
    s.title = resolvedTitle(note.title);
    s.dateLabel = dateLabelOf(note.savedAt);
    s.durationLabel = note.duration.value_or(kNoDuration);
    s.summary.title = note.title;
    s.summary.date = note.savedAt;
    s.summary.durationLabel = note.duration.value_or(kNoDuration);
    s.summary.sections = note.summarySections.value_or(QList<NoteSummary::Section>());
    s.summary.markdownBody = note.summaryMarkdown.value_or(QString());
    s.summaryMarkdown = note.summaryMarkdown.value_or(QString());
    s.userNotes = note.userNotes.value_or(QString());
    s.isLive = false;
    s.starred = m_starredOverride.value_or(note.starred);
    s.transcriptEntries = transcriptEntries(note.transcript.value_or(QList<Segment>()));
    s.sessionDirectory = note.sessionDirectory;
    value.kind = Phase::ready;
    value.snapshot = s;
    return value;
}

std::optional<NotePageModel::AskContext> NotePageModel::askContext() const
{
    const PhaseValue p = computePhase();
    AskContext c;
    switch (p.kind) {
    case Phase::scheduled:
        return std::nullopt;
    case Phase::processingDetached:
        c = {p.detached->title, p.detached->transcriptEntries, true};
        break;
    case Phase::ready:
        c = {p.snapshot->title, p.snapshot->transcriptEntries, false};
        break;
    case Phase::recording:
    case Phase::processing: {
        if (!m_session)
            return std::nullopt;
        const auto summary = m_session->noteSummary();
        c = {resolvedTitle(summary ? summary->title : m_session->titleDraft()), liveTranscriptEntries(), true};
        break;
    }
    }
    if (c.rows.isEmpty())
        return std::nullopt;
    return c;
}

void NotePageModel::refresh()
{
    const PhaseValue p = computePhase();
    const int elapsed = m_session ? m_session->elapsedSeconds(now()) : 0;

    QString title;
    QString date;
    QString duration = kNoDuration;
    bool paused = false;
    bool starred = false;
    bool live = m_mode == Mode::live;
    bool hasSummary = false;
    QString markdown;
    QString notes;
    bool done = false;
    QString directory;
    QList<TranscriptPanel::Entry> rows;
    int shownElapsed = 0;

    switch (p.kind) {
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
        break;
    case Phase::processing: {
        const auto summary = m_session->noteSummary();
        title = summary ? summary->title : m_titleDraft;
        date = liveDateLabel();
        shownElapsed = elapsed;
        notes = m_session->userNotes();
        hasSummary = summary.has_value();
        rows = transcriptEntries(m_session->transcriptSegments());
        done = m_session->transcriptionDone();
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
        hasSummary = !p.snapshot->summaryMarkdown.trimmed().isEmpty() || !p.snapshot->summary.sections.isEmpty();
        markdown = p.snapshot->summaryMarkdown;
        notes = p.snapshot->userNotes;
        rows = p.snapshot->transcriptEntries;
        directory = p.snapshot->sessionDirectory.value_or(QString());
        done = true;
        break;
    }

    publish(this, m_phase, p.kind, &NotePageModel::phaseChanged);
    publish(this, m_title, title, &NotePageModel::titleChanged);
    publish(this, m_dateLabel, date, &NotePageModel::dateLabelChanged);
    publish(this, m_durationLabel, duration, &NotePageModel::durationLabelChanged);
    if (m_elapsedSeconds != shownElapsed) {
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
    m_rows->setRows(rows);
    m_speaking->setRows(p.kind == Phase::recording && m_session
                            ? SpeakingIndicator::build(paused, m_session->themSpeaking(), m_session->livePartialThem(),
                                                       m_session->meSpeaking(), m_session->livePartialMe(), m_myName)
                            : QList<SpeakingIndicator>());

    if (const auto id = pageNoteId(); id != m_documentNoteId) {
        m_documentNoteId = id;
        emit documentIdsChanged();
    }

    bool inProgress = false;
    std::optional<QUrl> link;
    if (p.kind == Phase::scheduled && m_session) {
        inProgress = MeetingLink::isInProgress(m_session->calendarEventStart(), m_session->calendarEventEnd(), now());
        if (const auto url = m_session->calendarEventMeetingURL(); url && MeetingLink::isOpenable(*url))
            link = url;
    }
    if (inProgress != m_eventInProgress || link != m_meetingUrl) {
        m_eventInProgress = inProgress;
        m_meetingUrl = link;
        emit eventChanged();
    }

    const auto ask = askContext();
    publish(this, m_hasAskBar, ask.has_value(), &NotePageModel::hasAskBarChanged);
    publish(this, m_askIsLive, ask ? ask->isLive : (m_mode == Mode::live), &NotePageModel::askIsLiveChanged);
}

// ---- View-local state -----------------------------------------------------

void NotePageModel::setTitleDraft(const QString &title)
{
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

void NotePageModel::setAskBarExpanded(bool expanded)
{
    if (m_askBarExpanded == expanded)
        return;
    m_askBarExpanded = expanded;
    emit askBarExpandedChanged();
}

QString NotePageModel::askPlaceholder() const
{
    return m_askIsLive ? tr("Ask about this meeting so far") : tr("Ask about this note");
}

QString NotePageModel::pendingFallbackId() const
{
    return m_pendingFallback ? m_pendingFallback->id.toString(QUuid::WithoutBraces) : QString();
}

QString NotePageModel::pendingFallbackProvider() const
{
    return m_pendingFallback ? AIProviders::rawValue(m_pendingFallback->provider) : QString();
}

// ---- Actions ----------------------------------------------------------------

void NotePageModel::raiseToast(const QString &icon, const QString &title, std::optional<QString> subtitle)
{
    if (m_toast)
        m_toast->setToast(Toast::make(icon, title, std::move(subtitle)));
}

void NotePageModel::reportSave(const DataStatus &status, const QUuid &id, const QString &what)
{
    if (status)
        return;
    // The edit stays in the store's list, and every later edit of the note
    // saves the whole field again.
    AppLog::log(AppLog::Category::app,
                QStringLiteral("[NotePage] could not save the %1 of note %2: %3").arg(what, uuidText(id), status.error().description),
                AppLog::Level::Error);
    emit saveFailed(status.error().description);
    raiseToast(QStringLiteral("exclamationmark.triangle"), tr("Couldn't save your changes"),
               tr("They stay here and are saved again with your next edit."));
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
        trigger = m_session->noteSummary() ? Trigger::regenerate : Trigger::manual;
        m_session->retrySummary(trigger);
    } else {
        const auto given = modeNote();
        if (!given || !m_session)
            return;
        const Sample::Note note = resolvedNote(*given);
        trigger = note.summarySections ? Trigger::regenerate : Trigger::manual;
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
    const auto rows = transcriptEntries(currentSegments());
    QStringList lines;
    lines.reserve(rows.size());
    for (const auto &r : rows)
        lines << QStringLiteral("[%1] %2: %3").arg(r.time, r.isMe ? QStringLiteral("You") : QStringLiteral("Others"), r.text);
    if (m_services.copyText)
        m_services.copyText(lines.join(QLatin1Char('\n')));
    raiseToast(QStringLiteral("text.alignleft"), tr("Transcript copied"), tr("Plain text with timestamps."));
}

void NotePageModel::toggleStar()
{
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

void NotePageModel::saveTitle(const QString &text)
{
    setTitleDraft(text);
    if (m_mode == Mode::live) {
        if (!m_session)
            return;
        m_session->setTitleDraft(text);
        if (const auto id = m_session->currentNoteId(); id && m_notes)
            reportSave(m_notes->renameNote(*id, text), *id, QStringLiteral("title"));
    } else if (m_notes && !m_noteId.isNull()) {
        reportSave(m_notes->renameNote(m_noteId, text), m_noteId, QStringLiteral("title"));
    }
}

void NotePageModel::saveUserNotes(const QString &text)
{
    if (m_mode == Mode::live) {
        if (!m_session)
            return;
        m_session->setUserNotes(text);
        if (const auto id = m_session->currentNoteId(); id && m_notes)
            reportSave(m_notes->setUserNotes(*id, text), *id, QStringLiteral("notes"));
    } else if (m_notes && !m_noteId.isNull()) {
        reportSave(m_notes->setUserNotes(m_noteId, text), m_noteId, QStringLiteral("notes"));
    }
}

void NotePageModel::saveSummaryMarkdown(const QString &text)
{
    if (const auto id = pageNoteId(); id && m_notes) {
        reportSave(m_notes->updateSummaryMarkdown(*id, text), *id, QStringLiteral("summary"));
        return;
    }
    // The live note is not stored yet: the recording keeps the edit until
    // the note exists, as it keeps the notes.
    if (m_mode == Mode::live && m_session)
        m_session->setPendingSummaryMarkdown(text);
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

void NotePageModel::submitAskAI(const QString &instruction, const QString &providerRaw, int shortcutIndex)
{
    const auto context = askContext();
    if (!context)
        return;
    const AIProvider provider = AIProviders::fromRawValue(providerRaw).value_or(AIProvider::claude);
    const auto &presets = askShortcuts()->presets();
    const std::optional<AskShortcut> shortcut =
        shortcutIndex >= 0 && shortcutIndex < presets.size() ? std::optional(presets.at(shortcutIndex)) : std::nullopt;

    QList<AIHandoff::TranscriptLine> lines;
    lines.reserve(context->rows.size());
    for (const auto &r : context->rows)
        lines.append({r.time, r.isMe, r.text});
    const QString title = context->title.trimmed().isEmpty() ? kUntitled : context->title;
    const QString prompt = AIHandoff::buildPrompt(title, instruction, lines, context->isLive);
    const auto link = AIHandoff::url(provider, prompt);

    track(QStringLiteral("Dranivo Ask AI Request Submitted"),
          {{QStringLiteral("provider"), AIProviders::rawValue(provider)},
           {QStringLiteral("length"), int(prompt.size())},
           {QStringLiteral("custom_instruction"), !instruction.trimmed().isEmpty()},
           {QStringLiteral("shortcut"), shortcut ? shortcut->label : QStringLiteral("none")},
           {QStringLiteral("note_state"), context->isLive ? QStringLiteral("live") : QStringLiteral("ready")},
           {QStringLiteral("transcript_entries"), int(context->rows.size())},
           {QStringLiteral("mode"), link ? QStringLiteral("deep_link") : QStringLiteral("clipboard_fallback")}});

    if (!link) {
        if (m_services.copyText)
            m_services.copyText(prompt);
        m_pendingFallback = PendingFallback{QUuid::createUuid(), AIHandoff::homeURL(provider), provider};
        emit pendingFallbackChanged();
        return;
    }
    const QString name = AIProviders::displayName(provider);
    if (m_services.openUrl && m_services.openUrl(*link)) {
        raiseToast(QStringLiteral("arrow.up.right.square"), tr("Opening in %1").arg(name));
    } else if (provider == AIProvider::claude) {
        raiseToast(QStringLiteral("exclamationmark.triangle"), tr("Claude Desktop not found"),
                   tr("Install it from %1 to use this.").arg(kClaudeDownload));
    } else {
        raiseToast(QStringLiteral("exclamationmark.triangle"), tr("Couldn't open %1").arg(name),
                   tr("Check your default browser is set, then try again."));
    }
}

void NotePageModel::trackAskAIOpened()
{
    track(QStringLiteral("Dranivo Ask AI Opened"),
          {{QStringLiteral("note_state"), m_askIsLive ? QStringLiteral("live") : QStringLiteral("ready")}});
}

void NotePageModel::trackAskAIProviderChanged(const QString &providerRaw)
{
    const AIProvider provider = AIProviders::fromRawValue(providerRaw).value_or(AIProvider::claude);
    track(QStringLiteral("Dranivo Ask AI Provider Changed"),
          {{QStringLiteral("provider"), AIProviders::rawValue(provider)},
           {QStringLiteral("note_state"), m_askIsLive ? QStringLiteral("live") : QStringLiteral("ready")}});
}

void NotePageModel::confirmFallback()
{
    if (!m_pendingFallback)
        return;
    if (m_services.openUrl)
        m_services.openUrl(m_pendingFallback->url);
    m_pendingFallback.reset();
    emit pendingFallbackChanged();
}

void NotePageModel::dismissFallback()
{
    if (!m_pendingFallback)
        return;
    m_pendingFallback.reset();
    emit pendingFallbackChanged();
}

bool NotePageModel::handleKey(int key, int modifiers, bool textInputFocused)
{
    if (m_modalPresented)
        return false;
    const int mods = modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    // Find in note: the primary modifier and F, taken even while a field has focus.
    if (mods == Qt::ControlModifier && key == Qt::Key_F) {
        const PhaseValue p = computePhase();
        if (p.kind != Phase::ready || p.snapshot->transcriptEntries.isEmpty())
            return false;
        setActiveTab(NoteTab::transcript);
        setFocusTranscriptSearch(true);
        return true;
    }
    if (mods == Qt::ControlModifier) {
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
