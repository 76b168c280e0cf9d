#pragma once

#include "NoteData/CalendarLink.h"

#include <QDateTime>
#include <QObject>
#include <QStringList>
#include <functional>

// Stand-ins for the controllers that later parts of the application bring
// (meeting reminders and detection, the overlay, dictation, quick access and
// the global hot key). Each keeps what the shell hands it and counts the
// calls, so the start-up wiring can be checked without them.

class PlaceholderMeetingReminderScheduler : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    void reschedule(const QList<CalendarLink::CalendarEvent> &events, const QDateTime &now)
    {
        ++rescheduleCount;
        lastEvents = events;
        lastNow = now;
    }
    QObject *bannerController = nullptr;
    int rescheduleCount = 0;
    QList<CalendarLink::CalendarEvent> lastEvents;
    QDateTime lastNow;
};

// Meeting detection, its banner, the automatic stop and the recording
// overlay: the shell only attaches them.
class PlaceholderMeetingDetection : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    QStringList steps; // "overlay.attach", "banner.collaborators", "detector.start", "autoStop.observe", ...
    std::function<bool()> isDictationActive;
    // Re-checks of the frontmost application (after a recording ends).
    int checkNowCount = 0;
};

class PlaceholderDictationController : public QObject
{
    Q_OBJECT
public:
    enum class Phase { idle, listening, cleaning, done, error };
    using QObject::QObject;
    void enable() { ++enableCount; enabled = true; }
    void disable() { ++disableCount; enabled = false; }
    Phase phase = Phase::idle;
    QString modelFolder;
    bool enabled = false;
    int enableCount = 0;
    int disableCount = 0;
};

class PlaceholderQuickAccess : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    void show() { visible = true; events << QStringLiteral("show"); }
    void dismiss(const QString &reason) { visible = false; events << QStringLiteral("dismiss:") + reason; }
    bool attached = false;
    bool visible = false;
    QStringList events;
};

class PlaceholderHotKeyManager : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    // A second registration while one is held does nothing.
    void registerHotKey()
    {
        if (registered)
            return;
        registered = true;
        ++registrations;
    }
    void unregisterHotKey() { registered = false; }
    std::function<void()> onHotKey;
    bool registered = false;
    int registrations = 0;
};
