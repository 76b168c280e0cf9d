/*
 * Carries a recording from its stop to a stored note through the callbacks that bind() installs on
 * the recording state. makeProcessingNote() creates the note and its id; the transcript and the
 * summary are then saved under that id. The note list gets a lite copy while the store persists
 * the whole note. A note whose first save failed waits in m_unsaved, and a later successful save
 * under its id triggers another try. Recovery is a second path, from recoverUnfinishedSessions()
 * to storeRecovered().
 */
#include "Shell/NoteHandoff.h"
#include "Foundation/LogCategories.h"

#include "Calendar/CalendarEvents.h"
#include "NoteData/NoteSummary.h"
#include "NoteData/NotesStore.h"
#include "NoteData/ParticipantsStore.h"
#include "NoteData/Session.h"
#include "NoteData/Transcript.h"
#include "Recording/RecordingState.h"
#include "Recording/State/ClosingRun.h"
#include "Recording/State/SessionDraft.h"
#include "Recording/State/SessionRecovery.h"
#include "Shell/AppNotifier.h"
#include "Notifications/NotificationSettingsState.h"

#include <QPointer>
#include <QSet>

// Stored texts, not labels: the same in every language.
const QString NoteHandoff::recoveredTitle = QStringLiteral("Recovered recording");
const QString NoteHandoff::recoveredTag = QStringLiteral("recovered");

NoteHandoff::NoteHandoff(Services services, QObject *parent)
    : QObject(parent)
    , m_s(std::move(services))
{
    // Filled here so that now() can call the clock without testing it.
    if (!m_s.clock)
        m_s.clock = [] { return QDateTime::currentDateTimeUtc(); };
}

QDateTime NoteHandoff::now() const
{
    return m_s.clock();
}

void NoteHandoff::bind()
{
    RecordingState &rec = m_s.recording;
    rec.setParticipantsBlockProvider(this, [this](std::optional<QUuid> id) { return participantsBlock(id); });
    rec.setLibraryNoteCountProvider(this, [this] { return m_s.notes.noteCount(); });
    rec.setOnSummaryReady(this, [this](const QUuid &id, const NoteSummary &summary, const QString &title) {
        applySummaryToNote(id, summary, title);
    });
    rec.setCreateProcessingNote(this, [this]() -> std::optional<QUuid> { return makeProcessingNote(); });
    rec.setOnTranscriptReady(this, [this](const QUuid &id, const QList<Segment> &segments) { storeTranscript(id, segments); });
}

