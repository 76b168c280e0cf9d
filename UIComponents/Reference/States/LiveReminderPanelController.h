#pragma once

#include "CalendarCore/CalendarModel.h"
#include "MeetingDetection/BannerPanel.h"
#include "States/LiveMeetingReminderBannerModel.h"

#include <QDateTime>
#include <QObject>
#include <QRectF>
#include <functional>
#include <memory>
#include <optional>

// Where the hub floats its live meeting reminder: at most one banner at a
// time, shown until it is dismissed or closes itself.
class LiveReminderPanel
{
public:
    virtual ~LiveReminderPanel() = default;
    // Replaces any banner on screen; `onClose` runs after the panel has gone
    // when the banner closes itself.
    virtual void showReminder(LiveReminderStyle::Value style, UIComponents::MeetingProvider provider,
                              std::function<void()> onClose) = 0;
    // At once; nothing when no banner shows.
    virtual void dismissReminder() = 0;
};

class ShownReminder;

// The live reminder in a floating panel of its own at the top right of the
// main screen: the banner with room for its shadow on every side, sliding in
// from the screen's edge (fading in under reduced motion). Each banner shown
// is tagged, so a close that comes late from one already replaced (its main
// action closes 1.4 s after the press) is ignored rather than taking the
// new one away.
class LiveReminderPanelController final : public LiveReminderPanel
{
public:
    static constexpr qreal bannerWidth = 400;
    static constexpr qreal bannerHeight = 64;
    static constexpr qreal shadowInset = 40;
    // Between the banner and the top and right edges of the visible frame.
    static constexpr qreal screenMargin = 20;

    struct Dependencies
    {
        // The window a banner is shown in; none: kept in place unseen.
        std::function<std::unique_ptr<BannerPanel>(LiveMeetingReminderBannerModel &)> makePanel;
        // The main screen's visible frame (bottom-left origin); none: the desktop's.
        std::function<std::optional<QRectF>()> visibleFrame;
        // The banners' countdowns; the main thread's timers and clock when none.
        DelayScheduler *scheduler = nullptr;
        std::function<QDateTime()> now;
    };

    explicit LiveReminderPanelController(Dependencies deps);
    ~LiveReminderPanelController() override;

    // The panel's frame (bottom-left origin) from the visible frame; the zero
    // rectangle without a screen.
    static QRectF panelFrame(const std::optional<QRectF> &visibleFrame);

    void showReminder(LiveReminderStyle::Value style, UIComponents::MeetingProvider provider,
                      std::function<void()> onClose) override;
    void dismissReminder() override;

    bool isShowing() const;
    // The banner on screen, none without one.
    LiveMeetingReminderBannerModel *banner() const;

private:
    Dependencies m_deps;
    std::unique_ptr<ShownReminder> m_shown;
    // Replaced banners wait here for the event loop: one of them may be
    // delivering the click that replaced it.
    QObject m_retired;
    quint64 m_lastTag = 0;
};
