/*
 * Backs a note page that shows either a saved note or the live session. Changes in the recording
 * and edits made on the page come together in refresh(), which works out the phase, rebuilds the
 * snapshot and the transcript rows, and then signals the views. Getters read the snapshot when
 * there is one, and otherwise fall back to the title draft or the recording. A page is opened with
 * openReady() or openLive() and then appear(), which relies on the mode and note those set. Edits
 * to a saved note go to the store and also to the page's own state, because refresh() does not
 * reload the note.
 */
#include "States/NotePageController.h"

#include "Design/ThemeTokens.h"
#include "Design/ToastState.h"
#include "NoteData/UserNameStore.h"
#include "Kit/DateChip.h"
#include "Kit/FolderStyle.h"
#include "States/ReferenceNotesStore.h"
#include "Mocks/MockParticipantsDirectory.h"
#include "Mocks/MockRecordingSurface.h"
#include "States/ReferenceSummaries.h"
#include "States/SampleTranscript.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLocale>
#include <QVariantMap>
#include <chrono>

using Status = RecordingState::Status;

// Stands in for the notes of a saved note that has none, until the user writes some; see
// savedSnapshot().
const QString &NotePageController::cannedUserNotes()
{
    static const QString text = QStringLiteral(
        "Quick takes — wins outweighed misses this sprint. Launch copy needs one more pass, and the flaky suite "
        "still costs us a few reruns.\n\nReminder: ask finance for sign-off before Friday's freeze.");
    return text;
}

NotePageController::NotePageController(Dependencies deps, QObject *parent) : QObject(parent), m_deps(std::move(deps))
{
    // These four are used without a check throughout. The folders, user name, scheduler, clock and
    // copy function may be left out, and each has a fallback where it is used.
    Q_ASSERT(m_deps.recording && m_deps.notes && m_deps.participants && m_deps.toasts);
    MockRecordingSurface *r = m_deps.recording;
    // Connected apart from the loop below because this signal belongs to the base class: its
    // pointer has another type and would not fit in the same list.
    connect(r, &RecordingSurface::statusChanged, this, &NotePageController::refresh);
    for (auto signal : {&MockRecordingSurface::noteSummaryChanged, &MockRecordingSurface::transcriptChanged,
                        &MockRecordingSurface::userNotesChanged, &MockRecordingSurface::titleDraftChanged,
                        &MockRecordingSurface::speakingSpeakerChanged, &MockRecordingSurface::sessionChanged})
        connect(r, signal, this, &NotePageController::refresh);
    if (m_deps.folders) {
        connect(m_deps.folders, &FolderStore::countChanged, this, &NotePageController::folderChanged);
        connect(m_deps.folders, &QAbstractItemModel::dataChanged, this, &NotePageController::folderChanged);
        // A note filed from elsewhere (the list, a drop) moves the chip too.
        connect(m_deps.notes, &QAbstractItemModel::dataChanged, this, &NotePageController::folderChanged);
    }
    // A new session is not the one filed.
    connect(r, &MockRecordingSurface::sessionChanged, this, [this] {
        // Only a session in the preparing state counts as new; other session changes keep the id,
        // so noteId() still names the note just filed.
        if (m_filedLive && m_deps.recording->status() == RecordingState::Status::preparing) {
            m_filedLive.reset();
            emit modeChanged();
        }
    });
    // Taken before the first refresh(), which would otherwise see the present status as a change
    // and could switch the tab.
    m_lastStatus = r->status();
    // Levels bypass refresh(), which would rebuild the snapshot and all transcript rows for every
    // movement of the meter.
    connect(r, &MockRecordingSurface::levelsChanged, this, [this] {
        if (isLive())
            emit levelsChanged();
    });
    refresh();
}

NotePageController::~NotePageController() { cancelTick(); }

// A handle let go does not stop its call: cancel it first.
void NotePageController::cancelTick()
{
    if (m_tick)
        m_tick->cancel();
    m_tick.reset();
}

QDateTime NotePageController::now() const { return m_deps.now ? m_deps.now() : QDateTime::currentDateTime(); }

