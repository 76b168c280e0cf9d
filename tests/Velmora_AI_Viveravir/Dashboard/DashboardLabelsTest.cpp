/*
 * Checks the dashboard's text helpers as pure functions: fixed inputs, with the time passed in,
 * against exact strings, colours and runs. Nothing is shared between the tests, so they can run in
 * any order.
 */
#include "Dashboard/DashboardLabels.h"

#include <QTimeZone>
#include <gtest/gtest.h>

using namespace DashboardLabels;

TEST(DashboardLabelsTest, LiveClock)
{
    const QDateTime now(QDate(2025, 3, 14), QTime(10, 0), QTimeZone::utc());
    EXPECT_EQ(liveClockText({}, now, false), QStringLiteral("Recording · 0:00"));
    // 3599 seconds is 59 minutes 59; one second more brings in the hours field. A start in the
    // future, as below, shows zero.
    EXPECT_EQ(liveClockText(now.addSecs(-3599), now, false), QStringLiteral("Recording · 59:59"));
    EXPECT_EQ(liveClockText(now.addSecs(-3600), now, false), QStringLiteral("Recording · 1:00:00"));
    EXPECT_EQ(liveClockText(now.addSecs(30), now, false), QStringLiteral("Recording · 0:00"));
    // 65.9 seconds shows as 1:05: the clock drops the fraction.
    EXPECT_EQ(liveClockText(now.addMSecs(-65900), now, true), QStringLiteral("Paused · 1:05"));
    EXPECT_EQ(liveTitle(QStringLiteral("  \n ")), QStringLiteral("New note"));
    EXPECT_EQ(liveTitle(QStringLiteral(" Standup ")), QStringLiteral("Standup"));
}

TEST(DashboardLabelsTest, DialogAgeAndMeetingTexts)
{
    EXPECT_EQ(deleteDialogTitle(QStringLiteral("Plan")), QStringLiteral("Delete \u201CPlan\u201D?"));
    EXPECT_EQ(deleteDialogTitle(QString()), QStringLiteral("Delete \u201C\u201D?"));
    const QDateTime now(QDate(2025, 3, 14), QTime(10, 0), QTimeZone::utc());
    EXPECT_EQ(ageSeconds(now.addMSecs(-90400), now), 90);
    // Unlike the live clock, the age rounds to the nearest second: 90.4 gives 90 and 90.5 gives
    // 91.
    EXPECT_EQ(ageSeconds(now.addMSecs(-90500), now), 91);
    EXPECT_EQ(meetingSubtitle(QStringLiteral("Zoom"), QStringLiteral("Zoom")), QStringLiteral("Zoom"));
    EXPECT_EQ(meetingSubtitle(QStringLiteral("Firefox"), QStringLiteral("Meet")), QStringLiteral("Firefox · Meet"));
    EXPECT_EQ(meetingSubtitle(QStringLiteral("Firefox"), std::nullopt), QStringLiteral("Firefox"));
    EXPECT_EQ(accentColor(QStringLiteral("design")), QStringLiteral("#A855F7"));
    // The match is case-sensitive; an unknown name gets the same colour as no name.
    EXPECT_EQ(accentColor(QStringLiteral("Design")), QStringLiteral("#93C5FD"));
    EXPECT_EQ(accentColor(std::nullopt), QStringLiteral("#93C5FD"));
}

TEST(DashboardLabelsTest, SnippetRuns)
{
    using R = SnippetRun;
    // Marks that open and close a highlight; they end runs and do not appear in the run texts.
    const QChar o(0x0002), c(0x0003);
    EXPECT_EQ(snippetRuns(QStringLiteral("…the ") + o + QStringLiteral("budget") + c + QStringLiteral(" review…")),
              (QList<R>{{QStringLiteral("…the "), false}, {QStringLiteral("budget"), true}, {QStringLiteral(" review…"), false}}));
    // A close without an open only ends a plain run; an open never closed highlights the rest.
    EXPECT_EQ(snippetRuns(QStringLiteral("a") + c + QStringLiteral("b") + o + QStringLiteral("c")),
              (QList<R>{{QStringLiteral("a"), false}, {QStringLiteral("b"), false}, {QStringLiteral("c"), true}}));
    // Empty text gives no runs, not one empty run.
    EXPECT_TRUE(snippetRuns(QString()).isEmpty());
}
