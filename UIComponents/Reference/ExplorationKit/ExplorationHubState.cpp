/*
 * Keeps the live reminder panel in step with a switch, a style and a meeting service. The setters
 * ignore an unchanged value, store a new one, act on the panel where needed and emit their signal
 * last, so listeners run after the panel has been told. Showing and dismissing do nothing until
 * there is a panel, which is either given at construction or made from the first non-null windows.
 */
#include "ExplorationKit/ExplorationHubState.h"

#include "MeetingDetection/BannerProvider.h"
#include "States/LiveReminderPanelController.h"
#include "States/ReferenceFloatingWindows.h"

ExplorationHubState::ExplorationHubState(QObject *parent) : QObject(parent) {}

ExplorationHubState::ExplorationHubState(std::unique_ptr<LiveReminderPanel> panel, QObject *parent)
    : QObject(parent), m_panel(std::move(panel))
{
}

// Dismisses while m_panel still exists; the member is destroyed only after this body has run.
ExplorationHubState::~ExplorationHubState() { dismiss(); }

void ExplorationHubState::setShowLiveReminder(bool show)
{
    if (show == m_show)
        return;
    // Stored before the panel is called, so that a close callback arriving during the dismissal
    // finds the switch already off and returns early.
    m_show = show;
    if (m_show)
        this->show();
    else
        dismiss();
    emit showLiveReminderChanged();
}

void ExplorationHubState::setLiveReminderStyle(LiveReminderStyle::Value style)
{
    if (style == m_style)
        return;
    m_style = style;
    if (m_show)
        show();
    emit liveReminderStyleChanged();
}

void ExplorationHubState::setLiveReminderProvider(UIComponents::MeetingProvider provider)
{
    if (provider == m_provider)
        return;
    m_provider = provider;
    if (m_show)
        show();
    emit liveReminderProviderChanged();
}

MeetingDetectedBannerViewState::Provider ExplorationHubState::liveReminderProviderMark() const
{
    return bannerProvider(m_provider);
}

// `none` leaves the current service in place and emits nothing; the three others go through
// setLiveReminderProvider, which drops a repeat.
void ExplorationHubState::setLiveReminderProviderMark(MeetingDetectedBannerViewState::Provider mark)
{
    using P = MeetingDetectedBannerViewState::Provider;
    switch (mark) {
    case P::googleMeet: setLiveReminderProvider(UIComponents::MeetingProvider::googleMeet); break;
    case P::zoom: setLiveReminderProvider(UIComponents::MeetingProvider::zoom); break;
    case P::teams: setLiveReminderProvider(UIComponents::MeetingProvider::teams); break;
    case P::none: break; // a calendar event's service is always one of the three
    }
}

ReferenceFloatingWindows *ExplorationHubState::windows() const { return m_windows; }

void ExplorationHubState::setWindows(ReferenceFloatingWindows *windows)
{
    if (windows == m_windows)
        return;
    m_windows = windows;
    // The panel is made once for the hub's life and never replaced.
    if (!m_panel && windows)
        m_panel = windows->makeReminderPanel();
    emit windowsChanged();
}

void ExplorationHubState::leave()
{
    // Turning the switch off takes the panel away.
    if (m_show)
        setShowLiveReminder(false);
    else
        dismiss();
}

void ExplorationHubState::show()
{
    if (!m_panel)
        return;
    // Guards the callback: should it run after the hub is gone, `self` is null and nothing
    // happens.
    QPointer<ExplorationHubState> self(this);
    m_panel->showReminder(m_style, m_provider, [self] {
        if (self)
            self->setShowLiveReminder(false);
    });
}

void ExplorationHubState::dismiss()
{
    if (m_panel)
        m_panel->dismissReminder();
}
