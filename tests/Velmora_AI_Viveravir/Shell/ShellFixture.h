#pragma once

#include "Design/DesignTimer.h"
#include "NoteData/NotesStore.h"
#include "NoteData/ParticipantsIndex.h"
#include "NoteData/ParticipantsStore.h"
#include "NoteData/UserNameStore.h"
#include "Placeholders/PlaceholderCalendarStore.h"
#include "Placeholders/PlaceholderControllers.h"
#include "Placeholders/PlaceholderRecordingState.h"
#include "Placeholders/PlaceholderShortcutStore.h"
#include "Foundation/UserDefaults.h"
#include "Shell/AppNotifier.h"
#include "Shell/MainViewModel.h"
#include "Foundation/MessageBus.h"
#include "Shell/NotificationSettingsState.h"
#include "Shell/UpdateNotificationState.h"
#include "support/TempDir.h"

#include <QDir>
#include <gtest/gtest.h>
#include <memory>

// The main view over real stores in a temporary folder, with the recording
// state, calendar, reminders and shortcuts as stand-ins and a clock that
// moves only when told to.
class ShellFixture : public TempDirTest
{
protected:
    struct Event
    {
        QString name;
        QVariantMap properties;
    };

    void SetUp() override
    {
        TempDirTest::SetUp();
        defaults = std::make_unique<UserDefaults>(tempFile("defaults.ini"));
        notes = std::make_unique<NotesStore>(NotesStore::Locations{tempPath(), tempFile("Trash")}, *defaults,
                                             [this] { return now; });
        userNames = std::make_unique<UserNameStore>(*defaults);
        index = std::make_unique<ParticipantsIndex>(tempFile("participants_index.json"), false, [this] { return now; });
        participants = std::make_unique<ParticipantsStore>(*userNames, *index, tempFile("participants.json"),
                                                           [this] { return now; });
        notificationSettings = std::make_unique<NotificationSettingsState>(*defaults);
        recording = std::make_unique<PlaceholderRecordingState>([this] { return now; });
        view = makeView();
    }

    std::unique_ptr<MainViewModel> makeView()
    {
        MainViewModel::Services s{*recording,
                                  *notes,
                                  *participants,
                                  *notificationSettings,
                                  reminders,
                                  calendar,
                                  updateNotice,
                                  shortcuts,
                                  bus,
                                  nullptr,
                                  nullptr,
                                  [this] { return transcriptionReady; },
                                  [this] { ++downloadResumes; },
                                  [this](const QString &name, const QVariantMap &p) { events.push_back({name, p}); },
                                  [this](const AppNotificationEvent &e) { posted.push_back(e); },
                                  [this](const QUuid &id) -> DataStatus {
                                      if (failDeletes)
                                          return DataError{DataError::Kind::Database, "The notes database is locked."};
                                      return notes->deleteNote(id);
                                  },
                                  [this] { return now; },
                                  &toastClock};
        return std::make_unique<MainViewModel>(std::move(s));
    }

    // A stored note saved `secondsAgo` before now.
    Sample::Note storeNote(const QString &title, double secondsAgo = 60, std::optional<QString> eventId = std::nullopt)
    {
        Sample::Note n;
        n.id = QUuid::createUuid();
        n.title = title;
        n.savedAt = now.addMSecs(qint64(-secondsAgo * 1000));
        n.time = NotesStore::timeLabel(n.savedAt, now);
        n.calendarEventId = eventId;
        notes->insertNoteAtTop(n);
        notes->persist(n, NotesStore::allContent);
        return n;
    }

    static CalendarLink::CalendarEvent timedEvent(const QString &id, const QDateTime &start, int minutes,
                                                  QList<CalendarLink::EventAttendee> attendees = {})
    {
        CalendarLink::CalendarEvent e;
        e.id = id;
        e.summary = "Event " + id;
        e.start.dateTime = start;
        e.end.dateTime = start.addSecs(minutes * 60);
        e.attendees = attendees;
        return e;
    }

    std::vector<Event> eventsNamed(const QString &name) const
    {
        std::vector<Event> out;
        for (const auto &e : events)
            if (e.name == name)
                out.push_back(e);
        return out;
    }

    QDateTime now = QDateTime(QDate(2026, 3, 10), QTime(15, 0), Qt::UTC);
    bool transcriptionReady = true;
    bool failDeletes = false;
    int downloadResumes = 0;
    std::vector<Event> events;
    std::vector<AppNotificationEvent> posted;

    std::unique_ptr<UserDefaults> defaults;
    std::unique_ptr<NotesStore> notes;
    std::unique_ptr<UserNameStore> userNames;
    std::unique_ptr<ParticipantsIndex> index;
    std::unique_ptr<ParticipantsStore> participants;
    std::unique_ptr<NotificationSettingsState> notificationSettings;
    std::unique_ptr<PlaceholderRecordingState> recording;
    PlaceholderCalendarStore calendar;
    PlaceholderMeetingReminderScheduler reminders;
    UpdateNotificationState updateNotice;
    PlaceholderShortcutStore shortcuts;
    MessageBus bus;
    ManualClock toastClock;
    std::unique_ptr<MainViewModel> view;
};
