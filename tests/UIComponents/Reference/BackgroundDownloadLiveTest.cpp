/*
 * Exercises a simulated download whose progress is worked out from the time of day alone, with no
 * bytes moved. A fraction comes from the clock, and static helpers turn it into percent,
 * time-left, size and banner texts, while a style number picks where the progress is drawn. The
 * live object adds a one-second timer that is counted by retain and release and stopped by reduced
 * motion. Its test supplies the time and the scheduler by hand, so no check waits on a real clock.
 */
#include "States/BackgroundDownloadLive.h"

#include "Foundation/UserDefaults.h"
#include "States/DeveloperSwitches.h"
#include "support/ServiceTestSupport.h"
#include "support/TempDir.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using Live = BackgroundDownloadLive;
using Labels = BackgroundDownload;
using Content = BackgroundDownload::Content;
using Placement = BackgroundDownload::Placement;

// The fraction climbs linearly from 0.06 towards 0.98 over 7 s and then drops back: 3.5 s gives
// 0.06 + 0.92 * 0.5 = 0.52, while 7 s is already the start of the next cycle.
TEST(BackgroundDownloadLive, FractionFollowsTheClockInSevenSecondCycles)
{
    const QDateTime epoch(QDate(2001, 1, 1), QTime(0, 0), Qt::UTC);
    // The fourth row lies a million whole cycles plus half of one after the epoch, so it shows
    // that precision holds far out. The LL suffix keeps that product in 64 bits, as 7,000,000,000
    // overflows a 32-bit int.
    const struct { qint64 msecs; double fraction; } rows[] = {
        {0, 0.06},
        {3500, 0.52},
        {7000, 0.06},
        {7000LL * 1000 * 1000 + 3500, 0.52},
        {6999, 0.06 + 0.92 * 6.999 / 7.0},
    };
    for (const auto &row : rows)
        EXPECT_NEAR(Labels::fractionAt(epoch.addMSecs(row.msecs)), row.fraction, 1e-9) << row.msecs;
    // Any zone names the same moment.
    EXPECT_NEAR(Labels::fractionAt(epoch.addSecs(14).toOffsetFromUtc(3600)), 0.06, 1e-9);
}

TEST(BackgroundDownloadLive, LabelsAndClamps)
{
    const struct { double p; const char *percent; const char *eta; const char *size; const char *ring; double shown; } rows[] = {
        {0, "0%", "~3 min left", "0.0 GB of 1.8 GB", "0", 0.02},
        {-0.5, "-50%", "~5 min left", "-0.9 GB of 1.8 GB", "-50", 0.02},
        {0.005, "1%", "~3 min left", "0.0 GB of 1.8 GB", "1", 0.02},
        {0.06, "6%", "~3 min left", "0.1 GB of 1.8 GB", "6", 0.06},
        {0.125, "13%", "~3 min left", "0.2 GB of 1.8 GB", "13", 0.125},
        {0.42, "42%", "~2 min left", "0.8 GB of 1.8 GB", "42", 0.42},
        {0.5, "50%", "~2 min left", "0.9 GB of 1.8 GB", "50", 0.5},
        {0.8, "80%", "~1 min left", "1.4 GB of 1.8 GB", "80", 0.8},
        {0.98, "98%", "~1 min left", "1.8 GB of 1.8 GB", "98", 0.98},
        {1, "100%", "~1 min left", "1.8 GB of 1.8 GB", "100", 1},
        {1.2, "120%", "~1 min left", "2.2 GB of 1.8 GB", "120", 1},
    };
    for (const auto &row : rows) {
        EXPECT_EQ(Labels::percentLabel(row.p), QLatin1String(row.percent)) << row.p;
        EXPECT_EQ(Labels::etaLabel(row.p), QLatin1String(row.eta)) << row.p;
        EXPECT_EQ(Labels::sizeLabel(row.p), QLatin1String(row.size)) << row.p;
        EXPECT_EQ(Labels::ringNumber(row.p), QLatin1String(row.ring)) << row.p;
        EXPECT_DOUBLE_EQ(Labels::shownFraction(row.p), row.shown) << row.p;
    }
    // Comparisons with NaN are false, so a plain clamp could let it through to the drawing; it has
    // to come out as the lower bound.
    EXPECT_DOUBLE_EQ(Labels::shownFraction(std::nan("")), 0.02);
}