// Copies the note and drops everything typed or toggled on the page before, so that no draft, star
// or notes flag carries over to this note. The draft stays empty until appear() fills it, and
// displayTitle() uses the note's own title meanwhile.
void NotePageController::openReady(const ReferenceSample::Note &note, const QString &dateLabel)
{
    m_mode = Mode::ready;
    m_note = note;
    m_filedLive.reset();
    m_noteDate = dateLabel;
    m_titleDraft.clear();
    m_starredOverride.reset();
    m_notesWritten = false;
    emit modeChanged();
    emit titleDraftChanged();
    emit folderChanged();
    refresh();
}

// The page has no note id until liveSessionFiled() supplies one. Notes and transcript are read
// from the recording, not copied here.
void NotePageController::openLive()
{
    m_mode = Mode::live;
    m_note.reset();
    m_filedLive.reset();
    m_noteDate.clear();
    m_titleDraft.clear();
    m_starredOverride.reset();
    m_notesWritten = false;
    emit modeChanged();
    emit folderChanged();
    emit titleDraftChanged();
    emit levelsChanged();
    refresh();
}

std::optional<QUuid> NotePageController::noteId() const
{
    if (m_mode == Mode::ready && m_note)
        return m_note->id;
    if (m_mode == Mode::live)
        return m_filedLive;
    return std::nullopt;
}

// The page stays live and only gains an id. modeChanged is emitted all the same, as it also
// announces a change of noteId().
void NotePageController::liveSessionFiled(const QUuid &note)
{
    if (m_mode != Mode::live)
        return;
    m_filedLive = note;
    emit modeChanged();
}

QString NotePageController::noteIdText() const
{
    const auto id = noteId();
    return id ? id->toString(QUuid::WithoutBraces) : QString();
}

// ---- Derived values ----

NotePageController::Phase NotePageController::computePhase() const
{
    // A live page counts as recording in every status but summarizing, including scheduled and
    // paused. While summarizing it is processing until a summary exists, then ready. A live page
    // in the ready phase therefore has a summary, which refresh() dereferences without a check.
    if (m_mode == Mode::ready)
        return Phase::ready;
    if (m_deps.recording->status() != Status::summarizing)
        return Phase::recording;
    return m_deps.recording->noteSummary() ? Phase::ready : Phase::processing;
}

// A draft of blanks only counts as no draft, so the fallback shows instead of an empty title.
QString NotePageController::displayTitle(const QString &fallback) const
{
    const QString trimmed = m_titleDraft.trimmed();
    return trimmed.isEmpty() ? fallback : trimmed;
}

// Mixes three sources: the page's copy of the note, the sample summary for its sections, and the
// edits held on the page. The heading follows the draft, while the title inside the summary, which
// is what gets copied as Markdown, stays that of the note.
NotePageController::ReadySnapshot NotePageController::savedSnapshot(const ReferenceSample::Note &note,
                                                                    const QString &date) const
{
    const QDateTime at = now();
    NoteSummary sample = ReferenceSummaries::sample(at);
    ReadySnapshot s;
    s.title = displayTitle(note.title);
    s.dateLabel = date;
    s.time = note.time;
    s.durationLabel = note.duration.value_or(QStringLiteral("—"));
    // Every saved note shows the sample sections under its own title.
    s.summary.title = note.title;
    s.summary.date = at;
    // A note without a duration shows a dash in the page's label but takes the sample's duration
    // in the summary.
    s.summary.durationLabel = note.duration.value_or(sample.durationLabel);
    s.summary.sections = sample.sections;
    // Once the user has written notes, the store's text is shown even when empty. Without the
    // flag, clearing the notes would bring the canned text back, since empty notes are kept as
    // none.
    s.userNotes = m_notesWritten ? storedUserNotes(note.id) : note.userNotes.value_or(cannedUserNotes());
    s.isLive = false;
    s.starred = m_starredOverride.value_or(note.starred);
    // A missing transcript stays an empty list here; refresh() puts the sample rows on screen
    // without adding them to the snapshot.
    s.transcriptEntries = TranscriptPanel::entries(note.transcript.value_or(QList<Segment>()));
    return s;
}

