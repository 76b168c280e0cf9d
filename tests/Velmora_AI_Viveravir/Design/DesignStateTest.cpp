#include "Design/AnimationFiles.h"
#include "Design/AnimationStep.h"
#include "Design/DotSpinnerTicker.h"
#include "Design/MotionBudget.h"
#include "Design/StepAlignedCall.h"
#include "Design/WindowRest.h"
#include "Design/ToastState.h"

#include <QSignalSpy>
#include <optional>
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

// Given the page's step, the spinner moves only on it: one frame per step,
// drawn in the same frames as the page's other animations, with no timer of
// its own; off screen it stands, and back on screen it starts from frame 0.
TEST(DotSpinnerTicker, OnAPageStepItAdvancesWithTheStepAlone)
{
    ManualClock clock;
    AnimationStep step(clock);
    DotSpinnerTicker ticker(clock);
    ticker.setStep(&step);
    ticker.setActive(true);
    EXPECT_EQ(clock.activeTimers(), 0);
    step.setRunning(true);
    EXPECT_EQ(clock.activeTimers(), 1);
    QSignalSpy stepped(&step, &AnimationStep::stepped);
    QSignalSpy frames(&ticker, &DotSpinnerTicker::frameChanged);
    clock.advance(AnimationStep::interval * 3);
    EXPECT_EQ(stepped.count(), 3);
    EXPECT_EQ(ticker.index(), 3);
    EXPECT_EQ(frames.count(), 3);
    EXPECT_TRUE(ticker.ticking());

    ticker.setActive(false);
    EXPECT_FALSE(ticker.ticking());
    clock.advance(AnimationStep::interval * 2);
    EXPECT_EQ(ticker.index(), 3);
    ticker.setActive(true);
    EXPECT_EQ(ticker.index(), 0);
    clock.advance(AnimationStep::interval);
    EXPECT_EQ(ticker.index(), 1);

    ticker.setReduceMotion(true);
    clock.advance(AnimationStep::interval * 2);
    EXPECT_EQ(ticker.frame(), DotSpinnerTicker::stillFrame());
    EXPECT_EQ(ticker.index(), 0);

    // Without the step again: its own 80 ms timer.
    ticker.setReduceMotion(false);
    ticker.setStep(nullptr);
    step.setRunning(false);
    EXPECT_EQ(clock.activeTimers(), 1);
    clock.advance(80ms);
    EXPECT_EQ(ticker.index(), 1);
}

// A step set wider (or narrower) than the spinner's 80 ms frame beats at
// its own interval, and the spinner on it moves by the frames each beat
// stands for: after the same time it shows the frame its own timer would.
TEST(DotSpinnerTicker, OnAWiderOrNarrowerStepItKeepsItsSpeed)
{
    struct Case {
        int stepMs;
        int beats;
        int index;   // frames shown after the beats
        int changes; // beats that showed a new frame
    };
    const Case cases[] = {
        {80, 3, 3, 3},   // one frame a beat
        {120, 1, 1, 1},  // 1.5 frames: one now, the half carried
        {120, 2, 3, 2},  // 240 ms: three frames in two beats
        {120, 5, 7, 5},  // 600 ms: 7.5 frames
        {160, 3, 6, 3},  // two frames a beat
        {40, 3, 1, 1},   // a frame every other beat, no redraw between
        {40, 4, 2, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.stepMs << " ms x " << c.beats);
        ManualClock clock;
        AnimationStep step(clock);
        step.setIntervalMs(c.stepMs);
        DotSpinnerTicker ticker(clock);
        ticker.setStep(&step);
        ticker.setActive(true);
        step.setRunning(true);
        QSignalSpy stepped(&step, &AnimationStep::stepped);
        QSignalSpy frames(&ticker, &DotSpinnerTicker::frameChanged);
        clock.advance(std::chrono::milliseconds(c.stepMs) * c.beats);
        EXPECT_EQ(stepped.count(), c.beats);
        EXPECT_EQ(ticker.index(), c.index);
        EXPECT_EQ(frames.count(), c.changes);
    }
}

