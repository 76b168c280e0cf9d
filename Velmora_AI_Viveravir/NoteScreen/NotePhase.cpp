/*
 * Works out what the note page shows from a single set of inputs. A live page follows the
 * session's status first and then its summary, while a stored note is ready unless the session is
 * summarizing that same note. Both routes let a typed title beat the stored one through
 * resolvedTitle, and turn segments into rows through the caller's TranscriptEntriesMemo, which
 * keeps the last list it converted.
 */
#include "NoteScreen/NotePhase.h"

#include "NoteData/NotesStore.h"
#include "NoteScreen/NoteRecordingSession.h"

const QString &NotePhase::untitled()
{
    static const QString text = QStringLiteral("Untitled meeting");
    return text;
}

const QString &NotePhase::noDuration()
{
    static const QString text = QStringLiteral("—");
    return text;
}

QString TranscriptEntriesMemo::key(const QList<Segment> &segments)
{
    if (segments.isEmpty())
        return QStringLiteral("0-0-0");
    // Count, last end, first start: three segments running from 500 ms to 9000 ms give
    // "3-9000-500".
    return QStringLiteral("%1-%2-%3").arg(segments.size()).arg(segments.last().endMs).arg(segments.first().startMs);
}

QList<TranscriptPanel::Entry> TranscriptEntriesMemo::entries(const QList<Segment> &segments)
{
    const QString k = key(segments);
    // m_key is empty until the first call, so even an empty list ("0-0-0") is converted once
    // before it can match.
    if (m_key && *m_key == k)
        return m_entries;
    m_key = k;
    m_entries = TranscriptPanel::entries(segments);
    return m_entries;
}

QString NotePhase::resolvedTitle(const QString &draft, const QString &fallback)
{
    const QString trimmed = draft.trimmed();
    // A draft still holding the placeholder counts as no title: "  Plan " gives "Plan", but
    // "Untitled meeting" or blanks give the fallback.
    if (!trimmed.isEmpty() && trimmed != untitled())
        return trimmed;
    return fallback;
}

QString NotePhase::dateLabel(const QDateTime &date, const DateContext &dates)
{
    // A fresh formatter per label, so a change of locale or zone shows at once.
    return DateFormatter(QStringLiteral("EEE, MMM d · h:mm a"), dates).string(date);
}

QDateTime NotePhase::recordingDate(const NoteRecordingSession &session, const QDateTime &now)
{
    // The saved note is dated by when its recording began: once it has
    // stopped, show that rather than the time the page is looked at.
    const QDateTime started = session.sessionStartedAt();
    // An unknown start is an invalid date, and formatting it would give no usable label, so the
    // current time stands in.
    return started.isValid() ? started : now;
}

NotePhase NotePhase::compute(const Inputs &in, TranscriptEntriesMemo &memo)
{
    // Starts as the recording phase with no snapshot or payload; the early returns below rely on
    // that default.
    NotePhase value;
    if (in.live) {
        const NoteRecordingSession *session = in.session;
        if (!session)
            return value;
        const auto status = session->status();
        if (status == RecordingState::Status::scheduled) {
            value.kind = Kind::scheduled;
            return value;
        }
        if (status != RecordingState::Status::summarizing)
            return value;
        const auto summary = session->noteSummary();
        const bool skipped = session->summarizationPhase() == RecordingSummarizationPhase::Kind::skipped;
        // Summarizing covers two phases: the page waits here until a summary arrives, or goes
        // straight to ready when the step was skipped.
        if (!skipped && !summary) {
            value.kind = Kind::processing;
            return value;
        }
        ReadySnapshot s;
        const QDateTime date = recordingDate(*session, in.now);
        s.dateLabel = dateLabel(date, in.dates);
        if (skipped) {
            s.title = resolvedTitle(in.titleDraft, session->titleDraft());
            // What the stop captured, as the stored note will show it.
            const QString captured = NotesStore::durationLabel(session->capturedSeconds()).value_or(noDuration());
            s.durationLabel = captured;
            s.summary.date = date;
            s.summary.durationLabel = captured;
        } else {
            s.title = resolvedTitle(in.titleDraft, summary->title);
            s.durationLabel = summary->durationLabel;
            s.summary = *summary;
            // An edited summary wins whenever one is present, even an empty one; the summary's own
            // markdownBody keeps the original text.
            s.summaryMarkdown = session->pendingSummaryMarkdown().value_or(summary->markdownBody);
        }
        s.userNotes = session->userNotes();
        s.isLive = true;
        // The live note has no stored star to fall back on, so it is unstarred until the user
        // toggles it.
        s.starred = in.starredOverride.value_or(false);
        s.transcriptEntries = memo.entries(session->transcriptSegments());
        s.sessionDirectory = session->sessionDirectory();
        value.kind = Kind::ready;
        value.snapshot = std::move(s);
        return value;
    }

    const Sample::Note note = in.note.value_or(Sample::Note{});
    const auto summarizing = in.session ? in.session->summarizingNoteId() : std::nullopt;
    // The check on in.note keeps the default note made above from being matched by its id.
    if (in.note && summarizing && *summarizing == note.id) {
        DetachedPayload p;
        p.title = resolvedTitle(in.titleDraft, note.title);
        p.dateLabel = dateLabel(note.savedAt, in.dates);
        // An empty transcript counts as not transcribed yet, the same as a missing one.
        p.transcribeDone = note.transcript && !note.transcript->isEmpty();
        p.userNotes = note.userNotes.value_or(QString());
        p.transcriptEntries = memo.entries(note.transcript.value_or(QList<Segment>()));
        value.kind = Kind::processingDetached;
        value.detached = std::move(p);
        return value;
    }
    ReadySnapshot s;
    s.title = resolvedTitle(in.titleDraft, note.title);
    s.dateLabel = dateLabel(note.savedAt, in.dates);
    s.durationLabel = note.duration.value_or(noDuration());
    s.summary.title = note.title;
    s.summary.date = note.savedAt;
    s.summary.durationLabel = s.durationLabel;
    s.summary.sections = note.summarySections.value_or(QList<NoteSummary::Section>());
    s.summary.markdownBody = note.summaryMarkdown.value_or(QString());
    s.summaryMarkdown = s.summary.markdownBody;
    s.userNotes = note.userNotes.value_or(QString());
    s.isLive = false;
    // The override wins in both directions: false hides the star of a note stored as starred.
    s.starred = in.starredOverride.value_or(note.starred);
    s.transcriptEntries = memo.entries(note.transcript.value_or(QList<Segment>()));
    s.sessionDirectory = note.sessionDirectory;
    value.kind = Kind::ready;
    value.snapshot = std::move(s);
    return value;
}
