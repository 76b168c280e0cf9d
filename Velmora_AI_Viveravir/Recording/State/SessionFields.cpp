/*
 * Holds the rules for moving a recording session from one set of field values to the next. The
 * static functions build a complete new set from a blank one, naming what is carried over, so
 * anything not named is cleared. assign() then takes over such a set and returns which fields
 * really changed, for the caller to announce.
 */
#include "Recording/State/SessionFields.h"

namespace {

// Equal values are neither copied nor reported.
template <typename T>
void take(T &field, const T &value, SessionFields::Field name, QList<SessionFields::Field> &changed)
{
    if (field == value)
        return;
    field = value;
    changed.append(name);
}

} // namespace

// The list follows the order below and is empty when nothing differs. By the time the caller has
// it, all the assignments are done, so a reader never meets a half-updated set.
QList<SessionFields::Field> SessionFields::assign(const SessionFields &next)
{
    QList<Field> changed;
    take(transcript, next.transcript, Field::transcript, changed);
    take(transcriptSegments, next.transcriptSegments, Field::transcriptSegments, changed);
    take(transcriptionPhase, next.transcriptionPhase, Field::transcriptionPhase, changed);
    take(noteSummary, next.noteSummary, Field::noteSummary, changed);
    take(userNotes, next.userNotes, Field::userNotes, changed);
    take(titleDraft, next.titleDraft, Field::titleDraft, changed);
    // Taken over without a report: a new calendar event alone leaves the list empty.
    calendarEvent = next.calendarEvent;
    take(currentNoteId, next.currentNoteId, Field::currentNoteId, changed);
    take(summarizationPhase, next.summarizationPhase, Field::summarizationPhase, changed);
    take(sessionStartedAt, next.sessionStartedAt, Field::sessionStartedAt, changed);
    take(pausedAt, next.pausedAt, Field::pausedAt, changed);
    take(totalPausedSeconds, next.totalPausedSeconds, Field::totalPausedSeconds, changed);
    take(autoStopOrigin, next.autoStopOrigin, Field::autoStopOrigin, changed);
    take(activeSession, next.activeSession, Field::activeSession, changed);
    return changed;
}

SessionFields SessionFields::blank() { return {}; }

SessionFields SessionFields::started(const SessionFields &current, bool fromScheduled, const QString &initialNotes,
                                     std::optional<Session> folder)
{
    SessionFields next = blank();
    // Only a scheduled start inherits the prepared title and event; otherwise leftovers from
    // before are dropped.
    if (fromScheduled) {
        next.titleDraft = current.titleDraft;
        next.calendarEvent = current.calendarEvent;
    }
    next.userNotes = initialNotes;
    next.activeSession = std::move(folder);
    return next;
}

SessionFields SessionFields::scheduled(const SessionFields &current, std::optional<SessionCalendarEvent> event)
{
    SessionFields next = blank();
    // The title must be read before the event is moved away below.
    if (event)
        next.titleDraft = event->title;
    next.calendarEvent = std::move(event);
    next.autoStopOrigin = current.autoStopOrigin;
    return next;
}

// Started 600 s ago, with 30 s of earlier pauses and a pause running for 20 s: 600 - (30 + 20) =
// 550. During a pause both spans grow together, so the result stands still.
double SessionFields::recordedSeconds(const QDateTime &at) const
{
    if (!sessionStartedAt)
        return 0;
    const double pause = pausedAt ? pausedAt->msecsTo(at) / 1000.0 : 0.0;
    return sessionStartedAt->msecsTo(at) / 1000.0 - (totalPausedSeconds + pause);
}