// A new interval takes effect at once: the next beat comes a whole new
// interval after the change; a stopped step starts at its interval; the
// interval is never under 1 ms.
TEST(AnimationStep, ANewIntervalRestartsTheBeat)
{
    ManualClock clock;
    AnimationStep step(clock);
    EXPECT_EQ(step.intervalMs(), 80);
    QSignalSpy stepped(&step, &AnimationStep::stepped);
    QSignalSpy changed(&step, &AnimationStep::intervalMsChanged);
    step.setRunning(true);
    clock.advance(60ms);
    step.setIntervalMs(120);
    EXPECT_EQ(changed.count(), 1);
    clock.advance(100ms);
    EXPECT_EQ(stepped.count(), 0) << "160 ms in, but 100 since the change";
    clock.advance(20ms);
    EXPECT_EQ(stepped.count(), 1);
    clock.advance(240ms);
    EXPECT_EQ(stepped.count(), 3);

    step.setRunning(false);
    step.setIntervalMs(200);
    clock.advance(400ms);
    EXPECT_EQ(stepped.count(), 3) << "stopped";
    step.setRunning(true);
    clock.advance(199ms);
    EXPECT_EQ(stepped.count(), 3);
    clock.advance(1ms);
    EXPECT_EQ(stepped.count(), 4);

    step.setIntervalMs(200);
    EXPECT_EQ(changed.count(), 2) << "the same interval again changes nothing";
    step.setIntervalMs(0);
    EXPECT_EQ(step.intervalMs(), 1);
}

