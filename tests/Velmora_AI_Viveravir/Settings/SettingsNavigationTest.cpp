/*
 * Checks how the settings window picks the pane it shows and which requests it sends out. The
 * active tab can come from an initial raw name, from a message on the bus, or from a direct
 * selection, and each route is tested through activeTab. Feedback takes a separate path: it is
 * emitted as a signal and leaves the active tab alone. The static lookups between tabs, raw names
 * and titles are pinned by a table.
 */
#include "Settings/SettingsNavigation.h"

#include "Foundation/MessageBus.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using Tab = SettingsNavigation::Tab;

// Names are matched exactly, case included: "calendar" opens the calendar, while "Calendar" falls
// back to general just like an unknown name.
TEST(SettingsNavigationTest, OpensOnTheTabItIsGiven)
{
    const struct
    {
        QString initial;
        Tab shown;
    } cases[] = {
        {QStringLiteral(""), Tab::general},
        {QStringLiteral("notifications"), Tab::notifications},
        {QStringLiteral("calendar"), Tab::calendar},
        {QStringLiteral("keyboardShortcuts"), Tab::keyboardShortcuts},
        {QStringLiteral("helpCenter"), Tab::helpCenter},
        {QStringLiteral("preferences"), Tab::preferences},
        {QStringLiteral("no such tab"), Tab::general},
        {QStringLiteral("Calendar"), Tab::general},
    };
    for (const auto &c : cases) {
        SettingsNavigation nav;
        nav.setInitialTab(c.initial);
        EXPECT_EQ(nav.activeTab(), c.shown) << c.initial.toStdString();
    }
}

// Raw names and titles are independent, so neither can be derived from the other: the tab stored
// as "preferences" is titled "Voice dictation".
TEST(SettingsNavigationTest, RawValuesAndTitles)
{
    const struct
    {
        Tab tab;
        const char *raw;
        const char *title;
    } cases[] = {
        {Tab::preferences, "preferences", "Voice dictation"},
        {Tab::notifications, "notifications", "Notifications"},
        {Tab::general, "general", "General"},
        {Tab::calendar, "calendar", "Calendar"},
        {Tab::models, "models", "Models"},
        {Tab::keyboardShortcuts, "keyboardShortcuts", "Keyboard Shortcuts"},
        {Tab::helpCenter, "helpCenter", "Help Center"},
        {Tab::sendFeedback, "sendFeedback", "Send feedback"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(SettingsNavigation::rawValue(c.tab), QString::fromLatin1(c.raw));
        // The way back from the raw name must give the same tab, so a new tab needs both
        // directions.
        EXPECT_EQ(SettingsNavigation::tabFromRawValue(QString::fromLatin1(c.raw)), c.tab);
        EXPECT_EQ(SettingsNavigation::title(c.tab), QString::fromLatin1(c.title));
    }
    EXPECT_EQ(SettingsNavigation::feedbackText(Tab::general), QString::fromUtf8("Re: General \u2014 "));
}

TEST(SettingsNavigationTest, TheTwoRequestsSwitchTheShownPane)
{
    MessageBus bus;
    SettingsNavigation nav;
    nav.setBus(&bus);
    // Starts on a pane that neither request leads to, so each switch below is visible.
    nav.setInitialTab(QStringLiteral("models"));
    bus.post(QString::fromUtf8(MessageBus::openCalendarSettings));
    EXPECT_EQ(nav.activeTab(), Tab::calendar);
    bus.post(QString::fromUtf8(MessageBus::openMeetingDetectionSettings));
    EXPECT_EQ(nav.activeTab(), Tab::notifications);
    // Posted while notifications is shown, so a handler that reacted to any message would be
    // caught moving the pane.
    bus.post(QString::fromUtf8(MessageBus::openNote), {{QStringLiteral("id"), QStringLiteral("x")}});
    EXPECT_EQ(nav.activeTab(), Tab::notifications) << "other requests leave the pane alone";

    // A screen no longer shown hears nothing.
    nav.setBus(nullptr);
    // The pane is on notifications at this point, so a subscription left behind after the bus was
    // cleared would show up as a switch to calendar.
    bus.post(QString::fromUtf8(MessageBus::openCalendarSettings));
    EXPECT_EQ(nav.activeTab(), Tab::notifications);
}

TEST(SettingsNavigationTest, FeedbackRequests)
{
    SettingsNavigation nav;
    nav.setInitialTab(QStringLiteral("helpCenter"));
    EXPECT_TRUE(nav.showsComingSoon());
    EXPECT_EQ(nav.comingSoonSubtitle(), QStringLiteral("Guides, troubleshooting, and FAQ."));
    QSignalSpy spy(&nav, &SettingsNavigation::feedbackRequested);

    nav.requestPaneFeedback();
    ASSERT_EQ(spy.size(), 1);
    EXPECT_EQ(spy.at(0).at(0).toString(), QStringLiteral("feature"));
    EXPECT_EQ(spy.at(0).at(1).toString(), QString::fromUtf8("Re: Help Center \u2014 "));

    nav.select(Tab::models);
    // Selecting this row emits the signal in place of changing the tab. Models was selected just
    // before, so it must still be active afterwards, and the signal count goes from 1 to 2.
    nav.select(Tab::sendFeedback);
    ASSERT_EQ(spy.size(), 2);
    EXPECT_EQ(spy.at(1).at(0).toString(), QString());
    EXPECT_EQ(spy.at(1).at(1).toString(), QString());
    EXPECT_EQ(nav.activeTab(), Tab::models) << "the Send feedback row keeps the pane";
}

TEST(SettingsNavigationTest, RowsListEveryPaneButHelpCenter)
{
    SettingsNavigation nav;
    QList<int> tabs;
    for (const QVariant &row : nav.rows())
        tabs.append(row.toMap().value(QStringLiteral("tab")).toInt());
    // Rows carry the tab as an int, and both their order and their membership are fixed here.
    EXPECT_EQ(tabs, (QList<int>{int(Tab::general), int(Tab::notifications), int(Tab::calendar), int(Tab::preferences),
                                int(Tab::keyboardShortcuts), int(Tab::models), int(Tab::sendFeedback)}));
}
