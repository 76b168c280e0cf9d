#pragma once

#include "MeetingDetection/MeetingDetectedBannerController.h"
#include "Overlay/OverlayWindowController.h"
#include "Platform/Desktop/HotKeyManager.h"
#include "QuickAccess/QuickAccessPanelController.h"
#include "States/ReferenceMeetingRecording.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>

class LiveReminderPanelController;
class MockMeetingDetections;
class MockDownloadProgress;
class ReferenceNotesStore;
class MockRecordingSurface;

// The quick-access card's session over the mock stores: typing while
// recording edits the recording's notes, a quick note goes to the notes
// store, and a recording stopped from the card is filed once its summary
// has arrived.
class ReferenceQuickAccessSession final : public QuickAccessSessionEnd, public QuickNoteSink
{
    Q_OBJECT

public:
    // `filedElsewhere` says whether another screen (the shown main window)
    // already files every summarised recording.
    ReferenceQuickAccessSession(MockRecordingSurface &recording, ReferenceNotesStore *notes,
                                std::function<bool()> filedElsewhere = {}, QObject *parent = nullptr);

    bool isOver() const override;
    bool finish() override;
    void setLiveNotes(const QString &text) override;
    void saveQuickNote(const QString &text) override;

private:
    QPointer<MockRecordingSurface> m_recording;
    QPointer<ReferenceNotesStore> m_notes;
    std::function<bool()> m_filedElsewhere;
};

// The reference build's floating windows over its mock state: the Alt+Space
// hot key that toggles the quick-access panel, the panel itself, the
// meeting-detected banner and, when asked for, the recording overlay. They
// are the application's controllers with the reference build's options: no
// usage events, a 440-wide banner that waits 60 seconds, recording gated on
// both models.
class ReferenceFloatingWindows : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The mock environment makes it")
    Q_PROPERTY(bool overlayEnabled READ overlayEnabled WRITE setOverlayEnabled NOTIFY overlayEnabledChanged)
    Q_PROPERTY(bool hotKeyRegistered READ hotKeyRegistered NOTIFY hotKeyChanged)
    // What the windows show, for hosts that show them in place (tests).
    Q_PROPERTY(QuickAccessViewModel *quickAccessCard READ quickAccessCard NOTIFY quickAccessChanged)
    Q_PROPERTY(bool quickAccessVisible READ quickAccessVisible NOTIFY quickAccessChanged)
    Q_PROPERTY(MeetingDetectedBannerViewState *bannerView READ bannerView CONSTANT)

public:
    static constexpr qreal bannerWidth = 440;
    static constexpr std::chrono::milliseconds bannerTimeout{60'000};

    struct Platform
    {
        // The global hot key; none: a manager that grabs nothing.
        std::function<std::unique_ptr<HotKeyManager>()> makeHotKey;
        // Real windows on the screen; without, each window is kept in place
        // unseen (tests).
        bool realWindows = false;
        // Brings the reference build's main window forward.
        std::function<void()> showMainWindow;
        // The scheduler of the banner's dismissal; none: the main thread's timers.
        DelayScheduler *scheduler = nullptr;
        // The screens, pointer and main screen's visible frame; none: the desktop's.
        std::function<QList<QuickAccessPanelController::Screen>()> screens;
        std::function<QPoint()> cursor;
        std::function<std::optional<QRectF>()> visibleFrame;
    };

    struct Stores
    {
        MockRecordingSurface &recording;
        ReferenceNotesStore &notes;
        MockDownloadProgress &downloads;
        MockMeetingDetections &detections;
        std::function<bool()> filedElsewhere;
    };

    ReferenceFloatingWindows(Platform platform, Stores stores, QObject *parent = nullptr);
    ~ReferenceFloatingWindows() override;

    HotKeyManager &hotKey() { return *m_hotKey; }
    QuickAccessPanelController &quickAccess() { return *m_quickAccess; }
    MeetingDetectedBannerController &banner() { return *m_banner; }
    OverlayWindowController &overlay() { return *m_overlay; }
    // The screen's top-right corner the banners and the recording pill share.
    CornerStack &topRightCorner() { return *m_topRightCorner; }
    ReferenceQuickAccessSession &quickAccessSession() { return *m_session; }

    // A floating panel for the exploration hub's live meeting reminder, on
    // these windows' screen, timers and motion setting.
    std::unique_ptr<LiveReminderPanelController> makeReminderPanel() const;

    // The hot key's press: the panel goes when it shows, else it comes.
    Q_INVOKABLE void toggleQuickAccess();
    QuickAccessViewModel *quickAccessCard() const { return m_quickAccess->viewModel(); }
    bool quickAccessVisible() const { return m_quickAccess->isVisible(); }
    MeetingDetectedBannerViewState *bannerView() const { return &m_banner->viewState(); }

    bool overlayEnabled() const { return m_overlayEnabled; }
    void setOverlayEnabled(bool enabled);
    bool hotKeyRegistered() const { return m_hotKey->isRegistered(); }

signals:
    void overlayEnabledChanged();
    void hotKeyChanged();
    void quickAccessChanged();

private:
    Platform m_platform;
    MockRecordingSurface &m_recording;
    std::unique_ptr<CornerStack> m_topRightCorner = std::make_unique<CornerStack>();
    std::unique_ptr<HotKeyManager> m_hotKey;
    std::unique_ptr<ReferenceQuickAccessSession> m_session;
    std::unique_ptr<QuickAccessPanelController> m_quickAccess;
    std::unique_ptr<ReferenceMeetingRecording> m_meetingRecording;
    std::unique_ptr<MeetingDetectedBannerController> m_banner;
    std::unique_ptr<OverlayWindowController> m_overlay;
    bool m_overlayEnabled = false;
};
