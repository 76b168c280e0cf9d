/*
 * Checks the numbers and words of the recording dock, computed by static functions of
 * RecordingDockModel from levels, a status or step times. Levels become bar heights in two ways:
 * the dock's five bars each average a slice of a longer list, while an orb bar reads a single
 * entry. The other tests cover the icon and label for pausing and the two processing rows.
 */
#include "AskAIWindows/RecordingDockModel.h"

#include <gtest/gtest.h>
#include <limits>

namespace {
using Model = RecordingDockModel;
using Status = RecordingState::Status;

QList<double> dockHeights(const QList<float> &levels)
{
    QList<double> out;
    for (int i = 0; i < Model::dockBarCount; ++i)
        out << Model::dockBarHeight(levels, i);
    return out;
}
} // namespace

// Below 0.005 a bar is 0; from there the expected values fit 2.6 times the slice's average to the
// power 0.4, held at 1. For twelve levels the slice length is 12 / 5 rounded down, 2, and the
// first slice averages 0.02, which gives 0.5437.
TEST(RecordingDock, BarLevelsSliceTheLevels)
{
    const float under = 0.0049f;
    const struct
    {
        const char *what;
        QList<float> levels;
        QList<double> expected; // bar levels, 0 to 1
    } cases[] = {
        {"empty", {}, {0, 0, 0, 0, 0}},
        // Fewer than five: bar i shows entry i mod n.
        {"three", {0.01f, 0.02f, 0.03f}, {0.4121, 0.5437, 0.6395, 0.4121, 0.5437}},
        // Twelve: slices of two, the last two entries unseen.
        {"twelve", {0.01f, 0.03f, 0.0f, 0.0f, 1, 1, 0.0f, 0.02f, 0.005f, 0.005f, 1, 1}, {0.5437, 0, 1, 0.4121, 0.3123}},
        {"just under 0.005", {under, under, under, under, under}, {0, 0, 0, 0, 0}},
        {"at 0.005", {0.005f}, {0.3123, 0.3123, 0.3123, 0.3123, 0.3123}},
        {"above one", {5, 5, 5, 5, 5}, {1, 1, 1, 1, 1}},
        {"the specimen", {0.3f, 0.7f, 0.5f, 0.9f, 0.4f}, {1, 1, 1, 1, 1}},
    };
    for (const auto &c : cases)
        for (int i = 0; i < Model::dockBarCount; ++i)
            EXPECT_NEAR(Model::barLevel(c.levels, i), c.expected.at(i), 5e-4) << c.what << " bar " << i;

    // Heights run from each bar's resting height to the 22-point cap.
    EXPECT_EQ(dockHeights({}), (QList<double>{8, 14, 18, 10, 6}));
    EXPECT_EQ(dockHeights({0.3f, 0.7f, 0.5f, 0.9f, 0.4f}), (QList<double>{22, 22, 22, 22, 22}));
    EXPECT_EQ(dockHeights({9, 9}), (QList<double>{22, 22, 22, 22, 22}));
    // Bar 0 rests at 8, and 14 is the room left up to 22, so a level of 0.3123 gives about 12.37.
    EXPECT_NEAR(Model::dockBarHeight(QList<float>{0.005f}, 0), 8 + 14 * 0.3123, 0.01);
    // The view's lists convert.
    EXPECT_DOUBLE_EQ(Model::dockBarHeight(QVariantList{0.3, 0.7}, 1), 22);
}

