#include "Design/AnimationFiles.h"
#include "Design/DotSpinnerTicker.h"
#include "Design/ToastState.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace std::chrono_literals;

TEST(ToastState, StaysItsDurationThenClearsItself)
{
    ManualClock clock;
    ToastState toasts(clock);
    toasts.show(QStringLiteral("checkmark"), QStringLiteral("Note saved"));
    ASSERT_TRUE(toasts.hasToast());
    EXPECT_FALSE(toasts.hasSubtitle());
    clock.advance(3499ms);
    EXPECT_TRUE(toasts.hasToast());
    clock.advance(1ms);
    EXPECT_FALSE(toasts.hasToast());
    EXPECT_EQ(clock.activeTimers(), 0);
}

TEST(ToastState, AReplacementGetsTheFullDurationFromItsOwnStart)
{
    ManualClock clock;
    ToastState toasts(clock);
    toasts.show(QStringLiteral("doc.on.doc"), QStringLiteral("Transcript copied"), QString());
    EXPECT_TRUE(toasts.hasSubtitle()); // an empty text is still a second line
    const QString first = toasts.toastId();
    clock.advance(2000ms);
    toasts.show(QStringLiteral("doc.on.doc"), QStringLiteral("Transcript copied"), QString());
    EXPECT_NE(toasts.toastId(), first); // same texts, a new toast
    clock.advance(3000ms);
    EXPECT_TRUE(toasts.hasToast());
    clock.advance(500ms);
    EXPECT_FALSE(toasts.hasToast());
}

TEST(ToastState, EqualValueKeepsTimingAndClearingStopsIt)
{
    ManualClock clock;
    ToastState toasts(clock);
    QSignalSpy changed(&toasts, &ToastState::toastChanged);
    const Toast t = Toast::make(QStringLiteral("star"), QStringLiteral("Star removed"));
    toasts.setToast(t);
    clock.advance(3000ms);
    toasts.setToast(t); // same identifier: nothing restarts
    EXPECT_EQ(changed.count(), 1);
    clock.advance(500ms);
    EXPECT_FALSE(toasts.hasToast());

    toasts.setToast(Toast::make(QStringLiteral("star.fill"), QStringLiteral("Note starred")));
    toasts.clear();
    EXPECT_FALSE(toasts.hasToast());
    EXPECT_EQ(clock.activeTimers(), 0);
}

TEST(ToastState, DurationsOutsideTheTimerRangeAreClamped)
{
    ManualClock clock;
    ToastState toasts(clock);
    for (const double bad : {-1.0, qQNaN(), qInf()}) {
        toasts.setDuration(bad);
        EXPECT_TRUE(std::isfinite(toasts.duration()));
        EXPECT_GE(toasts.duration(), 0.0);
    }
    toasts.setDuration(-2);
    toasts.show(QStringLiteral("xmark"), QStringLiteral("Gone"));
    clock.advance(0ms);
    EXPECT_FALSE(toasts.hasToast());
}

TEST(DotSpinnerTicker, TicksThroughTheFramesWhileShown)
{
    ManualClock clock;
    DotSpinnerTicker ticker(clock);
    EXPECT_EQ(ticker.frame(), QStringLiteral("\u280B"));
    ticker.setActive(true);
    clock.advance(80ms);
    EXPECT_EQ(ticker.frame(), QStringLiteral("\u2819"));
    clock.advance(720ms); // ten ticks in all
    EXPECT_EQ(ticker.frame(), QStringLiteral("\u280B"));

    // Off screen and back: from the first frame, with one ticker.
    ticker.setActive(false);
    EXPECT_EQ(clock.activeTimers(), 0);
    clock.advance(240ms);
    ticker.setActive(true);
    EXPECT_EQ(ticker.index(), 0);
    EXPECT_EQ(clock.activeTimers(), 1);
    clock.advance(160ms);
    EXPECT_EQ(ticker.index(), 2);
}

TEST(DotSpinnerTicker, ReducedMotionStandsStillAndRestartsWhenLifted)
{
    ManualClock clock;
    DotSpinnerTicker ticker(clock);
    ticker.setActive(true);
    clock.advance(240ms);
    ticker.setReduceMotion(true);
    EXPECT_EQ(ticker.frame(), QStringLiteral("\u2834"));
    EXPECT_FALSE(ticker.ticking());
    clock.advance(800ms);
    EXPECT_EQ(ticker.frame(), QStringLiteral("\u2834"));
    ticker.setReduceMotion(false);
    EXPECT_EQ(ticker.frame(), QStringLiteral("\u280B"));
    clock.advance(80ms);
    EXPECT_EQ(ticker.index(), 1);
    EXPECT_EQ(ticker.longestFrame(), 1);
}

TEST(AnimationFiles, FindsBundledDocumentsByPlainNameOnly)
{
    for (const char *name : {"ai-star-spinning", "wavy-dotted-line", "wavy-dotted-line-dark", "empty-search", "chat-shimmer"})
        EXPECT_FALSE(AnimationFiles::locate(QString::fromLatin1(name)).isEmpty()) << name;
    for (const char *name : {"no-such-animation", "", "../Animations/chat-shimmer", "/etc/passwd", "a/b"})
        EXPECT_TRUE(AnimationFiles::locate(QString::fromLatin1(name)).isEmpty()) << name;
}
