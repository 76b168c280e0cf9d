#pragma once

#include "Calendar/CalendarEvents.h"
#include "Dictation/DictationController.h"
#include "MeetingDetection/MeetingDetectionState.h"
#include "MeetingDetection/MeetingDetectorHost.h"
#include "MeetingDetection/MeetingReminderScheduler.h"
#include "Platform/Desktop/HotKeyManager.h"
#include "QuickAccess/QuickAccessWindowController.h"
#include "Onboarding/PermissionsManager.h"

#include <QStringList>
#include <functional>
#include <memory>

// What the shell asked of the collaborators that are still to come, in one
// list shared by the spies, so that tests can check the order too.
struct ShellLog
{
    // Appended to in call order. Spies hold a plain pointer to the log, so it must outlive them.
    QStringList steps;
};

// A calendar with the events a test gives it; an equal list announces nothing.
class SpyCalendarStore final : public CalendarEvents
{
public:
    QList<CalendarLink::CalendarEvent> events() const override { return m_events; }
    // An event without a URL set for its id gets an empty QUrl.
    QUrl meetingURL(const CalendarLink::CalendarEvent &event) const override { return m_urls.value(event.id); }
    void setAccountHooks(ProviderFactory providerFactory, AnalyticsSink analytics) override
    {
        this->providerFactory = std::move(providerFactory);
        this->analytics = std::move(analytics);
    }

    void setEvents(const QList<CalendarLink::CalendarEvent> &events)
    {
        // Compared before the old list is overwritten. The new list is stored even when it counts
        // as equal, and the signal comes last so that a slot calling events() sees the new list.
        const bool same = summaries(events) == summaries(m_events);
        m_events = events;
        if (!same)
            emit eventsChanged();
    }
    void setMeetingURL(const QString &eventId, const QUrl &url) { m_urls.insert(eventId, url); }

    ProviderFactory providerFactory;
    AnalyticsSink analytics;

private:
    // Decides what counts as a change: id, title, start, end and number of attendees, in list
    // order. A 30-minute event "a" with two attendees gives "a|Event
    // a|2026-03-10T14:30:00Z|2026-03-10T15:00:00Z|2". Swapping one attendee for another keeps the
    // 2 and so announces nothing.
    static QStringList summaries(const QList<CalendarLink::CalendarEvent> &events)
    {
        QStringList out;
        for (const auto &e : events)
            out << e.id + u'|' + e.summary + u'|' + (e.start.dateTime ? e.start.dateTime->toString(Qt::ISODate) : QString())
                       + u'|' + (e.end.dateTime ? e.end.dateTime->toString(Qt::ISODate) : QString())
                       + u'|' + QString::number(e.attendees.size());
        return out;
    }
    QList<CalendarLink::CalendarEvent> m_events;
    QHash<QString, QUrl> m_urls;
};

class SpyMeetingReminderScheduler final : public MeetingReminderScheduler
{
public:
    // The log is optional here, hence the null check before writing; the detection and hot key
    // spies need a real one.
    explicit SpyMeetingReminderScheduler(ShellLog *log = nullptr) : m_log(log) {}
    void setBannerController(QObject *banner) override
    {
        bannerController = banner;
        if (m_log)
            m_log->steps << QStringLiteral("reminders.banner");
    }
    void reschedule(const QList<CalendarLink::CalendarEvent> &events, const QDateTime &now) override
    {
        // Not written to the shared log: only the count and the latest arguments are kept, each
        // call replacing the previous ones.
        ++rescheduleCount;
        lastEvents = events;
        lastNow = now;
    }
    QObject *bannerController = nullptr;
    int rescheduleCount = 0;
    QList<CalendarLink::CalendarEvent> lastEvents;
    QDateTime lastNow;

private:
    ShellLog *m_log;
};

class SpyMeetingDetectionState final : public MeetingDetectorHost
{
public:
    explicit SpyMeetingDetectionState(ShellLog *log) : m_log(log) {}
    void start() override { m_log->steps << QStringLiteral("detection.start"); }
    void checkNow() override { ++checkNowCount; }
    void setDictationActive(std::function<bool()> active) override { isDictationActive = std::move(active); }
    // The spy offers itself as the banner object, which gives tests a known pointer to compare
    // with what the reminders received.
    QObject *bannerController() override { return this; }
    // Null until a test fills state; the spy keeps ownership.
    MeetingDetectionState *detectionState() override { return state.get(); }
    std::function<bool()> isDictationActive;
    int checkNowCount = 0;
    // A real detection record when the test gives one; none otherwise.
    std::unique_ptr<MeetingDetectionState> state;

private:
    ShellLog *m_log;
};

// Enabling does not start listening: that flag changes only when a test sets it.
class SpyDictationController final : public DictationController
{
public:
    void setModelFolder(const QString &folder) override { modelFolder = folder; }
    void enable() override { enabled = true; }
    void disable() override { enabled = false; }
    bool isListening() const override { return listening; }
    QString modelFolder;
    bool enabled = false;
    bool listening = false;
};

class SpyQuickAccess final : public QuickAccessWindowController
{
public:
    void attach() override { attached = true; }
    bool isVisible() const override { return visible; }
    void show() override
    {
        visible = true;
        events << QStringLiteral("show");
    }
    // The reason is kept in the entry, as in "dismiss:" followed by the text. Repeated calls are
    // all listed, even when the window is already hidden.
    void dismiss(const QString &reason) override
    {
        visible = false;
        events << QStringLiteral("dismiss:") + reason;
    }
    bool attached = false;
    bool visible = false;
    QStringList events;
};

class SpyHotKeyManager final : public HotKeyManager
{
public:
    explicit SpyHotKeyManager(ShellLog *log) : m_log(log) {}
    void registerHotKey() override
    {
        // A repeated registration is neither counted nor logged. Register, register, unregister,
        // register gives registrations == 2 and two log steps, since unregistering leaves no step.
        if (registered)
            return;
        registered = true;
        ++registrations;
        m_log->steps << QStringLiteral("hotKey.register");
    }
    void unregisterHotKey() override { registered = false; }
    // Kept so that a test can call onHotKey() in place of a key press.
    void setHandler(std::function<void()> handler) override { onHotKey = std::move(handler); }
    std::function<void()> onHotKey;
    bool registered = false;
    int registrations = 0;

private:
    ShellLog *m_log;
};

class SpyPermissionsManager final : public PermissionsManager
{
public:
    bool canRecord() const override { return m_canRecord; }
    void setCanRecord(bool value)
    {
        // Permission starts as granted, so setting true first emits nothing. On a real change the
        // value is stored before the signal, and slots read the new state.
        if (m_canRecord == value)
            return;
        m_canRecord = value;
        emit canRecordChanged();
    }

private:
    bool m_canRecord = true;
};
