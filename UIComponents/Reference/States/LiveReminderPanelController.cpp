/*
 * Keeps one banner model and its panel together as a pair, and replaces the pair whole on each
 * showReminder(). A banner's closeRequested comes back through a tagged connection, which
 * dismisses the pair and then tells the caller. Dismissed pairs are handed to m_retired and
 * deleted from the event loop, because the dismissal may be running inside a signal of the banner
 * being dismissed.
 */
#include "States/LiveReminderPanelController.h"

#include "MeetingDetection/BannerProvider.h"
#include "Mocks/InPlaceWindows.h"
#include "Platform/Desktop/ScreenGeometry.h"

// One banner on screen and the window it is in; the window goes first, as
// its view binds to the banner.
class ShownReminder : public QObject
{
public:
    ~ShownReminder() override
    {
        panel.reset();
        banner.reset();
    }
    quint64 tag = 0;
    std::unique_ptr<LiveMeetingReminderBannerModel> banner;
    std::unique_ptr<BannerPanel> panel;
};

LiveReminderPanelController::LiveReminderPanelController(Dependencies deps) : m_deps(std::move(deps))
{
    // Filled in once here so that showReminder() can call it unchecked; calling an empty
    // std::function throws.
    if (!m_deps.visibleFrame)
        m_deps.visibleFrame = &mainScreenVisibleFrame;
}

LiveReminderPanelController::~LiveReminderPanelController()
{
    // Nothing outlives the hub that owns this: the panel goes with it.
    if (m_shown)
        m_shown->panel->orderOut();
    m_shown.reset();
}

QRectF LiveReminderPanelController::panelFrame(const std::optional<QRectF> &visibleFrame)
{
    return ScreenGeometry::topRightPanel(visibleFrame.value_or(QRectF()), bannerWidth, bannerHeight, screenMargin,
                                         shadowInset);
}

void LiveReminderPanelController::showReminder(LiveReminderStyle::Value style, UIComponents::MeetingProvider provider,
                                               std::function<void()> onClose)
{
    // Replacing a banner this way does not run its onClose; that runs only when the banner itself
    // asks to close.
    dismissReminder();

    auto shown = std::make_unique<ShownReminder>();
    shown->tag = ++m_lastTag;
    shown->banner = std::make_unique<LiveMeetingReminderBannerModel>(
        LiveMeetingReminderBannerModel::Dependencies{m_deps.scheduler, m_deps.now});
    // Style and provider are set before the panel is made, so a view built by makePanel starts
    // with the final values.
    shown->banner->setStyle(style);
    shown->banner->setProvider(bannerProvider(provider));
    if (m_deps.makePanel)
        shown->panel = m_deps.makePanel(*shown->banner);
    else
        shown->panel = std::make_unique<InPlaceBannerPanel>();

    const quint64 tag = shown->tag;
    // The connection has the pair as its context and so ends with it. The tag is captured by
    // value: if banner 1 reports after banner 2 is up, 1 differs from 2 and the call returns.
    QObject::connect(shown->banner.get(), &LiveMeetingReminderBannerModel::closeRequested, shown.get(),
                     [this, tag, onClose = std::move(onClose)] {
                         // A banner that is no longer shown has nothing left to close.
                         if (!m_shown || m_shown->tag != tag)
                             return;
                         // The dismissal comes first, leaving m_shown empty, so onClose may call
                         // showReminder() straight away.
                         dismissReminder();
                         if (onClose)
                             onClose();
                     });

    BannerPanel::Presentation presentation;
    presentation.frame = panelFrame(m_deps.visibleFrame());
    presentation.slideContent = true;
    shown->panel->present(QStringLiteral("liveReminder-%1").arg(tag), presentation);
    // Stored only after present() returns; until then isShowing() is false and banner() is null.
    m_shown = std::move(shown);
}

void LiveReminderPanelController::dismissReminder()
{
    if (!m_shown)
        return;
    m_shown->panel->orderOut();
    ShownReminder *retired = m_shown.release();
    // The parent owns the pair from here, so it is destroyed with the controller even if the event
    // loop never gets to the deferred delete.
    retired->setParent(&m_retired);
    retired->deleteLater();
}

bool LiveReminderPanelController::isShowing() const { return m_shown && m_shown->panel->isShowing(); }

LiveMeetingReminderBannerModel *LiveReminderPanelController::banner() const
{
    return m_shown ? m_shown->banner.get() : nullptr;
}