// The date is today's and the time is left unset. With no saved note behind it, the star is off
// unless it was toggled on this page.
NotePageController::ReadySnapshot NotePageController::liveSnapshot(const NoteSummary &summary) const
{
    ReadySnapshot s;
    s.title = displayTitle(summary.title);
    s.dateLabel = QLocale().toString(now().date(), QStringLiteral("ddd, MMM d"));
    s.durationLabel = summary.durationLabel;
    s.summary = summary;
    s.userNotes = m_deps.recording->userNotes();
    s.isLive = true;
    s.starred = m_starredOverride.value_or(false);
    s.transcriptEntries = TranscriptPanel::entries(m_deps.recording->transcriptSegments());
    return s;
}

// An unknown note and a note without notes both give an empty text.
QString NotePageController::storedUserNotes(const QUuid &id) const
{
    for (const ReferenceSample::Note &n : m_deps.notes->notes())
        if (n.id == id)
            return n.userNotes.value_or(QString());
    return QString();
}

void NotePageController::refresh()
{
    const Status status = m_deps.recording->status();
    // The tab moves only when the status has changed, so a user who then picks another tab is not
    // pulled back by later refreshes. The new status is recorded first, so that a handler of the
    // tab signals that re-enters refresh() does not repeat the move.
    if (status != m_lastStatus) {
        m_lastStatus = status;
        changeTab(tabAfterStatus(status, m_activeTab),
                     status == Status::summarizing ? TabMotion::easeInOut : TabMotion::none);
    }
    const Phase phase = computePhase();
    // The snapshot is rebuilt whole each time and dropped outside the ready phase, which is how
    // the getters know to use their fallbacks. In ready mode this needs the note that openReady()
    // sets.
    if (phase == Phase::ready)
        m_snapshot = m_mode == Mode::ready ? savedSnapshot(*m_note, m_noteDate)
                                           : liveSnapshot(*m_deps.recording->noteSummary());
    else
        m_snapshot.reset();

    QList<TranscriptPanel::Entry> rows;
    QList<SpeakingIndicator> speaking;
    // Sample rows appear only for a saved note with no transcript; a finished live session without
    // segments shows an empty list. While recording or processing, the rows come straight from the
    // recording.
    if (m_snapshot) {
        rows = m_snapshot->transcriptEntries.isEmpty() && !m_snapshot->isLive ? sampleTranscriptEntries()
                                                                              : m_snapshot->transcriptEntries;
    } else if (m_mode == Mode::live) {
        rows = TranscriptPanel::entries(m_deps.recording->transcriptSegments());
        // Speaking indicators belong to the recording phase alone; in the others the list stays
        // empty. There is one current speaker, so at most one of the two flags is true.
        if (phase == Phase::recording) {
            const auto who = m_deps.recording->speakingSpeaker();
            speaking = SpeakingIndicator::build(paused(), who == Speaker::them, QString(), who == Speaker::me, QString(),
                                                m_deps.userName ? m_deps.userName->resolvedName() : QString());
        }
    }
    m_rows.setRows(rows);
    if (speaking != m_speaking.rows()) {
        m_speaking.setRows(speaking);
        emit speakerChanged();
    }

    // Emitted after the snapshot and rows are in place, so a handler that reads them gets the
    // values of the new phase.
    if (phase != m_phase) {
        m_phase = phase;
        emit phaseChanged();
    }
    // These are sent on every refresh without comparing, as their values are derived on reading;
    // only the elapsed label is compared, since it is stored.
    emit titleChanged();
    emit dateLabelChanged();
    emit durationLabelChanged();
    emit userNotesChanged();
    emit starredChanged();
    emit summaryChanged();
    emit recordingStatusChanged();
    const QString elapsed = elapsedLabel(elapsedSeconds(m_deps.recording->sessionStartedAt(), now()));
    if (elapsed != m_elapsedLabel) {
        m_elapsedLabel = elapsed;
        emit elapsedLabelChanged();
    }
    scheduleTick();
}

