/*
 * Covers the exploration hub from its topic list down to the live reminder banner. The topic tests
 * fix titles, order and wording. The hub test puts a recording fake below the hub state and checks
 * which panel calls each change of a value causes. The panel tests run the real controller over
 * fake windows and a stepped clock. Requests travel down from hub to panel, and a banner that
 * closes by itself reports back up through the callback given with the show request.
 */
#include "ExplorationKit/ExplorationGallery.h"
#include "ExplorationKit/ExplorationHubState.h"
#include "ExplorationKit/ExplorationTopic.h"
#include "States/LiveReminderPanelController.h"

#include "QuickAccess/FloatingFrames.h"
#include "support/MeetingDetectionFakes.h"

#include <QCoreApplication>
#include <QMetaEnum>
#include <QSignalSpy>
#include <gtest/gtest.h>

using Topic = ExplorationTopic::Value;
using Style = LiveReminderStyle::Value;
using UIComponents::MeetingProvider;

// Two orders are at work: the enum value is the row index, while the position counts from 1 down
// the page. dotSpinner is row 7 but stands 11th, so pageOrder() holds it at index 10.
TEST(ExplorationTopics, TitlesPositionsAndPageOrder)
{
    const struct
    {
        Topic topic;
        const char *title;
        int position;
    } table[] = {
        {Topic::recordingBar, "Recording bar", 1},
        {Topic::recordingWidget, "Recording widget", 2},
        {Topic::noteCard, "Note item card", 3},
        {Topic::noteIcon, "Note icon", 4},
        {Topic::askBar, "Ask AI bar", 5},
        {Topic::notionPage, "Notion note page", 6},
        {Topic::notionFullPage, "Notion full page", 7},
        {Topic::dotSpinner, "Dot spinner", 11},
        {Topic::upcomingEvents, "Upcoming events", 8},
        {Topic::mePrompt, "Name prompt modal", 9},
        {Topic::meetingPromo, "Meeting-detection promo", 10},
        {Topic::meetingBanner, "Meeting banner", 17},
        {Topic::meetingReminder, "Meeting reminder", 18},
        {Topic::connectCalendar, "Connect Google Calendar banner", 12},
        {Topic::calendarOnboarding, "Connect calendar \u2014 onboarding", 13},
        {Topic::transcriptPanel, "Transcript panel", 14},
        {Topic::backgroundDownload, "Background download", 15},
        {Topic::updateBanner, "App-update banner", 16},
        {Topic::whatsNewModal, "What's new modal", 19},
    };
    // Catches a topic added to the enum without raising the count. The next check does the same
    // for the table, which the loop indexes up to that count.
    ASSERT_EQ(QMetaEnum::fromType<Topic>().keyCount(), ExplorationTopic::count);
    ASSERT_EQ(std::size(table), std::size_t(ExplorationTopic::count));
    for (int i = 0; i < ExplorationTopic::count; ++i) {
        const auto &row = table[i];
        // Declared in the order of the table, which is the settings page's tab order too.
        EXPECT_EQ(int(row.topic), i);
        EXPECT_EQ(ExplorationTopic::fromIndex(i), row.topic);
        EXPECT_EQ(ExplorationTopic::titleOf(row.topic), QString::fromUtf8(row.title));
        EXPECT_EQ(ExplorationTopic::headerTitle(i), QString::fromUtf8(row.title));
        EXPECT_EQ(ExplorationTopic::positionOf(row.topic), row.position);
        EXPECT_EQ(ExplorationTopic::pageOrder().at(row.position - 1), row.topic) << row.title;
        EXPECT_FALSE(ExplorationTopic::subtitleOf(row.topic).isEmpty());
    }
    // An index of -1 means that no single topic is chosen: the header falls back to a general
    // title, title() is empty and every topic shows.
    EXPECT_EQ(ExplorationTopic::headerTitle(-1), QStringLiteral("Exploration"));
    EXPECT_EQ(ExplorationTopic::title(-1), QString());
    EXPECT_FALSE(ExplorationTopic::fromIndex(ExplorationTopic::count));
    EXPECT_TRUE(ExplorationTopic::shows(-1, int(Topic::whatsNewModal)));
    EXPECT_TRUE(ExplorationTopic::shows(int(Topic::meetingBanner), int(Topic::meetingBanner)));
    EXPECT_FALSE(ExplorationTopic::shows(int(Topic::meetingBanner), int(Topic::meetingReminder)));
}

