#pragma once

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QUuid>
#include <functional>
#include <optional>

class AppNotificationEvent;
class CalendarStore;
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
        CalendarStore &calendar;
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

private:
    QDateTime now() const;

    Services m_s;
    bool m_recoveryAsked = false;
};
