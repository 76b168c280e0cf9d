// The live loop on its own thread while the main thread runs no events (a
// window busy drawing): the ticks still read, split and flush both sides,
// and once the main thread runs, their lines, partial text and ends arrive
// in the order the ticks made them. Built for ThreadSanitizer with the
// capture path.
#include "support/RecordingFakes.h"
#include "support/Waiting.h"

#include "Recording/State/LiveLoop.h"
#include "Recording/State/SessionClock.h"
#include "Recording/State/SideTranscriber.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

class LiveLoopThreadTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        sessionClock.setStart(clock.now());
        for (SideTranscriber *side : {&me, &them})
            side->setClock([this] { return sessionClock.elapsedMs(); });
    }

    // One tick handed over and run to its end on the loop's thread, with
    // no event run here: its end schedules the next.
    bool tickWithoutEvents()
    {
        clock.advance(LiveLoop::tickMs);
        return Waiting::until([&] { return clock.pendingCount() == 1; });
    }

    FakeClock clock;
    SessionClock sessionClock{clock};
    FakeTelemetry telemetry;
    std::shared_ptr<PuppetScript> meScript = std::make_shared<PuppetScript>();
    std::shared_ptr<PuppetScript> themScript = std::make_shared<PuppetScript>();
    SideTranscriber me{Speaker::me, [s = meScript] { return std::make_unique<PuppetRecognizer>(s); }};
    SideTranscriber them{Speaker::them, [s = themScript] { return std::make_unique<PuppetRecognizer>(s); }};
    std::atomic<bool> recording{true};
    LiveLoop loop{me,
                  them,
                  {[this] { return recording.load(); }, [this] { return sessionClock.elapsedMs(); }},
                  []() -> std::variant<std::shared_ptr<VoiceActivityDetector>, QString> {
                      return std::make_shared<VoiceActivityDetector>(std::make_shared<LoudnessProbability>());
                  },
                  clock,
                  telemetry};
};

TEST_F(LiveLoopThreadTest, TicksGoOnWhileTheMainThreadIsBusyAndTheirResultsArriveInOrder)
{
    QSignalSpy loaded(&loop, &LiveLoop::modelsLoaded);
    loop.start(QStringLiteral("/models/speech"));
    ASSERT_TRUE(Waiting::pumpUntil([&] { return loaded.count() == 1; }));
    ASSERT_EQ(clock.pendingCount(), 1);

    QSignalSpy meLines(&me, &SideTranscriber::linesCommitted);
    QSignalSpy themLines(&them, &SideTranscriber::linesCommitted);
    QSignalSpy ended(&loop, &LiveLoop::tickFinished);
    const QStringList sentences = {QStringLiteral("Alpha one."), QStringLiteral("Bravo two."), QStringLiteral("Charlie three."),
                                   QStringLiteral("Delta four."), QStringLiteral("Echo five")};
    int ticks = 0;
    for (qsizetype said = 1; said <= sentences.size(); ++said) {
        meScript->say(QStringList(sentences.mid(0, said)).join(u' '));
        themScript->say(QStringLiteral("Still talking"));
        ASSERT_TRUE(tickWithoutEvents()) << "tick " << ticks;
        ++ticks;
    }
    // The unfinished text stands still: the idle ticks flush it, on the
    // recognisers' workers.
    for (int i = 0; i < SideTranscriber::idleTicksBeforeFlush; ++i, ++ticks)
        ASSERT_TRUE(tickWithoutEvents()) << "idle tick " << i;
    ASSERT_TRUE(Waiting::until([&] { return meScript->callsSnapshot().contains(QStringLiteral("finish")); }));
    EXPECT_TRUE(themScript->callsSnapshot().contains(QStringLiteral("finish")));

    // Decided on the loop's thread, and nothing shown here yet.
    EXPECT_EQ(me.splitter().lastSeenLength, 0) << "the flush has reset the splitter";
    EXPECT_EQ(meLines.count(), 0);
    EXPECT_EQ(ended.count(), 0);
    EXPECT_TRUE(loop.tickInFlight());

    ASSERT_TRUE(Waiting::pumpUntil([&] { return ended.count() == ticks; }));
    EXPECT_FALSE(loop.tickInFlight());
    QStringList shown;
    for (const QList<QVariant> &call : meLines)
        for (const Segment &line : call.first().value<QList<Segment>>())
            shown << line.text;
    EXPECT_EQ(shown.join(u' '), sentences.join(u' ')) << "every line once, in the order said";
    ASSERT_EQ(themLines.count(), 1);
    EXPECT_EQ(themLines.first().first().value<QList<Segment>>().first().text, QStringLiteral("Still talking"));
    EXPECT_EQ(me.partial(), QString());
    EXPECT_FALSE(me.speaking());
    loop.stop();
}

} // namespace