// The subtitles that are joined from parts or hold quotation marks of either kind.
TEST(ExplorationTopics, SubtitlesAsWritten)
{
    const struct
    {
        Topic topic;
        // Just the two ends are compared, so the middle of a subtitle can change freely. An empty
        // end matches any string.
        const char *start, *end;
    } table[] = {
        {Topic::recordingBar, "Options for the floating control while a session is live.", ""},
        {Topic::askBar, "Variants of the floating \"Ask anything\" bar pinned", "collapsed (resting) state."},
        {Topic::notionPage, "A full replacement for the note surface: one card that morphs through Idle \u2192 Recording",
         "built from Velmora tokens."},
        {Topic::notionFullPage, "The integrated full-page note surface \u2014 tab bar + inline control bar",
         "the collapsible Your-notes / Transcript blocks."},
        {Topic::calendarOnboarding,
         "Six high-class directions for the Connect-Google-Calendar onboarding screen: split pitch + agenda",
         "framed like the app window."},
        {Topic::backgroundDownload,
         "Ten treatments for the background summary-model download. After the blocking transcription step",
         "the \"Summarise\" waiting button (\u00a75), checksum error + retry (\u00a74), and pause/resume (\u00a76). Bar/ring options animate."},
        {Topic::meetingReminder,
         "The reminder banner that slides in a minute before a calendar meeting starts (Notifications \u2192 \u201cNotify",
         "otherwise a plain \u201cNew note\u201d. The first card is the shipped treatment; the rest explore lead-time and glyph variants."},
        {Topic::whatsNewModal, "The celebratory \"what's new\" modal", "pops the real modal over the dashboard."},
    };
    for (const auto &row : table) {
        const QString s = ExplorationTopic::subtitleOf(row.topic);
        EXPECT_TRUE(s.startsWith(QString::fromUtf8(row.start))) << s.toStdString();
        EXPECT_TRUE(s.endsWith(QString::fromUtf8(row.end))) << s.toStdString();
    }
}

TEST(ExplorationGallery, CardHeadingsInPlainDecimals)
{
    EXPECT_EQ(ExplorationGallery::cardHeading(1, QStringLiteral("Pill \u2014 current")), QStringLiteral("1. Pill \u2014 current"));
    EXPECT_EQ(ExplorationGallery::cardHeading(10, QStringLiteral("Title")), QStringLiteral("10. Title"));
    // No thousands separator, whatever the number: "1,234. Wide" would fail.
    EXPECT_EQ(ExplorationGallery::cardHeading(1234, QStringLiteral("Wide")), QStringLiteral("1234. Wide"));
}

namespace {

// Records what the hub asks of its panel; the test closes the banner.
class FakeReminderPanel final : public LiveReminderPanel
{
public:
    // Shared with the test because the hub owns the panel; the log has to outlive both for the
    // checks made after the hub is destroyed.
    struct Log
    {
        QStringList calls;
        std::function<void()> onClose;
    };
    explicit FakeReminderPanel(std::shared_ptr<Log> log) : m_log(std::move(log)) {}
    void showReminder(Style style, MeetingProvider provider, std::function<void()> onClose) override
    {
        // Style and provider are logged as their enum numbers, so "show 3 1" is tightestJoin with
        // zoom. Reordering either enum changes the expected strings.
        m_log->calls << QStringLiteral("show %1 %2").arg(int(style)).arg(int(provider));
        m_log->onClose = std::move(onClose);
    }
    // Leaves onClose in place. The hub dismisses from within that callback, and clearing it here
    // would destroy the function while it runs; the test also calls it once more at the end.
    void dismissReminder() override { m_log->calls << QStringLiteral("dismiss"); }

private:
    std::shared_ptr<Log> m_log;
};

} // namespace