// Below 0.02 a bar rests at 2, at 0.02 it jumps to 18.51, and 50 is the ceiling. With five entries
// bar 7 reads entry 7 mod 5 = 2, which is 0.0, hence 2.
TEST(RecordingDock, OrbBarsRepeatTheLevels)
{
    const struct
    {
        const char *what;
        QList<float> levels;
        int bar;
        double height;
    } cases[] = {
        {"empty", {}, 0, 2},
        {"empty, last bar", {}, 31, 2},
        {"under 0.02", {0.0199f}, 0, 2},
        {"at 0.02", {0.02f}, 0, 18.51},
        {"the cap", {0.2143f}, 3, 50},
        {"above one", {3}, 0, 50},
        // Bar i shows entry i mod n.
        {"specimen bar 7", {0.3f, 0.7f, 0.0f, 0.9f, 0.4f}, 7, 2},
    };
    for (const auto &c : cases)
        EXPECT_NEAR(Model::orbBarHeight(c.levels, c.bar), c.height, 0.01) << c.what;

    // Only the first 32 entries ever show.
    QList<float> many(40, 0.0f);
    // The first entry past bars 0 to 31. With 40 entries the index does not wrap, so a bar higher
    // than 2 would mean this one was read.
    many[32] = 1;
    for (int i = 0; i < Model::orbBarCount; ++i)
        EXPECT_EQ(Model::orbBarHeight(many, i), 2) << i;
}

TEST(RecordingDock, OnlyPausedOffersToResume)
{
    for (Status s : {Status::idle, Status::scheduled, Status::preparing, Status::recording, Status::paused,
                     Status::summarizing}) {
        // Every other status, idle and summarizing included, gets the pause icon and label.
        const bool paused = s == Status::paused;
        EXPECT_EQ(Model::pauseResumeIcon(int(s)), paused ? QStringLiteral("play.fill") : QStringLiteral("pause.fill")) << int(s);
        EXPECT_EQ(Model::pauseResumeLabel(int(s)), paused ? QStringLiteral("Resume recording") : QStringLiteral("Pause recording")) << int(s);
    }
}

// Until done is true the second step stays queued, even when it is given a time, as in the row
// with 30. A running step shows whole seconds, cut and not rounded (12.7 gives 12, 8.9 gives 8),
// while the finished one keeps its decimal, as 4.2 does.
TEST(RecordingDock, StepRowsFollowTheProcessing)
{
    using S = Model::StepState;
    // A negative time means not known: a running step then reads "running…" and the finished one
    // shows a dash.
    const double none = -1;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct
    {
        double transcribe, summarize;
        bool done;
        Model::StepRow first, second;
    } cases[] = {
        {12.7, none, false, {S::active, QStringLiteral("Transcribing your meeting"), QStringLiteral("12 sec…")}, {S::pending, QStringLiteral("Summarizing key points"), QStringLiteral("queued")}},
        {none, 30, false, {S::active, QStringLiteral("Transcribing your meeting"), QStringLiteral("running…")}, {S::pending, QStringLiteral("Summarizing key points"), QStringLiteral("queued")}},
        {4.2, none, true, {S::done, QStringLiteral("Transcribing your meeting"), QStringLiteral("4.2 sec")}, {S::active, QStringLiteral("Summarizing key points"), QStringLiteral("running…")}},
        {none, 8.9, true, {S::done, QStringLiteral("Transcribing your meeting"), QStringLiteral("—")}, {S::active, QStringLiteral("Summarizing key points"), QStringLiteral("~8 sec…")}},
        // Not finite counts as not known; a huge value is printed, not wrapped.
        {nan, 1e12, true, {S::done, QStringLiteral("Transcribing your meeting"), QStringLiteral("—")}, {S::active, QStringLiteral("Summarizing key points"), QStringLiteral("~1000000000000 sec…")}},
    };
    for (const auto &c : cases) {
        const auto rows = Model::stepRows(c.transcribe, c.summarize, c.done);
        // Asserted, because at(0) and at(1) below need both rows to exist.
        ASSERT_EQ(rows.size(), 2);
        EXPECT_EQ(rows.at(0), c.first) << rows.at(0).detail.toStdString();
        EXPECT_EQ(rows.at(1), c.second) << rows.at(1).detail.toStdString();
    }
    const QVariantList list = Model::stepRowList(4.2, none, true);
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list.at(0).toMap().value(QStringLiteral("detail")).toString(), QStringLiteral("4.2 sec"));
    EXPECT_EQ(list.at(1).toMap().value(QStringLiteral("state")).value<S>(), S::active);
}