// The live clock moves once a second while the session runs.
void NotePageController::scheduleTick()
{
    const Status status = m_deps.recording->status();
    // Paused counts as running here, so the timer stays armed through a pause.
    const bool running = m_mode == Mode::live && (status == Status::recording || status == Status::paused);
    if (!running) {
        cancelTick();
        return;
    }
    // A tick already waiting is left alone. Starting over on each refresh() would push it back,
    // and frequent changes could keep the clock from moving.
    if (m_tick)
        return;
    DelayScheduler &scheduler = m_deps.scheduler ? *m_deps.scheduler : DelayScheduler::qtTimers();
    m_tick = scheduler.schedule(std::chrono::seconds(1), [this] {
        // The handle must be dropped before scheduleTick() runs below, which would otherwise take
        // the tick for one still waiting and end the chain. The label is computed from the start
        // time, so a late tick adds no lasting error.
        m_tick.reset();
        const QString elapsed = elapsedLabel(elapsedSeconds(m_deps.recording->sessionStartedAt(), now()));
        if (elapsed != m_elapsedLabel) {
            m_elapsedLabel = elapsed;
            emit elapsedLabelChanged();
        }
        scheduleTick();
    });
}

void NotePageController::setTitleDraft(const QString &draft)
{
    // Also ends the round trip in live mode, where passing the draft on can make the recording
    // signal back.
    if (m_titleDraft == draft)
        return;
    m_titleDraft = draft;
    emit titleDraftChanged();
    // A live page carries its draft to the recording.
    if (m_mode == Mode::live)
        m_deps.recording->setTitleDraft(draft);
    refresh();
}

// Without a snapshot the draft is given just as typed, untrimmed and possibly empty.
QString NotePageController::title() const
{
    if (m_snapshot)
        return m_snapshot->title;
    return m_titleDraft;
}

QString NotePageController::dateLabel() const
{
    if (m_snapshot)
        return m_snapshot->dateLabel;
    return QLocale().toString(now().date(), QStringLiteral("ddd, MMM d"));
}

QString NotePageController::dateDetailLine() const
{
    // Only a snapshot can carry a time, so a page still recording or processing passes none.
    return DateChip::detailLine(dateLabel(), m_snapshot ? m_snapshot->time : std::nullopt, now());
}

QString NotePageController::durationLabel() const { return m_snapshot ? m_snapshot->durationLabel : QString(); }

QString NotePageController::userNotes() const
{
    if (m_snapshot)
        return m_snapshot->userNotes;
    return m_mode == Mode::live ? m_deps.recording->userNotes() : QString();
}

void NotePageController::setUserNotes(const QString &notes)
{
    // Compares with what is shown, so handing back the canned text unchanged does not store it as
    // the user's own.
    if (notes == userNotes())
        return;
    if (m_mode == Mode::live) {
        // No refresh() is needed on this path, as the recording's userNotesChanged is connected to
        // it.
        m_deps.recording->setUserNotes(notes);
        return;
    }
    m_note->userNotes = notes.isEmpty() ? std::nullopt : std::optional(notes);
    m_deps.notes->setUserNotes(m_note->id, notes);
    // Set before refresh(), so the new snapshot reads the notes from the store.
    m_notesWritten = true;
    refresh();
}

bool NotePageController::starred() const { return m_snapshot ? m_snapshot->starred : currentStar(); }

QVariantList NotePageController::summarySections() const
{
    QVariantList list;
    if (!m_snapshot)
        return list;
    for (const NoteSummary::Section &s : m_snapshot->summary.sections)
        list.append(QVariantMap{{QStringLiteral("title"), s.title}, {QStringLiteral("bullets"), s.bullets}});
    return list;
}

QString NotePageController::elapsedLabel() const { return m_elapsedLabel; }

bool NotePageController::scheduled() const { return m_deps.recording->status() == Status::scheduled; }

bool NotePageController::paused() const { return m_deps.recording->status() == Status::paused; }

// A paused session draws a flat line of the meter's bars.
QList<float> NotePageController::levels() const
{
    if (paused())
        return QList<float>(MockRecordingSurface::barCount, 0.0f);
    return m_deps.recording->levels();
}