// Each row asks all four places about one style, so a style drawn twice fails as surely as one
// drawn nowhere. Numbers outside 1 to 10 draw nothing and are titled "Off".
TEST(BackgroundDownloadLive, EachStyleDrawsInOnePlaceOnly)
{
    const Content n = Content::nothing;
    // style: topDocked, toolbar, sidebarBottom, floating layer; title.
    const struct { int style; Content top, toolbar, sidebar, layer; const char *title; } rows[] = {
        {1, Content::dockedBanner, n, n, n, "Docked banner"},
        {2, n, Content::chipPill, n, n, "Toolbar chip"},
        {3, n, n, Content::sidebarSyncRow, n, "Sidebar row"},
        {4, n, n, n, Content::toast, "Floating toast"},
        {5, n, Content::ring, n, n, "Ring badge"},
        {6, n, n, n, Content::downloadsPanel, "Downloads panel"},
        {7, n, n, n, Content::setupCard, "Setup card"},
        {8, Content::summariseWaiting, n, n, n, "Summarise waiting"},
        {9, Content::errorRetry, n, n, n, "Error + retry"},
        {10, Content::pauseResume, n, n, n, "Pause / resume"},
        {0, n, n, n, n, "Off"},
        {-1, n, n, n, n, "Off"},
        {11, n, n, n, n, "Off"},
    };
    for (const auto &row : rows) {
        EXPECT_EQ(Labels::slotContent(Placement::topDocked, row.style), row.top) << row.style;
        EXPECT_EQ(Labels::slotContent(Placement::toolbar, row.style), row.toolbar) << row.style;
        EXPECT_EQ(Labels::slotContent(Placement::sidebarBottom, row.style), row.sidebar) << row.style;
        EXPECT_EQ(Labels::layerContent(row.style), row.layer) << row.style;
        EXPECT_EQ(DeveloperSwitches::downloadStyleTitle(row.style), QLatin1String(row.title)) << row.style;
    }
}

class BackgroundDownloadStyle : public TempDirTest {};

// The fallback to style 1 depends on the stored type, not on the range: absent, text and 2.5 all
// read as 1, while the integers 0, -1 and 11 come back unchanged and so mean "Off" rather than the
// banner.
TEST_F(BackgroundDownloadStyle, AMissingOrNonIntegerStyleReadsAsTheDockedBanner)
{
    const QString path = tempFile(QStringLiteral("defaults.ini"));
    const struct { const char *stored; int style; } rows[] = {
        {nullptr, 1}, {"text", 1}, {"2.5", 1}, {"int", 0}, {"neg", -1}, {"big", 11},
    };
    // The words "int", "neg" and "big" are tags that select a typed setter; "text" is stored as it
    // stands, and a null entry stores nothing. Removing the file first keeps one row's value out
    // of the next.
    for (const auto &row : rows) {
        QFile::remove(path);
        {
            UserDefaults defaults(path);
            const QString key = QLatin1String(DeveloperSwitches::bgDownloadStyleKey);
            const QByteArray stored = row.stored ? QByteArray(row.stored) : QByteArray();
            if (stored == "int")
                defaults.setInt(key, 0);
            else if (stored == "neg")
                defaults.setInt(key, -1);
            else if (stored == "big")
                defaults.setInt(key, 11);
            else if (stored == "2.5")
                defaults.setDouble(key, 2.5);
            else if (!stored.isEmpty())
                defaults.setString(key, QString::fromLatin1(stored));
        }
        UserDefaults reread(path);
        DeveloperSwitches switches(reread);
        EXPECT_EQ(switches.bgDownloadStyle(), row.style) << (row.stored ? row.stored : "missing");
    }
}