QUuid NoteHandoff::makeProcessingNote()
{
    RecordingState &rec = m_s.recording;
    const QDateTime current = now();
    // Without a valid start the note begins now. The duration falls back to the span between the
    // two: a start at 10:00:00 and a stop at 10:02:30 with nothing captured give 150000 ms, so
    // 150.0 seconds.
    const QDateTime started = rec.sessionStartedAt().isValid() ? rec.sessionStartedAt() : current;
    // What the stop captured; the wall-clock span when nothing was counted.
    const double elapsed = rec.capturedSeconds() > 0 ? rec.capturedSeconds() : double(started.msecsTo(current)) / 1000.0;

    // An event already set on the recording wins; only without one is the calendar asked what is
    // in progress. The lookup by id can still find nothing, and then the id is kept while the
    // title and start come from the recording state.
    const std::optional<QString> stateEventId = rec.calendarEventId();
    const std::optional<CalendarLink::CalendarEvent> linked =
        stateEventId ? m_s.calendar.event(*stateEventId) : m_s.calendar.eventInProgress(current, 300);
    std::optional<QString> calendarEventId = stateEventId;
    if (!calendarEventId && linked)
        calendarEventId = linked->id;

    const QString userNotes = rec.userNotes();
    const QList<Segment> segments = rec.transcriptSegments();
    const std::optional<Session> session = rec.activeSession();

    Sample::Note note;
    note.id = QUuid::createUuid();
    note.eventTitle = linked ? std::optional<QString>(linked->summary) : rec.calendarEventTitle();
    note.eventStart = linked ? std::optional<QDateTime>(linked->startDate()) : rec.calendarEventStart();
    if (calendarEventId)
        note.calendarLastSyncedAt = started;
    const QString trimmedTitle = rec.titleDraft().trimmed();
    // Stored text, not a label: the same in every language.
    note.title = trimmedTitle.isEmpty() ? QStringLiteral("Untitled meeting") : trimmedTitle;
    note.duration = NotesStore::durationLabel(elapsed);
    note.savedAt = started;
    note.time = NotesStore::timeLabel(started, current);
    note.summary = summaryPreview(userNotes);
    if (!userNotes.isEmpty())
        note.userNotes = userNotes;
    if (!segments.isEmpty())
        note.transcript = segments;
    if (session)
        note.sessionDirectory = session->directory;
    note.calendarEventId = calendarEventId;

    // The list gets no transcript, sections or user notes. persist() below takes the full note, so
    // the stripping must stay on this copy.
    Sample::Note lite = note;
    lite.transcript.reset();
    lite.summarySections.reset();
    lite.userNotes.reset();
    m_s.notes.insertNoteAtTop(lite);
    const bool stored = saved(note.id, m_s.notes.persist(note, NotesStore::allContent), QStringLiteral("note"));
    // After a failure the whole note is kept in memory and the draft stays on disk; the draft is
    // removed only once the save has succeeded.
    if (!stored)
        m_unsaved.insert(note.id, note);
    else if (session)
        SessionDraft::remove(session->directory); // note.json holds it now

    // Attendees go in under no note id first; commitLiveSession() then receives the new note's id,
    // so it has to follow.
    if (linked) {
        const auto attendees = ParticipantsStore::participants(*linked);
        if (!attendees.isEmpty())
            m_s.participants.addParticipants(attendees, std::nullopt);
    }
    m_s.participants.commitLiveSession(note.id);

    rec.setCurrentNoteId(note.id);
    // A summary edited on the page before the note existed.
    if (const auto edited = rec.pendingSummaryMarkdown()) {
        // A successful save of the edit suggests the store can be written again, so a failed first
        // save is retried at once.
        if (saved(note.id, m_s.notes.updateSummaryMarkdown(note.id, *edited), QStringLiteral("summary edit")))
            retryUnsaved(note.id);
        rec.setPendingSummaryMarkdown(std::nullopt);
    }
    if (stored)
        emit noteSaved(note.id);
    return note.id;
}

void NoteHandoff::storeTranscript(const QUuid &id, const QList<Segment> &segments)
{
    // The kept copy is updated before saving, so that a retry can write these lines too. An empty
    // list clears the transcript instead of keeping an empty one.
    if (const auto kept = m_unsaved.find(id); kept != m_unsaved.end())
        kept->transcript = segments.isEmpty() ? std::nullopt : std::optional<QList<Segment>>(segments);
    if (saved(id, m_s.notes.updateTranscript(id, segments), QStringLiteral("transcript")))
        retryUnsaved(id);
}

bool NoteHandoff::saved(const QUuid &id, const DataStatus &status, const QString &what)
{
    // A status that tests true means success. On failure the signal goes out before the caller
    // continues, so direct listeners run in the middle of its sequence.
    if (status)
        return true;
    qCWarning(lcApp).noquote() << QStringLiteral("[MainView] could not save the %1 of note %2: %3").arg(what, uuidText(id), status.error().description);
    emit saveFailed(id, status.error().description);
    return false;
}

void NoteHandoff::retryUnsaved(const QUuid &id)
{
    // Callers need no check of their own: an id whose first save succeeded is not in m_unsaved and
    // returns here.
    const auto kept = m_unsaved.constFind(id);
    if (kept == m_unsaved.constEnd())
        return;
    // The list's note has every later change; what it lacks as a lite note
    // comes from the note as it was first saved.
    Sample::Note whole = *kept;
    for (const Sample::Note &listed : m_s.notes.notes()) {
        if (listed.id != id)
            continue;
        whole = listed;
        if (!whole.userNotes)
            whole.userNotes = kept->userNotes;
        if (!whole.transcript)
            whole.transcript = kept->transcript;
        break;
    }
    if (saved(id, m_s.notes.persist(whole, NotesStore::allContent), QStringLiteral("note"))) {
        m_unsaved.remove(id);
        qCInfo(lcApp).noquote() << QStringLiteral("[MainView] note ") + uuidText(id) + QStringLiteral(" saved on a later try");
    }
}

