#pragma once

#include "NoteData/DataResult.h"
#include "NoteData/Note.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QUuid>
#include <functional>
#include <optional>

class AppNotificationEvent;
class CalendarEvents;
class NotesStore;
class NotificationSettingsState;
class ParticipantsStore;
class RecordingState;
struct NoteSummary;
struct Segment;
struct Session;
struct Transcript;

// Turns a finished recording into a stored note: the five host callbacks of
// the recording state (participants text, note count, summary ready, the
// processing note, transcript ready). The application binds it once at
// start, so a recording started from anywhere, with or without a window on
// screen, ends as a note in the store and on disk.
class NoteHandoff : public QObject
{
    Q_OBJECT

public:
    struct Services
    {
        RecordingState &recording;
        NotesStore &notes;
        ParticipantsStore &participants;
        CalendarEvents &calendar;
        NotificationSettingsState &notificationSettings;
        std::function<void(const AppNotificationEvent &)> postNotification;
        std::function<QDateTime()> clock;
    };

    explicit NoteHandoff(Services services, QObject *parent = nullptr);

    // Installs the callbacks, this object as their host.
    void bind();

    QUuid makeProcessingNote();
    void storeTranscript(const QUuid &id, const QList<Segment> &segments);
    void applySummaryToNote(const QUuid &id, const NoteSummary &summary, const QString &title);
    QString participantsBlock(const std::optional<QUuid> &id) const;

    // Session folders a crash left with audio and no note go to the
    // recording state to be transcribed again; each comes back here as a
    // recovered note. Once per run: later calls do nothing.
    void recoverUnfinishedSessions();
    // The note of a recovered recording: titled and tagged as recovered,
    // dated at the session's start, with the transcript's lines.
    bool storeRecovered(const Session &session, const Transcript &transcript);
    static const QString recoveredTitle;
    static const QString recoveredTag;

signals:
    // A finished recording's note went into the store.
    void noteSaved(const QUuid &id);
    // A save of a finished recording's note (the note, its transcript or its
    // summary) did not reach the database or note.json; the note stays in
    // the list and the next save of it carries it all again.
    void saveFailed(const QUuid &id, const QString &reason);

private:
    QDateTime now() const;
    // Logs and announces a failed save; after a later save went through, the
    // note's first save is tried again when it had failed.
    bool saved(const QUuid &id, const DataStatus &status, const QString &what);
    void retryUnsaved(const QUuid &id);

    Services m_s;
    bool m_recoveryAsked = false;
    // The whole note of each finished recording whose first save failed: the
    // list holds it lite, without the user's notes.
    QHash<QUuid, Sample::Note> m_unsaved;
};
