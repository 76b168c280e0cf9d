/*
 * Builds a fresh set of stores, recording state, hand-off and view model for each test. The
 * hand-off and the view share the same stores and spies, so a recording finished through the rig
 * can be followed into the notes and on to the view. Analytics events and notifications are
 * collected in vectors instead of leaving the process. The callbacks point back into the fixture,
 * so its switches can be flipped in the middle of a test.
 */
#pragma once

#include "Design/DesignTimer.h"
#include "Shortcuts/KeyboardShortcutStore.h"
#include "NoteData/NotesStore.h"
#include "NoteData/ParticipantsIndex.h"
#include "NoteData/ParticipantsStore.h"
#include "NoteData/UserNameStore.h"
#include "Foundation/UserDefaults.h"
#include "RecordingRig.h"
#include "Shell/AppNotifier.h"
#include "Shell/MainViewModel.h"
#include "Foundation/MessageBus.h"
#include "Shell/NoteHandoff.h"
#include "Notifications/NotificationSettingsState.h"
#include "Updates/UpdateNotificationState.h"
#include "ShellSpies.h"
#include "support/TempDir.h"

#include <QDir>
#include <gtest/gtest.h>
#include <memory>

// The main view and the recording hand-off over real stores in a temporary
// folder and the real recording state on fake capture, with the calendar
// and reminders as spies. Time is the recording rig's clock: it moves only
// when told to.
class ShellFixture : public TempDirTest
{
protected:
    // One analytics call made by the view model, kept in the order it was sent.
    struct Event
    {
        QString name;
        QVariantMap properties;
    };

    // The order follows the dependencies: each object takes references to those built before it,
    // so a line moved up would dereference an empty pointer.
    void SetUp() override
    {
        TempDirTest::SetUp();
        // The rig comes first because now() reads its clock, and the stores below are given now()
        // as their time source.
        rig = std::make_unique<RecordingRig>(tempPath());
        recording = rig->make();
        defaults = std::make_unique<UserDefaults>(tempFile(QStringLiteral("defaults.ini")));
        notes = std::make_unique<NotesStore>(NotesStore::Locations{tempPath(), tempFile(QStringLiteral("Trash"))}, *defaults,
                                             [this] { return now(); });
        userNames = std::make_unique<UserNameStore>(*defaults);
        index = std::make_unique<ParticipantsIndex>(tempFile(QStringLiteral("participants_index.json")), false, [this] { return now(); });
        participants = std::make_unique<ParticipantsStore>(*userNames, *index, tempFile(QStringLiteral("participants.json")),
                                                           [this] { return now(); });
        notificationSettings = std::make_unique<NotificationSettingsState>(*defaults);
        handoff = std::make_unique<NoteHandoff>(NoteHandoff::Services{
            *recording, *notes, *participants, calendar, *notificationSettings,
            [this](const AppNotificationEvent &e) { posted.push_back(e); }, [this] { return now(); }});
        // Bound before the view is made, so the view model starts on a hand-off that is already
        // connected.
        handoff->bind();
        view = makeView();
    }

    // Returns a separate view model over the same stores and spies, leaving the fixture's own in
    // place. It needs everything SetUp() builds before it, the hand-off included, and must not
    // outlive the fixture.
    std::unique_ptr<MainViewModel> makeView()
    {
        MainViewModel::Services s{*recording,
                                  *handoff,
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
                                      // The failure is returned before the store is touched, so
                                      // the note is still there afterwards, as with a real failed
                                      // delete.
                                      if (failDeletes)
                                          return DataError{DataError::Kind::Database, QStringLiteral("The notes database is locked.")};
                                      return notes->deleteNote(id);
                                  },
                                  [this] { return now(); },
                                  &toastClock};
        return std::make_unique<MainViewModel>(std::move(s));
    }

    QDateTime now() const { return rig->clock.now(); }
    // Moves the time without running what is due.
    void passSeconds(int seconds) { rig->clock.setNow(rig->clock.now().addSecs(seconds)); }

    // Waits for the models and passes the start delay. An ASSERT failing inside the rig ends only
    // that helper, not the calling test's body.
    void record() { rig->record(*recording); }
    void stop() { rig->stop(*recording); }

    // A stored note saved `secondsAgo` before now.
    Sample::Note storeNote(const QString &title, double secondsAgo = 60, std::optional<QString> eventId = std::nullopt)
    {
        Sample::Note n;
        n.id = QUuid::createUuid();
        n.title = title;
        // Converted to milliseconds so that fractions count: 60 goes back 60000 ms and 0.5 goes
        // back 500 ms. A negative value would put the note in the future.
        n.savedAt = now().addMSecs(qint64(-secondsAgo * 1000));
        // The label is worked out against the present moment and stored as text, so moving the
        // clock later does not change it in this copy.
        n.time = NotesStore::timeLabel(n.savedAt, now());
        n.calendarEventId = eventId;
        notes->insertNoteAtTop(n);
        // No folder: the database has it, the note.json half reports the missing folder.
        (void)notes->persist(n, NotesStore::allContent);
        return n;
    }

    CalendarLink::CalendarEvent timedEvent(const QString &id, const QDateTime &start, int minutes,
                                           QList<CalendarLink::EventAttendee> attendees = {}) const
    {
        // The id also forms the title, so "a" becomes "Event a". With 30 minutes the end is 1800
        // seconds after the start.
        CalendarLink::CalendarEvent e;
        e.id = id;
        e.summary = QStringLiteral("Event ") + id;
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

    // Read through a lambda at each call, so a test may change it after the view exists.
    bool transcriptionReady = true;
    bool failDeletes = false;
    int downloadResumes = 0;
    std::vector<Event> events;
    // Filled by both the hand-off and the view model, so an entry alone does not say which of them
    // posted it.
    std::vector<AppNotificationEvent> posted;

    // Members are destroyed in reverse order of declaration: the view goes first, then the
    // hand-off, then the spies and stores, and the recording state before the rig whose fakes it
    // uses. Keep each user declared after what it refers to.
    std::unique_ptr<RecordingRig> rig;
    std::unique_ptr<RecordingState> recording;
    std::unique_ptr<UserDefaults> defaults;
    std::unique_ptr<NotesStore> notes;
    std::unique_ptr<UserNameStore> userNames;
    std::unique_ptr<ParticipantsIndex> index;
    std::unique_ptr<ParticipantsStore> participants;
    std::unique_ptr<NotificationSettingsState> notificationSettings;
    SpyCalendarStore calendar;
    SpyMeetingReminderScheduler reminders;
    UpdateNotificationState updateNotice;
    KeyboardShortcutStore shortcuts;
    MessageBus bus;
    // Separate from the rig's clock: passSeconds() leaves it alone, so a test of toast timing has
    // to move this one.
    ManualClock toastClock;
    std::unique_ptr<NoteHandoff> handoff;
    std::unique_ptr<MainViewModel> view;
};
