#pragma once

#include "CalendarCore/CalendarModel.h"
#include "MeetingDetection/MeetingDetectedBannerViewState.h"
#include "States/LiveMeetingReminderBannerModel.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>
#include <memory>

class LiveReminderPanel;
class ReferenceFloatingWindows;
Q_MOC_INCLUDE("States/ReferenceFloatingWindows.h")

// What one placed exploration hub remembers: whether the live meeting
// reminder is up, in which style and for which meeting service, and the
// panel that shows it. Changes are acted on as they come (the initial values
// ask for nothing): the switch shows and hides the panel, a new style or
// service while it is up shows it again, and a banner that closes itself
// turns the switch off.
class ExplorationHubState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool showLiveReminder READ showLiveReminder WRITE setShowLiveReminder NOTIFY showLiveReminderChanged)
    Q_PROPERTY(LiveReminderStyle::Value liveReminderStyle READ liveReminderStyle WRITE setLiveReminderStyle NOTIFY
                   liveReminderStyleChanged)
    // The calendar's meeting service as the banners' provider mark; `none` is never taken.
    Q_PROPERTY(MeetingDetectedBannerViewState::Provider liveReminderProvider READ liveReminderProviderMark WRITE
                   setLiveReminderProviderMark NOTIFY liveReminderProviderChanged)
    // Where the panel comes from, once: the reference build's floating windows.
    Q_PROPERTY(ReferenceFloatingWindows *windows READ windows WRITE setWindows NOTIFY windowsChanged)

public:
    explicit ExplorationHubState(QObject *parent = nullptr);
    explicit ExplorationHubState(std::unique_ptr<LiveReminderPanel> panel, QObject *parent = nullptr);
    ~ExplorationHubState() override;

    bool showLiveReminder() const { return m_show; }
    void setShowLiveReminder(bool show);
    LiveReminderStyle::Value liveReminderStyle() const { return m_style; }
    void setLiveReminderStyle(LiveReminderStyle::Value style);
    UIComponents::MeetingProvider liveReminderProvider() const { return m_provider; }
    void setLiveReminderProvider(UIComponents::MeetingProvider provider);
    MeetingDetectedBannerViewState::Provider liveReminderProviderMark() const;
    void setLiveReminderProviderMark(MeetingDetectedBannerViewState::Provider mark);

    ReferenceFloatingWindows *windows() const;
    void setWindows(ReferenceFloatingWindows *windows);

    // The hub left the screen: the panel goes and the switch reads off.
    Q_INVOKABLE void leave();

signals:
    void showLiveReminderChanged();
    void liveReminderStyleChanged();
    void liveReminderProviderChanged();
    void windowsChanged();

private:
    void show();
    void dismiss();

    std::unique_ptr<LiveReminderPanel> m_panel;
    QPointer<ReferenceFloatingWindows> m_windows;
    bool m_show = false;
    LiveReminderStyle::Value m_style = LiveReminderStyle::Value::outlinedMeet;
    UIComponents::MeetingProvider m_provider = UIComponents::MeetingProvider::googleMeet;
};