TEST(BackgroundDownloadLive, TicksOnceASecondOnlyWhileShownAndNeverWithReducedMotion)
{
    const QDateTime epoch(QDate(2001, 1, 1), QTime(0, 0), Qt::UTC);
    QDateTime now = epoch.addMSecs(3500);
    ManualScheduler scheduler;
    // The lambda reads now by reference, so assigning to now moves the object's time. Both now and
    // the scheduler are declared earlier and therefore outlive it.
    Live live([&] { return now; }, scheduler);
    QSignalSpy moved(&live, &Live::fractionChanged);

    // Nothing shown: no clock.
    EXPECT_FALSE(live.running());
    EXPECT_EQ(scheduler.live(), 0);

    // Two treatments share the one clock.
    live.retain();
    live.retain();
    EXPECT_TRUE(live.running());
    EXPECT_NEAR(live.fraction(), 0.52, 1e-9);
    ASSERT_EQ(scheduler.live(), 1);
    EXPECT_EQ(scheduler.entries.front().delay, std::chrono::milliseconds(1000));
    now = epoch.addMSecs(7000);
    scheduler.fireAll();
    EXPECT_NEAR(live.fraction(), 0.06, 1e-9);
    // Still exactly one entry after firing: the clock carries on ticking without piling up timers.
    EXPECT_EQ(scheduler.live(), 1);

    // One left: still ticking; none left: stopped.
    live.release();
    EXPECT_TRUE(live.running());
    live.release();
    EXPECT_FALSE(live.running());
    EXPECT_EQ(scheduler.live(), 0);
    live.release(); // an extra release is harmless
    // Proves that the extra release did not push the count below zero; at -1 this retain would
    // only bring it back to 0 and the clock would stay stopped.
    live.retain();
    EXPECT_TRUE(live.running());

    // Reduced motion: held at 0.8, no clock at all, even while shown.
    live.setReduceMotion(true);
    EXPECT_FALSE(live.running());
    EXPECT_EQ(scheduler.live(), 0);
    EXPECT_DOUBLE_EQ(live.fraction(), 0.8);
    EXPECT_EQ(Labels::percentLabel(live.fraction()), QStringLiteral("80%"));
    EXPECT_EQ(Labels::etaLabel(live.fraction()), QStringLiteral("~1 min left"));
    // Counted after the switch to reduced motion, so a signal from the switch itself does not
    // matter; what follows must add none, though time moves on and the scheduler is fired.
    const int changes = moved.count();
    now = now.addSecs(2);
    scheduler.fireAll();
    EXPECT_EQ(moved.count(), changes);

    // Motion back: the clock runs again from the present moment.
    live.setReduceMotion(false);
    // The earlier retain still stands, so no new one is needed. The time is now 9 s after the
    // epoch, 2 s into the second cycle, which gives about 0.323 without firing a tick.
    EXPECT_TRUE(live.running());
    EXPECT_NEAR(live.fraction(), 0.06 + 0.92 * 2.0 / 7.0, 1e-9);
}

// The banner counts against 3.7 GB instead of 1.8 GB, yet rounds and leaves values unclamped in
// the same way: 0.125 * 3.7 = 0.4625 shows 0.5 GB, and 1.3 shows 4.8 GB. Pausing drops the time
// left but keeps the size.
TEST(BackgroundDownloadLive, TheDashboardBannerReadsTheMockDownload)
{
    const struct { double p; bool paused; const char *status; const char *note; } rows[] = {
        {0, false, "Downloading AI to your computer · 0.0 GB of 3.7 GB · ~3 min left", "0% · "},
        {0.125, false, "Downloading AI to your computer · 0.5 GB of 3.7 GB · ~3 min left", "13% · "},
        {0.5, false, "Downloading AI to your computer · 1.9 GB of 3.7 GB · ~2 min left", "50% · "},
        {1.0, false, "Downloading AI to your computer · 3.7 GB of 3.7 GB · ~1 min left", "100% · "},
        {1.3, false, "Downloading AI to your computer · 4.8 GB of 3.7 GB · ~1 min left", "130% · "},
        {0.5, true, "Paused · 1.9 GB of 3.7 GB", "50% · "},
    };
    for (const auto &row : rows) {
        // The middle dot takes two bytes in UTF-8, so these rows need fromUtf8; the Latin-1
        // strings used for the plain labels would turn it into two characters.
        EXPECT_EQ(Labels::bannerStatus(row.p, row.paused), QString::fromUtf8(row.status)) << row.p;
        EXPECT_TRUE(Labels::bannerNote(row.p).startsWith(QString::fromUtf8(row.note))) << row.p;
    }
}