void NoteHandoff::applySummaryToNote(const QUuid &id, const NoteSummary &summary, const QString &title)
{
    // A summary that could not be saved is still shown, and still announced.
    if (saved(id, m_s.notes.applySummary(id, summary.title, summary.markdownBody, title), QStringLiteral("summary"))) {
        retryUnsaved(id);
        qCInfo(lcApp).noquote() << QStringLiteral("[MainView] updateSummaryMarkdown applied to note ") + uuidText(id);
    }
    // The setting silences only the notification; the summary has already been handed to the store
    // above.
    if (!m_s.notificationSettings.summaryReadyEnabled())
        return;
    // The title in the list wins; the given one serves only when the id is not listed.
    QString notificationTitle = title;
    for (const Sample::Note &note : m_s.notes.notes())
        if (note.id == id) {
            notificationTitle = note.title;
            break;
        }
    if (m_s.postNotification)
        m_s.postNotification(AppNotificationEvent::summaryReady(id, notificationTitle));
}

QString NoteHandoff::participantsBlock(const std::optional<QUuid> &id) const
{
    return m_s.participants.promptBlock(id);
}

void NoteHandoff::recoverUnfinishedSessions()
{
    if (m_recoveryAsked)
        return;
    m_recoveryAsked = true;
    // Folders that already belong to a note. Both calls below receive this set, which keeps a
    // recording with a note from being recovered as a second one.
    QSet<QString> withNotes;
    for (const Sample::Note &note : m_s.notes.notes())
        if (note.sessionDirectory)
            withNotes.insert(*note.sessionDirectory);
    if (const int empty = RecordingsCleanup::removeEmptySessions(m_s.notes.sessionsRoot(), withNotes))
        qCInfo(lcApp).noquote() << QStringLiteral("[MainView] removed %1 recording folder(s) left without sound").arg(empty);
    const QList<Session> unfinished = SessionRecovery::unfinishedSessions(m_s.notes.sessionsRoot(), withNotes);
    if (unfinished.isEmpty())
        return;
    qCInfo(lcApp).noquote() << QStringLiteral("[MainView] %1 unfinished recording(s) found; transcribing them again").arg(unfinished.size());
    // A transcript may arrive after this object is gone; the callback then returns false, the same
    // answer as for a failed save.
    QPointer<NoteHandoff> self(this);
    m_s.recording.recoverSessions(unfinished, [self](const Session &session, const Transcript &transcript) {
        return self && self->storeRecovered(session, transcript);
    });
}

bool NoteHandoff::storeRecovered(const Session &session, const Transcript &transcript)
{
    const QDateTime started = session.startedAt.isValid() ? session.startedAt : now();
    // What the user typed during the recording, kept as it was typed.
    const SessionDraft typed = SessionDraft::read(session.directory).value_or(SessionDraft{});
    Sample::Note note;
    note.id = QUuid::createUuid();
    // A typed title of blanks counts as none and gives the recovered title; otherwise the blanks
    // around it are cut, so "  Budget " becomes "Budget".
    note.title = typed.title.trimmed().isEmpty() ? recoveredTitle : typed.title.trimmed();
    note.tags = {recoveredTag};
    note.savedAt = started;
    note.time = NotesStore::timeLabel(started, now());
    note.duration = NotesStore::durationLabel(transcript.durationSeconds);
    // Trimming only decides whether there are notes; the stored text keeps its spaces and line
    // breaks. The preview prefers these notes and falls back to the speaker-labelled transcript.
    const bool hasNotes = !typed.userNotes.trimmed().isEmpty();
    if (hasNotes)
        note.userNotes = typed.userNotes;
    note.summary = summaryPreview(hasNotes ? typed.userNotes : speakerLabeledTranscript(transcript.segments));
    if (!transcript.segments.isEmpty())
        note.transcript = transcript.segments;
    note.sessionDirectory = session.directory;

    Sample::Note lite = note;
    lite.transcript.reset();
    lite.userNotes.reset();
    // At the top, where the user looks first after the start; the next
    // start lists it by its date.
    m_s.notes.insertNoteAtTop(lite);
    const DataStatus saved = m_s.notes.persist(note, NotesStore::allContent);
    // False tells the recording state that the note was not fully stored. The draft with the typed
    // title and notes is left on disk.
    if (!saved) {
        qCInfo(lcApp).noquote() << QStringLiteral("[MainView] recovered note not fully saved: ") + saved.error().description;
        return false;
    }
    SessionDraft::remove(session.directory);
    emit noteSaved(note.id);
    return true;
}