// Saved notes and sessions being summarized open on the summary; any other live status opens on
// the notes.
int NotePageController::openingTab(Mode mode, Status status)
{
    if (mode == Mode::ready || status == Status::summarizing)
        return summaryTab;
    return notesTab;
}

// When recording starts or resumes, only the summary tab is left, for the notes; a user on the
// transcript stays there. Summarizing moves every tab to the summary, and other statuses move
// none.
int NotePageController::tabAfterStatus(Status status, int tab)
{
    if (status == Status::recording && tab == summaryTab)
        return notesTab;
    if (status == Status::summarizing)
        return summaryTab;
    return tab;
}

void NotePageController::changeTab(int tab, TabMotion motion)
{
    // The range check needs summaryTab to be the lowest tab number and transcriptTab the highest.
    if (tab == m_activeTab || tab < summaryTab || tab > transcriptTab)
        return;
    m_activeTab = tab;
    // The motion is set and announced before the tab, so a view that starts its transition on
    // activeTabChanged already has the right one.
    m_tabMotion = motion;
    emit tabMotionChanged();
    emit activeTabChanged();
}

// Reduced motion overrides every kind and gives the default timing, the same as no motion. A tap
// uses the theme's tab animation, and a change caused by the status uses a plain ease-in-out
// curve.
ThemeMotion NotePageController::tabTransition(TabMotion motion, bool reduceMotion)
{
    ThemeMotion timing;
    if (reduceMotion || motion == TabMotion::none)
        return timing;
    const ThemeTokens::Motion m = motion == TabMotion::tap ? ThemeTokens::tabAnimation()
                                                           : ThemeTokens::cubic(0.42, 0.0, 0.58, 1.0, 0.2);
    timing.duration = m.durationMs;
    for (qreal v : m.bezierCurve)
        timing.bezierCurve.append(v);
    return timing;
}

void NotePageController::appear()
{
    prefillTitleDraft();
    // The opening tab is set without motion, since the page is only now coming into view.
    changeTab(openingTab(m_mode, m_deps.recording->status()), TabMotion::none);
}

QString NotePageController::processingTitle() const
{
    return m_titleDraft.isEmpty() ? tr("Untitled meeting") : m_titleDraft;
}

const QString &NotePageController::cannedSnippet()
{
    static const QString text = QStringLiteral(
        "The gallery we have in the content system today can't really act as a carousel, because it's treated as "
        "one single child item rather than separate slides, so each and every slide would need an image field of its own.");
    return text;
}

QString NotePageController::transcriptSnippet(const QList<TranscriptPanel::Entry> &entries)
{
    QStringList texts;
    // Takes the first five entries at most: with seven, the last two are left out, and with two,
    // both are used. Entries that hold only blanks lead to the canned text, as does an empty list.
    for (qsizetype i = 0; i < qMin<qsizetype>(5, entries.size()); ++i)
        texts.append(entries[i].text);
    const QString joined = texts.join(QLatin1Char(' ')).trimmed();
    return joined.isEmpty() ? cannedSnippet() : joined;
}

QString NotePageController::transcriptSnippet() const
{
    // A saved note without a transcript gets the canned snippet, although its page lists the
    // sample rows, because those are not in the snapshot.
    return transcriptSnippet(m_snapshot ? m_snapshot->transcriptEntries : QList<TranscriptPanel::Entry>());
}

// Looks up the folder id in the store and not in the page's copy, so a note filed from elsewhere
// shows its new folder. A live page has no folder, even once its session is filed.
std::optional<Folder> NotePageController::currentFolder() const
{
    if (m_mode != Mode::ready || !m_note || !m_deps.folders)
        return std::nullopt;
    for (const ReferenceSample::Note &n : m_deps.notes->notes())
        if (n.id == m_note->id)
            return n.folderId ? m_deps.folders->folder(*n.folderId) : std::nullopt;
    return std::nullopt;
}