// A change made while the step runs waits for its next beat, the changes
// between two beats run once, and a beat with none runs nothing; none is
// lost: a held one runs when the step stops, when it goes away, and when
// the call leaves it; with no step, or a stopped one, a call runs at once.
TEST(StepAlignedCall, HoldsChangesForTheNextBeatAndLosesNone)
{
    ManualClock clock;
    auto step = std::make_unique<AnimationStep>(clock);
    int runs = 0;
    StepAlignedCall call([&runs] { ++runs; });

    call.request();
    EXPECT_EQ(runs, 1) << "no step: at once";
    call.setStep(step.get());
    call.request();
    EXPECT_EQ(runs, 2) << "a stopped step: at once";

    step->setRunning(true);
    clock.advance(AnimationStep::interval / 2);
    call.request();
    call.request();
    EXPECT_EQ(runs, 2);
    EXPECT_TRUE(call.pending());
    clock.advance(AnimationStep::interval / 2);
    EXPECT_EQ(runs, 3) << "the two fold into one, at the beat";
    clock.advance(AnimationStep::interval * 3);
    EXPECT_EQ(runs, 3) << "beats with nothing new run nothing";

    call.request();
    step->setRunning(false);
    EXPECT_EQ(runs, 4) << "held when the step stops";
    clock.advance(AnimationStep::interval * 2);
    EXPECT_EQ(runs, 4);

    step->setRunning(true);
    call.request();
    call.setStep(nullptr);
    EXPECT_EQ(runs, 5) << "held when the call leaves the step";
    call.setStep(step.get());
    call.request();
    step.reset();
    EXPECT_EQ(runs, 6) << "held when the step goes away";
    call.request();
    EXPECT_EQ(runs, 7);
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

// Each style's still frame (the middle one), its column in characters and
// its time per frame at speed 1.
TEST(DotSpinnerTicker, StylesStandOnTheirMiddleFrameAndKeepTheirColumn)
{
    using S = DotSpinnerTicker::Style;
    const struct { S style; const char16_t *still; int columns; int stepMs; } cases[] = {
        {S::Braille, u"\u2834", 1, 80},
        {S::BrailleDouble, u"\u2820\u2834", 2, 80},
        {S::Dots, u".. ", 3, 250},
        {S::Bounce, u"\u2804", 1, 120},
        {S::Line, u"-", 1, 100},
        {S::Bar, u"\u25B0\u25B0\u25B0", 3, 120},
        {S::Pulse, u"\u25CF", 1, 180},
    };
    for (const auto &c : cases) {
        ManualClock clock;
        DotSpinnerTicker ticker(clock);
        ticker.setStyle(c.style);
        ticker.setReduceMotion(true);
        ticker.setActive(true);
        EXPECT_EQ(ticker.frame(), QString::fromUtf16(c.still)) << int(c.style);
        EXPECT_FALSE(ticker.ticking()) << int(c.style);
        EXPECT_EQ(ticker.longestFrame(), c.columns) << int(c.style);
        EXPECT_EQ(DotSpinnerTicker::frameTime(DotSpinnerTicker::intervalOf(c.style), 1.0), std::chrono::milliseconds(c.stepMs))
            << int(c.style);
    }
    // The dots keep their trailing blanks: the first frame is one space.
    EXPECT_EQ(DotSpinnerTicker::framesOf(S::Dots).first(), QStringLiteral(" "));
}

TEST(DotSpinnerTicker, SpeedDividesTheIntervalAndIsBoundedBelow)
{
    ManualClock clock;
    DotSpinnerTicker ticker(clock);
    ticker.setSpeed(2);
    ticker.setActive(true);
    clock.advance(40ms);
    EXPECT_EQ(ticker.index(), 1);

    // Zero or negative speed runs 100 times slower than the interval.
    for (const double slow : {0.0, -3.0, 0.01}) {
        EXPECT_EQ(DotSpinnerTicker::frameTime(0.08, slow), 8000ms) << slow;
    }
    // A new speed on a shown spinner keeps the running step.
    ticker.setSpeed(0.5);
    clock.advance(40ms);
    EXPECT_EQ(ticker.index(), 2);
}

// A custom interval of 0, below 0 or an infinite speed would tick without
// pause on the main thread: the frame time never drops under 1/60 s. An
// interval that is not a finite number leaves the spinner still.
TEST(DotSpinnerTicker, CustomIntervalIsClampedAndNonFiniteStandsStill)
{
    const QStringList frames{QStringLiteral("a"), QStringLiteral("b")};
    const struct { double interval; double speed; std::optional<std::chrono::milliseconds> step; } cases[] = {
        {0.0, 1.0, 17ms},
        {-0.5, 1.0, 17ms},
        {0.001, 1.0, 17ms},
        {0.08, qInf(), 17ms},
        {0.5, 1.0, 500ms},
        {qQNaN(), 1.0, std::nullopt},
        {qInf(), 1.0, std::nullopt},
        {-qInf(), 1.0, std::nullopt},
        {0.08, qQNaN(), std::nullopt},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(DotSpinnerTicker::frameTime(c.interval, c.speed), c.step) << c.interval << " / " << c.speed;
        ManualClock clock;
        DotSpinnerTicker ticker(clock);
        ticker.setStyle(DotSpinnerTicker::Custom);
        ticker.setCustomFrames(frames);
        ticker.setCustomInterval(c.interval);
        ticker.setSpeed(c.speed);
        ticker.setActive(true);
        EXPECT_EQ(ticker.ticking(), c.step.has_value()) << c.interval;
        clock.advance(1000ms);
        // At most one tick per 1/60 s, however small the interval.
        EXPECT_LE(ticker.index(), 60) << c.interval;
        if (!c.step) {
            EXPECT_EQ(ticker.frame(), QStringLiteral("a")) << c.interval;
        }
    }
}

TEST(DotSpinnerTicker, CustomFramesOfNoneOrOneStartNoTicker)
{
    ManualClock clock;
    DotSpinnerTicker ticker(clock);
    ticker.setStyle(DotSpinnerTicker::Custom);
    ticker.setActive(true);
    EXPECT_EQ(ticker.frame(), QString());
    EXPECT_EQ(ticker.longestFrame(), 1);
    EXPECT_FALSE(ticker.ticking());

    ticker.setActive(false);
    ticker.setCustomFrames({QStringLiteral("\u25CF")});
    ticker.setActive(true);
    EXPECT_EQ(ticker.frame(), QStringLiteral("\u25CF"));
    EXPECT_FALSE(ticker.ticking());
    // Characters as seen: an accented letter of two code points is one.
    EXPECT_EQ(DotSpinnerTicker::longestFrameOf({QStringLiteral("e\u0301e\u0301")}), 2);
}

TEST(DotSpinnerTicker, NewStyleShowsAtTheSameCount)
{
    ManualClock clock;
    DotSpinnerTicker ticker(clock);
    ticker.setActive(true);
    clock.advance(400ms); // five braille ticks
    ticker.setStyle(DotSpinnerTicker::Line);
    EXPECT_EQ(ticker.index(), 5);
    EXPECT_EQ(ticker.frame(), QStringLiteral("/")); // 5 mod 4
    clock.advance(80ms); // still the braille step
    EXPECT_EQ(ticker.index(), 6);
}

// An endless decoration runs only while shown and only for its while; each
// showing grants a new while, and leaving the screen stops it at once.
TEST(MotionBudget, RunsWhileShownForItsDurationThenHoldsStill)
{
    ManualClock clock;
    MotionBudget budget(clock);
    budget.setDuration(8000);
    QSignalSpy changes(&budget, &MotionBudget::runningChanged);
    struct Step {
        const char *what;
        std::optional<bool> active;
        std::chrono::milliseconds advance;
        bool running;
    };
    const Step steps[] = {
        {"not shown yet", std::nullopt, 20000ms, false},
        {"shown", true, 0ms, true},
        {"within its while", std::nullopt, 7999ms, true},
        {"its while is over", std::nullopt, 1ms, false},
        {"left alone for long", std::nullopt, 60000ms, false},
        {"hidden", false, 0ms, false},
        {"shown again", true, 5000ms, true},
        {"hidden mid-way", false, 0ms, false},
        {"no time runs while hidden", std::nullopt, 60000ms, false},
        {"shown once more: a whole new while", true, 7999ms, true},
        {"over again", std::nullopt, 1ms, false},
    };
    for (const Step &s : steps) {
        if (s.active)
            budget.setActive(*s.active);
        clock.advance(s.advance);
        EXPECT_EQ(budget.running(), s.running) << s.what;
    }
    EXPECT_EQ(changes.count(), 6);
    EXPECT_EQ(clock.activeTimers(), 0);

    // No while at all: never runs.
    MotionBudget none(clock);
    none.setDuration(0);
    none.setActive(true);
    EXPECT_FALSE(none.running());
}

// Caches go only once the window has drawn nothing for a while, the heap a
// moment after; a frame in between starts the wait again.
TEST(WindowRest, ReleasesAfterFramesStopAndOnlyOncePerRest)
{
    ManualClock clock;
    int released = 0, returned = 0;
    WindowRest rest(clock, {[&] { ++released; }, [&] { ++returned; }});
    clock.advance(60000ms);
    EXPECT_EQ(released, 0) << "nothing drawn yet";
    for (int frame = 0; frame < 100; ++frame) {
        rest.frameDrawn();
        clock.advance(16ms);
    }
    EXPECT_EQ(released, 0) << "drawing";
    clock.advance(WindowRest::restAfter - 16ms);
    EXPECT_EQ(released, 1);
    EXPECT_EQ(returned, 0);
    clock.advance(WindowRest::heapAfter);
    EXPECT_EQ(returned, 1);
    clock.advance(60000ms);
    EXPECT_EQ(released, 1) << "one release per rest";
    EXPECT_EQ(returned, 1);

    // Frames between the release and the heap's return: the heap waits for
    // the next rest.
    const auto run = [&] {
        rest.frameDrawn();
        clock.advance(16ms);
        rest.frameDrawn();
    };
    run();
    clock.advance(WindowRest::restAfter);
    EXPECT_EQ(released, 2);
    run();
    clock.advance(WindowRest::heapAfter);
    EXPECT_EQ(returned, 1);
    clock.advance(WindowRest::restAfter);
    EXPECT_EQ(released, 3);
    clock.advance(WindowRest::heapAfter);
    EXPECT_EQ(returned, 2);
    EXPECT_EQ(clock.activeTimers(), 0);
}

// The real window draws one frame right after its release (so the graphics
// layer deletes what was released): that frame is a lone one, and neither
// starts another release nor holds back the heap's return.
TEST(WindowRest, TheFrameThatFollowsTheReleaseKeepsTheRest)
{
    ManualClock clock;
    int released = 0, returned = 0;
    std::optional<WindowRest> rest;
    rest.emplace(clock, WindowRest::Actions{[&] {
                                                ++released;
                                                rest->frameDrawn();
                                            },
                                            [&] { ++returned; }});
    for (int frame = 0; frame < 30; ++frame) {
        rest->frameDrawn();
        clock.advance(16ms);
    }
    clock.advance(WindowRest::restAfter);
    EXPECT_EQ(released, 1);
    clock.advance(WindowRest::heapAfter);
    EXPECT_EQ(returned, 1) << "the heap goes back after the frame the release drew";
    clock.advance(60s);
    EXPECT_EQ(released, 1);
    EXPECT_EQ(returned, 1);
    EXPECT_EQ(clock.activeTimers(), 0);
}

// A clock on screen that redraws the window once a second, or a caret
// blinking twice a second: the window still comes to rest after a run of
// frames, once, and a lone frame does not wake it; the next run does.
TEST(WindowRest, LoneFramesNeitherKeepTheWindowFromRestNorWakeIt)
{
    for (const auto gap : {1000ms, 500ms}) {
        SCOPED_TRACE(gap.count());
        ManualClock clock;
        int released = 0, returned = 0;
        WindowRest rest(clock, {[&] { ++released; }, [&] { ++returned; }});
        const auto run = [&](int frames) {
            for (int frame = 0; frame < frames; ++frame) {
                rest.frameDrawn();
                clock.advance(16ms);
            }
        };
        const auto tick = [&](std::chrono::milliseconds span) {
            for (auto spent = 0ms; spent < span; spent += gap) {
                rest.frameDrawn();
                clock.advance(gap);
            }
        };
        tick(20s);
        EXPECT_EQ(released, 0) << "lone frames alone";
        run(30);
        tick(WindowRest::restAfter + WindowRest::heapAfter);
        EXPECT_EQ(released, 1);
        EXPECT_EQ(returned, 1);
        tick(60s);
        EXPECT_EQ(released, 1) << "one release per rest";
        EXPECT_EQ(returned, 1);
        // Two frames closer than the gap are a run.
        rest.frameDrawn();
        clock.advance(WindowRest::busyGap - 1ms);
        rest.frameDrawn();
        clock.advance(WindowRest::restAfter);
        EXPECT_EQ(released, 2);
    }
}

TEST(AnimationFiles, FindsBundledDocumentsByPlainNameOnly)
{
    for (const char *name : {"ai-star-spinning", "wavy-dotted-line", "wavy-dotted-line-dark", "empty-search", "chat-shimmer"})
        EXPECT_FALSE(AnimationFiles::locate(QString::fromLatin1(name)).isEmpty()) << name;
    for (const char *name : {"no-such-animation", "", "../Animations/chat-shimmer", "/etc/passwd", "a/b"})
        EXPECT_TRUE(AnimationFiles::locate(QString::fromLatin1(name)).isEmpty()) << name;
}
