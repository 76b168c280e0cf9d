#include "States/ReferenceFloatingWindows.h"

#include "Foundation/AppLog.h"
#include "MeetingDetection/BannerPanel.h"
#include "Mocks/InPlaceWindows.h"
#include "Platform/DesktopSettings.h"
#include "States/LiveReminderPanelController.h"
#include "States/ReferenceMainViewModel.h"
#include "Mocks/MockMeetingDetections.h"
#include "Mocks/MockDownloadProgress.h"
#include "States/ReferenceNotesStore.h"
#include "Mocks/MockRecordingSurface.h"

// ---- The card's session ----

ReferenceQuickAccessSession::ReferenceQuickAccessSession(MockRecordingSurface &recording,
                                                         ReferenceNotesStore *notes,
                                                         std::function<bool()> filedElsewhere, QObject *parent)
    : QuickAccessSessionEnd(parent), m_recording(&recording), m_notes(notes),
      m_filedElsewhere(std::move(filedElsewhere))
{
    // On the next turn, as a subscription on the main run loop delivers it:
    // the main window files the summary first, with the session still whole.
    connect(&recording, &MockRecordingSurface::noteSummaryChanged, this, &QuickAccessSessionEnd::changed,
            Qt::QueuedConnection);
}

// The summary's presence decides, not the recording's status: a stopped recording still being
// summarised is not over yet. A destroyed recording also gives false.
bool ReferenceQuickAccessSession::isOver() const
{
    return m_recording && m_recording->noteSummary().has_value();
}

// Returns true once the session has been dismissed and false when nothing was done. Call it only
// while isOver() holds, since the filing branch dereferences the summary.
bool ReferenceQuickAccessSession::finish()
{
    if (!m_recording)
        return false;
    // The shown main window has filed this summary already: a second note
    // of the same meeting would only be a copy.
    if (!(m_filedElsewhere && m_filedElsewhere())) {
        if (!m_notes) {
            AppLog::log(AppLog::Category::recording,
                        QStringLiteral("quick-access recording not filed: no notes store; the session is kept"),
                        AppLog::Level::Error);
            return false;
        }
        // Without a pending folder, noteFromSummary() falls back to the recording's scheduled
        // folder, which is why the folder is cleared afterwards as well.
        ReferenceSample::Note note =
            ReferenceMainViewModel::noteFromSummary(*m_recording->noteSummary(), *m_recording, std::nullopt);
        // A quick note is filed in no folder and points at no session folder.
        note.folderId.reset();
        note.sessionDirectory.reset();
        m_notes->insertNote(note, 0);
    }
    // Dismissed last, because the note is built from the summary, typed notes and transcript the
    // session holds.
    m_recording->dismissSession();
    return true;
}

void ReferenceQuickAccessSession::setLiveNotes(const QString &text)
{
    if (m_recording)
        m_recording->setUserNotes(text);
}

void ReferenceQuickAccessSession::saveQuickNote(const QString &text)
{
    if (m_notes)
        m_notes->addQuickNote(text);
}

// ---- The windows ----