// Each step, then what the hub asked of the panel for it and where its switch stands.
TEST(ExplorationHubState, TurnsItsValuesIntoPanelCalls)
{
    auto log = std::make_shared<FakeReminderPanel::Log>();
    auto hub = std::make_unique<ExplorationHubState>(std::make_unique<FakeReminderPanel>(log));
    // The steps rely on these starting values: both enums start at 0, which is why the first call
    // reads "show 0 0".
    ASSERT_FALSE(hub->showLiveReminder());
    ASSERT_EQ(hub->liveReminderStyle(), Style::outlinedMeet);
    ASSERT_EQ(hub->liveReminderProvider(), MeetingProvider::googleMeet);
    ASSERT_EQ(hub->liveReminderProviderMark(), MeetingDetectedBannerViewState::Provider::googleMeet);
    QSignalSpy switched(hub.get(), &ExplorationHubState::showLiveReminderChanged);

    const auto on = [&] { hub->setShowLiveReminder(true); };
    const auto off = [&] { hub->setShowLiveReminder(false); };
    const struct
    {
        // The steps form one sequence on one hub, so each starts from the state the previous one
        // left, and moving a row changes what the later ones expect.
        const char *step;
        std::function<void()> act;
        QStringList calls;
        bool shown;
    } steps[] = {
        {"writing the initial values", [&] { off(); hub->setLiveReminderStyle(Style::outlinedMeet); }, {}, false},
        {"switch on", on, {QStringLiteral("show 0 0")}, true},
        {"switch on again", on, {}, true},
        {"style while on", [&] { hub->setLiveReminderStyle(Style::tightestJoin); }, {QStringLiteral("show 3 0")}, true},
        {"provider while on", [&] { hub->setLiveReminderProvider(MeetingProvider::zoom); }, {QStringLiteral("show 3 1")}, true},
        {"switch off", off, {QStringLiteral("dismiss")}, false},
        {"switch off again", off, {}, false},
        {"style and provider while off",
         [&] {
             hub->setLiveReminderStyle(Style::providerLed);
             hub->setLiveReminderProviderMark(MeetingDetectedBannerViewState::Provider::teams);
             // The mark "none" is no provider to choose, so teams stays selected. The next
             // switch-on proves it with "show 4 2".
             hub->setLiveReminderProviderMark(MeetingDetectedBannerViewState::Provider::none);
         },
         {},
         false},
        {"switch on with the last choices", on, {QStringLiteral("show 4 2")}, true},
        // The controller has removed the panel already; the switch reads off.
        {"the banner closes itself", [&] { log->onClose(); }, {QStringLiteral("dismiss")}, false},
        {"switch on after the close", on, {QStringLiteral("show 4 2")}, true},
        {"the hub leaves the screen", [&] { hub->leave(); }, {QStringLiteral("dismiss")}, false},
        {"leaving again", [&] { hub->leave(); }, {QStringLiteral("dismiss")}, false},
    };
    for (const auto &s : steps) {
        // Cleared first, so the comparison sees the calls of this step alone.
        log->calls.clear();
        s.act();
        EXPECT_EQ(log->calls, s.calls) << s.step;
        EXPECT_EQ(hub->showLiveReminder(), s.shown) << s.step;
    }
    // Three times on and three times off: by hand, by the banner closing and by leaving. Repeated
    // values and the second leave() announce nothing, although leave() asks for a dismissal each
    // time.
    EXPECT_EQ(switched.count(), 6);
    EXPECT_EQ(hub->liveReminderProviderMark(), MeetingDetectedBannerViewState::Provider::teams);

    // A close that arrives after the hub is gone reaches nothing.
    log->calls.clear();
    // Destroying the hub dismisses once more even though its switch is already off.
    hub.reset();
    EXPECT_EQ(log->calls, QStringList{QStringLiteral("dismiss")});
    // There is no value to compare; the test passes if the callback left over from the last show
    // doesn't touch the destroyed hub.
    log->onClose();
}

namespace {

// The order of the members matters: make() runs while the controller is initialised and uses the
// clock, and its callbacks refer to the log and the visible frame. Those three are declared first,
// so they also outlive the controller. The callbacks capture this, so a fixture must stay where it
// was built.
struct PanelFixture
{
    SteppedScheduler clock;
    std::shared_ptr<FakeBannerPanel::Log> log = std::make_shared<FakeBannerPanel::Log>();
    std::optional<QRectF> visible = QRectF(0, 0, 1920, 1080);
    std::unique_ptr<LiveReminderPanelController> controller = make();

    std::unique_ptr<LiveReminderPanelController> make()
    {
        LiveReminderPanelController::Dependencies d;
        d.makePanel = [this](LiveMeetingReminderBannerModel &) { return std::make_unique<FakeBannerPanel>(log); };
        d.visibleFrame = [this] { return visible; };
        // Timers and current time come from the same clock, so an advance moves both together.
        d.scheduler = &clock;
        d.now = clock.clock();
        return std::make_unique<LiveReminderPanelController>(std::move(d));
    }
};

} // namespace

