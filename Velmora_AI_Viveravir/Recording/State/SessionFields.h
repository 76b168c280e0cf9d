#pragma once

#include "NoteData/NoteSummary.h"
#include "NoteData/Session.h"
#include "NoteData/Transcript.h"
#include "Recording/State/RecordingPhases.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QUrl>
#include <QUuid>

#include <optional>

// The calendar event a scheduled note was prepared for.
struct SessionCalendarEvent
{
    QString id;
    QString title;
    QDateTime start;
    std::optional<QDateTime> end;
    std::optional<QUrl> meetingURL;
    friend bool operator==(const SessionCalendarEvent &, const SessionCalendarEvent &) = default;
};

// What one recording session shows and hands over, as one value: every
// start, prepare and dismiss replaces it whole with one of the values below,
// and the recording state publishes the fields that changed.
struct SessionFields
{
    QString transcript;
    QList<Segment> transcriptSegments;
    RecordingTranscriptionPhase transcriptionPhase;
    std::optional<NoteSummary> noteSummary;
    QString userNotes;
    QString titleDraft;
    std::optional<SessionCalendarEvent> calendarEvent;
    std::optional<QUuid> currentNoteId;
    RecordingSummarizationPhase summarizationPhase;
    std::optional<QDateTime> sessionStartedAt;
    std::optional<QDateTime> pausedAt;
    double totalPausedSeconds = 0;
    std::optional<RecordingAutoStopOrigin> autoStopOrigin;
    std::optional<Session> activeSession;

    // One per field that has a change signal, in the order above.
    enum class Field {
        transcript,
        transcriptSegments,
        transcriptionPhase,
        noteSummary,
        userNotes,
        titleDraft,
        currentNoteId,
        summarizationPhase,
        sessionStartedAt,
        pausedAt,
        totalPausedSeconds,
        autoStopOrigin,
        activeSession,
    };

    // Takes every value of `next`; returns the published fields that changed, in order.
    QList<Field> assign(const SessionFields &next);

    // Nothing: after a dismiss, and the ground of every value below.
    static SessionFields blank();
    // A start: a scheduled note keeps its title and event, the typed notes
    // come as given, and the session folder is the new one (none when it
    // could not be made).
    static SessionFields started(const SessionFields &current, bool fromScheduled, const QString &initialNotes,
                                 std::optional<Session> folder);
    // A note prepared before its recording: a calendar event's title and
    // event, or none for a blank note; the auto-stop origin stays.
    static SessionFields scheduled(const SessionFields &current, std::optional<SessionCalendarEvent> event);

    // One field of the calendar event, none without an event.
    template <typename T>
    std::optional<T> event(T SessionCalendarEvent::*field) const
    {
        return calendarEvent ? std::optional<T>((*calendarEvent).*field) : std::nullopt;
    }
    template <typename T>
    std::optional<T> event(std::optional<T> SessionCalendarEvent::*field) const
    {
        return calendarEvent ? (*calendarEvent).*field : std::nullopt;
    }

    // The seconds recorded up to `at`, pauses left out (a running one too).
    double recordedSeconds(const QDateTime &at) const;
};