ReferenceFloatingWindows::ReferenceFloatingWindows(Platform platform, Stores stores, QObject *parent)
    : QObject(parent), m_platform(std::move(platform)), m_recording(stores.recording)
{
    // Whether the factory is missing or returns null, a NullHotKeyManager steps in, so m_hotKey is
    // never null and hotKey() can dereference it.
    m_hotKey = m_platform.makeHotKey ? m_platform.makeHotKey() : nullptr;
    if (!m_hotKey)
        m_hotKey = std::make_unique<NullHotKeyManager>();
    connect(m_hotKey.get(), &HotKeyManager::registrationChanged, this, &ReferenceFloatingWindows::hotKeyChanged);
    QPointer<ReferenceFloatingWindows> self(this);
    // The guarded pointer turns a press delivered after this object's destruction into a no-op.
    m_hotKey->setHandler([self] {
        if (self)
            self->toggleQuickAccess();
    });

    // Declared before m_quickAccess, so the session outlives the controller that is given a raw
    // pointer to it.
    m_session = std::make_unique<ReferenceQuickAccessSession>(stores.recording, &stores.notes,
                                                              std::move(stores.filedElsewhere));
    QuickAccessPanelController::Dependencies quick;
    quick.showMainWindow = m_platform.showMainWindow;
    quick.cursor = m_platform.cursor;
    quick.screens = m_platform.screens;
    // Set only for in-place hosting; with real windows the factory stays empty.
    if (!m_platform.realWindows)
        quick.makeWindow = [](QuickAccessViewModel &) { return std::make_unique<InPlaceQuickAccessWindow>(); };
    quick.surface = &stores.recording;
    // One session object fills two roles: it takes the typed text here and reports the recording's
    // end as sessionEnd below.
    quick.quickNotes = m_session.get();
    quick.progress = &stores.downloads;
    quick.sessionEnd = m_session.get();
    quick.viewOptions.waitsForAllModels = true;
    m_quickAccess = std::make_unique<QuickAccessPanelController>(std::move(quick));
    m_quickAccess->attach();

    m_meetingRecording = std::make_unique<ReferenceMeetingRecording>(stores.recording);
    const bool real = m_platform.realWindows;
    // The stack exists already, through its member initializer, and as it is declared before the
    // controllers it is destroyed after them. The factories can therefore hold it as a raw
    // pointer.
    CornerStack *corner = m_topRightCorner.get();
    MeetingDetectedBannerController::Dependencies banner;
    // Both values are captured by copy because the factory can run after this constructor has
    // returned and its locals are gone.
    banner.makePanel = [real, corner](MeetingDetectedBannerViewState &view) -> std::unique_ptr<BannerPanel> {
        if (!real)
            return std::make_unique<InPlaceBannerPanel>();
        return std::make_unique<QuickBannerPanel>(
            QUrl(QStringLiteral("qrc:/Velmora/MeetingDetection/MeetingDetectedBanner.qml")), &view,
            [] { return DesktopSettings::shared().reduceMotion(); }, corner);
    };
    banner.activateMainWindow = m_platform.showMainWindow;
    banner.scheduler = m_platform.scheduler;
    banner.visibleFrame = m_platform.visibleFrame ? m_platform.visibleFrame : &mainScreenVisibleFrame;
    banner.bannerWidth = bannerWidth;
    banner.autoDismiss = bannerTimeout;
    m_banner = std::make_unique<MeetingDetectedBannerController>(std::move(banner));
    m_banner->attach(&stores.detections, m_meetingRecording.get());

    OverlayWindowController::Dependencies overlay;
    overlay.corner = corner;
    if (!real)
        overlay.makeWindow = [](const QRect &frame, RecordingOverlayModel &, std::function<void()>) {
            return std::unique_ptr<OverlayWindow>(std::make_unique<InPlaceOverlayWindow>(frame));
        };
    // Not attached here: m_overlayEnabled starts false, and setOverlayEnabled(true) does the
    // attaching.
    m_overlay = std::make_unique<OverlayWindowController>(std::move(overlay));
}

ReferenceFloatingWindows::~ReferenceFloatingWindows()
{
    // The windows' views bind to their controllers' models: they go first.
    m_overlay.reset();
    m_banner.reset();
    m_quickAccess.reset();
}

// Show and dismiss both end in the same signal, since it announces the card as well as its
// visibility.
void ReferenceFloatingWindows::toggleQuickAccess()
{
    if (m_quickAccess->isVisible())
        m_quickAccess->dismiss(QStringLiteral("hotkey"));
    else
        m_quickAccess->show();
    emit quickAccessChanged();
}

// Attaching a null surface is how the overlay is switched off; the cast gives the null the pointer
// type attach() is called with. Setting the present value again neither attaches nor signals.
void ReferenceFloatingWindows::setOverlayEnabled(bool enabled)
{
    if (enabled == m_overlayEnabled)
        return;
    m_overlayEnabled = enabled;
    // Attached, the pill follows the recording from its present status on.
    if (enabled)
        m_overlay->attach(static_cast<RecordingSurface *>(&m_recording));
    else
        m_overlay->attach(static_cast<RecordingSurface *>(nullptr));
    emit overlayEnabledChanged();
}

// The caller owns the returned controller but must not keep it longer than this object, because
// the panel factory holds a raw pointer to the shared corner stack. The factory is set only for
// real windows, while the frame function and scheduler are passed on as they were given, empty or
// null included.
std::unique_ptr<LiveReminderPanelController> ReferenceFloatingWindows::makeReminderPanel() const
{
    LiveReminderPanelController::Dependencies deps;
    if (m_platform.realWindows)
        deps.makePanel = [corner = m_topRightCorner.get()](LiveMeetingReminderBannerModel &banner)
            -> std::unique_ptr<BannerPanel> {
            return std::make_unique<QuickBannerPanel>(
                QUrl(QStringLiteral("qrc:/Velmora/Reference/AskAIWindows/LiveReminderPanelView.qml")), &banner,
                [] { return DesktopSettings::shared().reduceMotion(); }, corner);
        };
    deps.visibleFrame = m_platform.visibleFrame;
    deps.scheduler = m_platform.scheduler;
    return std::make_unique<LiveReminderPanelController>(std::move(deps));
}