// The window reaches 20 past the top and right edges of the visible frame. Panel frames count y
// upwards from the bottom: 1080 + 20 - 144 = 956, and toQt turns the top edge at 1100 into 1080 -
// 1100 = -20. Without a screen the visible frame counts as an empty one at the origin, hence 0 +
// 20 - 480 = -460.
TEST(LiveReminderPanel, FramedAtTheTopRightWithRoomForTheShadow)
{
    const struct
    {
        std::optional<QRectF> visible;
        qreal screenHeight;
        QPointF qtOrigin;
    } table[] = {
        {QRectF(0, 0, 1920, 1080), 1080, {1460, -20}},
        // Below a 28-high top bar: the banner still sits 20 below the bar.
        {QRectF(0, 0, 1440, 872), 900, {980, 8}},
        {std::nullopt, 0, {-460, -20}},
    };
    for (const auto &row : table) {
        const QRectF frame = LiveReminderPanelController::panelFrame(row.visible);
        EXPECT_EQ(frame.size(), QSizeF(480, 144));
        EXPECT_EQ(FloatingFrames::toQt(frame, row.screenHeight).topLeft(), row.qtOrigin);
    }
    EXPECT_EQ(LiveReminderPanelController::panelFrame(std::nullopt).topLeft(), QPointF(-460, -124));
}

TEST(LiveReminderPanel, ShowsOneBannerAtATimeAndIgnoresLateClosesFromReplacedOnes)
{
    PanelFixture f;
    // Both requests count into the same variable, so a callback from the replaced banner would
    // show up here too.
    int closed = 0;
    f.controller->showReminder(Style::currentFilled, MeetingProvider::zoom, [&] { ++closed; });
    ASSERT_TRUE(f.controller->isShowing());
    LiveMeetingReminderBannerModel *first = f.controller->banner();
    EXPECT_EQ(first->style(), Style::currentFilled);
    EXPECT_EQ(first->provider(), MeetingDetectedBannerViewState::Provider::zoom);
    ASSERT_EQ(f.log->presentations.size(), 1);
    EXPECT_EQ(f.log->presentations[0].frame, QRectF(1460, 956, 480, 144));
    EXPECT_TRUE(f.log->presentations[0].slideContent);
    EXPECT_FALSE(f.log->presentations[0].slideFromRight);

    // The first banner's main action, then a new style before its 1.4 s are up.
    first->join();
    f.controller->showReminder(Style::singleLine, MeetingProvider::teams, [&] { ++closed; });
    EXPECT_EQ(f.log->orderedOut, 1);
    EXPECT_EQ(f.log->presented, 2);
    // The second banner gets a window of its own, not the first one under new content.
    EXPECT_NE(f.log->identifiers[0], f.log->identifiers[1]);
    LiveMeetingReminderBannerModel *second = f.controller->banner();
    ASSERT_NE(second, first);
    EXPECT_EQ(second->style(), Style::singleLine);

    // Exactly the time at which the first banner's action would have closed it. The second must
    // survive this, and replacing a banner doesn't count as closing it.
    f.clock.advance(1'400);
    EXPECT_TRUE(f.controller->isShowing());
    EXPECT_EQ(f.controller->banner(), second);
    EXPECT_EQ(closed, 0);

    // Its own close removes it, then tells the hub; a second request is calm.
    second->dismiss();
    EXPECT_FALSE(f.controller->isShowing());
    EXPECT_EQ(f.controller->banner(), nullptr);
    EXPECT_EQ(f.log->orderedOut, 2);
    EXPECT_EQ(closed, 1);
    // No event loop runs in this test, so deletions still queued are carried out by hand before
    // the last counts are taken.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    f.controller->dismissReminder();
    EXPECT_EQ(f.log->orderedOut, 2);
    EXPECT_EQ(closed, 1);
}

TEST(LiveReminderPanel, TheCountdownClosesTheBannerAndTheControllerTakesItsPanelAlong)
{
    PanelFixture f;
    int closed = 0;
    f.controller->showReminder(Style::outlinedMeet, MeetingProvider::googleMeet, [&] { ++closed; });
    // One millisecond short of the 12 seconds, so the next advance of 1 pins the exact end of the
    // countdown.
    f.clock.advance(11'999);
    EXPECT_TRUE(f.controller->isShowing());
    f.clock.advance(1);
    EXPECT_FALSE(f.controller->isShowing());
    EXPECT_EQ(closed, 1);

    f.controller->showReminder(Style::outlinedMeet, MeetingProvider::googleMeet, [&] { ++closed; });
    // Destruction takes the window away but doesn't call the close callback, so closed stays at 1.
    // The two windows ordered out are the one that timed out and this one.
    f.controller.reset();
    EXPECT_EQ(f.log->orderedOut, 2);
    // The countdown went with it.
    EXPECT_EQ(f.clock.live(), 0);
    // Well past the 12 seconds: a timer that had survived would fire here, after its controller is
    // gone.
    f.clock.advance(20'000);
    EXPECT_EQ(closed, 1);
}