QString NotePageController::folderId() const
{
    const auto f = currentFolder();
    return f ? f->id.toString(QUuid::WithoutBraces) : QString();
}
// These getters fall back to the empty fields of a default Folder when there is none, and each
// call repeats the lookup.
QString NotePageController::folderName() const { return currentFolder().value_or(Folder()).name; }
QString NotePageController::folderColorHex() const { return currentFolder().value_or(Folder()).colorHex; }
QString NotePageController::folderSymbol() const { return currentFolder().value_or(Folder()).symbol.value_or(QString()); }
QString NotePageController::folderEmoji() const { return currentFolder().value_or(Folder()).emoji.value_or(QString()); }

QColor NotePageController::folderTint() const
{
    const auto f = currentFolder();
    // An emoji replaces the symbol, so there is nothing to tint; an empty emoji counts as none and
    // keeps the colour.
    if (!f || (f->emoji && !f->emoji->isEmpty()))
        return Qt::transparent;
    return folderColorFromHex(f->colorHex);
}

// Whole seconds, rounded down: 1999 ms gives 1. A start that is missing or later than the given
// time gives 0, so a clock set back cannot produce a negative value.
int NotePageController::elapsedSeconds(const std::optional<QDateTime> &startedAt, const QDateTime &at)
{
    if (!startedAt)
        return 0;
    const qint64 ms = startedAt->msecsTo(at);
    return ms > 0 ? int(ms / 1000) : 0;
}

// Hours appear only from 3600 up: 75 gives 01:15, 3599 gives 59:59 and 3600 gives 1:00:00.
QString NotePageController::elapsedLabel(int s)
{
    s = qMax(s, 0);
    if (s < 3600)
        return QString::asprintf("%02d:%02d", (s % 3600) / 60, s % 60);
    return QString::asprintf("%d:%02d:%02d", s / 3600, (s % 3600) / 60, s % 60);
}

// Each section ends with an empty line to part it from the next, and the final trim removes the
// last one. A summary without sections comes out as its title line alone.
QString NotePageController::summaryMarkdown(const NoteSummary &summary)
{
    QStringList lines{QStringLiteral("# ") + summary.title, QString()};
    for (const NoteSummary::Section &section : summary.sections) {
        lines.append(QStringLiteral("## ") + section.title);
        for (const QString &bullet : section.bullets)
            lines.append(QStringLiteral("- ") + bullet);
        lines.append(QString());
    }
    return lines.join(QLatin1Char('\n')).trimmed();
}

// One line per entry, such as "[00:05] You: Hello"; everyone but the user is written as "Others".
QString NotePageController::transcriptText(const QList<TranscriptPanel::Entry> &entries)
{
    QStringList lines;
    lines.reserve(entries.size());
    for (const TranscriptPanel::Entry &e : entries)
        lines.append(QLatin1Char('[') + e.time + QStringLiteral("] ") +
                     (e.isMe ? QStringLiteral("You") : QStringLiteral("Others")) + QStringLiteral(": ") + e.text);
    return lines.join(QLatin1Char('\n'));
}

// ---- Actions ----

void NotePageController::toast(const QString &icon, const QString &title, std::optional<QString> subtitle)
{
    m_deps.toasts->setToast(Toast::make(icon, title, std::move(subtitle)));
}

void NotePageController::copy(const QString &text)
{
    // A supplied function takes the place of the clipboard altogether.
    if (m_deps.copy) {
        m_deps.copy(text);
        return;
    }
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(text);
}

// Fills only an empty draft, so typed text survives a second appear(). A live page prefers the
// recording's own draft to the scheduled title, and stays empty when it has neither.
void NotePageController::prefillTitleDraft()
{
    if (!m_titleDraft.isEmpty())
        return;
    QString draft;
    if (m_mode == Mode::ready)
        draft = m_note->title;
    else if (!m_deps.recording->titleDraft().isEmpty())
        draft = m_deps.recording->titleDraft();
    else
        draft = m_deps.recording->scheduledTitle().value_or(QString());
    if (draft.isEmpty())
        return;
    // Assigned directly, not through setTitleDraft(), so that opening a live page does not write
    // the prefilled title to the recording.
    m_titleDraft = draft;
    emit titleDraftChanged();
    refresh();
}

// On a live page the draft is all there is to set. For a saved note the store receives the title
// as typed, and a blank one leaves the page's copy as it was.
void NotePageController::commitTitle(const QString &title)
{
    setTitleDraft(title);
    if (m_mode == Mode::ready) {
        m_deps.notes->renameNote(m_note->id, title);
        // The page's copy follows what the store kept.
        if (!title.trimmed().isEmpty())
            m_note->title = title.trimmed();
        // The refresh inside setTitleDraft() ran before the note's title changed, or not at all if
        // the draft was the same; the summary's title needs this one.
        refresh();
    }
}

void NotePageController::showRenameHint() { toast(QStringLiteral("pencil"), tr("Tap the title to rename")); }

// The override wins because toggleStar() does not update the page's copy of the note, whose star
// is the one it was opened with.
bool NotePageController::currentStar() const
{
    if (m_starredOverride)
        return *m_starredOverride;
    return m_mode == Mode::ready && m_note ? m_note->starred : false;
}

void NotePageController::toggleStar()
{
    const bool starred = !currentStar();
    // For a live page this is the only place the star is kept; a saved note's star goes to the
    // store as well.
    m_starredOverride = starred;
    if (m_mode == Mode::ready)
        m_deps.notes->setStarred(m_note->id, starred);
    refresh();
    if (starred)
        toast(QStringLiteral("star.fill"), tr("Note starred"));
    else
        toast(QStringLiteral("star"), tr("Star removed"));
}

void NotePageController::copySummaryAsMarkdown()
{
    // Before the summary is ready nothing is copied and no toast appears.
    if (!m_snapshot)
        return;
    copy(summaryMarkdown(m_snapshot->summary));
    toast(QStringLiteral("doc.on.doc"), tr("Summary copied"), tr("Pasted as markdown — ready to share."));
}

void NotePageController::copyTranscript()
{
    // Always the sample: no note of the reference build has a real recording.
    copy(transcriptText(sampleTranscriptEntries()));
    toast(QStringLiteral("text.alignleft"), tr("Transcript copied"), tr("Plain text with timestamps."));
}

void NotePageController::revealAudio()
{
    toast(QStringLiteral("folder"), tr("Audio not on disk yet"), tr("Real recordings will land in ~/Documents/Velmora."));
}

// Returns at once, with the toast announcing the request and not its result; a new summary arrives
// through noteSummaryChanged.
void NotePageController::requestSummary()
{
    m_deps.recording->regenerateSummary();
    toast(QStringLiteral("arrow.clockwise"), tr("Regenerating summary"), tr("Replacing in place when it's ready."));
}

void NotePageController::moveNote(const QString &folderId)
{
    if (m_mode != Mode::ready)
        return;
    // An empty or malformed id parses to a null one, which takes the note out of its folder.
    const QUuid folder = QUuid::fromString(folderId);
    m_deps.notes->moveNote(m_note->id, folder.isNull() ? std::nullopt : std::optional(folder));
    m_note->folderId = folder.isNull() ? std::nullopt : std::optional(folder);
    // Must follow the store's update, since currentFolder() reads from there. It is sent
    // explicitly because the store's own signal is connected only when there are folders.
    emit folderChanged();
}

Participant NotePageController::shareCurrentUser() const
{
    for (const Participant &p : m_deps.participants->participants(noteId()))
        if (p.isMe)
            return p;
    // Sharing needs a current user, so one is made up when the directory marks nobody as the user.
    Participant me;
    me.id = QStringLiteral("me");
    me.name = QStringLiteral("Me");
    me.isMe = true;
    return me;
}

QList<Participant> NotePageController::shareParticipants() const
{
    QList<Participant> others;
    for (const Participant &p : m_deps.participants->participants(noteId()))
        if (!p.isMe)
            others.append(p);
    return others;
}

// Hands the notes shown on the page to the new recording. As with pausing and stopping, the page
// changes only when the recording's signals reach refresh().
void NotePageController::startRecording() { m_deps.recording->startRecording(userNotes()); }

void NotePageController::togglePause() { m_deps.recording->togglePauseRecording(); }

void NotePageController::stopRecording() { m_deps.recording->stopRecording(); }
