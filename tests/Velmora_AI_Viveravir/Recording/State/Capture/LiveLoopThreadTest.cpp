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

// A recogniser that hears words: each buffer whose first sample is loud
// (0.5 and up) is the word its level names, so the text is what the audio
// handed to it said since the last reset.
class HeardWordsRecognizer final : public StreamingSpeechRecognizer
{
public:
    static inline const QStringList vocabulary = {QStringLiteral("alpha"), QStringLiteral("bravo"), QStringLiteral("charlie"),
                                                  QStringLiteral("delta")};
    static float levelOf(int word) { return 0.5f + 0.1f * float(word); }

    std::optional<SpeechRecognizerError> loadModels(const QString &) override { return std::nullopt; }
    std::optional<SpeechRecognizerError> append(std::span<const float> samples) override
    {
        if (!samples.empty() && samples.front() >= 0.5f)
            m_words << vocabulary.value(int(std::lround((samples.front() - 0.5f) * 10.0f)));
        return std::nullopt;
    }
    std::optional<SpeechRecognizerError> processBufferedAudio() override { return std::nullopt; }
    QString currentText() override { return m_words.join(u' '); }
    std::variant<QString, SpeechRecognizerError> finish() override { return currentText(); }
    void reset() override { m_words.clear(); }

private:
    QStringList m_words;
};

// A tick that comes late (a loaded machine) after two stretches of speech,
// each ended by its pause: two lines, each of its own words and its own span.
TEST(LiveLoopStretchTest, PausesHeardBeforeALateTickEachEndALineOfTheirOwn)
{
    FakeClock clock;
    SessionClock sessionClock{clock};
    sessionClock.setStart(clock.now());
    FakeTelemetry telemetry;
    SideTranscriber me{Speaker::me, [] { return std::make_unique<HeardWordsRecognizer>(); }};
    SideTranscriber them{Speaker::them, [] { return std::make_unique<HeardWordsRecognizer>(); }};
    for (SideTranscriber *side : {&me, &them})
        side->setClock([&] { return sessionClock.elapsedMs(); });
    LiveLoop loop{me,
                  them,
                  {[] { return true; }, [&] { return sessionClock.elapsedMs(); }},
                  []() -> std::variant<std::shared_ptr<VoiceActivityDetector>, QString> {
                      return std::make_shared<VoiceActivityDetector>(std::make_shared<LoudnessProbability>());
                  },
                  clock,
                  telemetry};
    QSignalSpy loaded(&loop, &LiveLoop::modelsLoaded);
    loop.start(QStringLiteral("/models/speech"));
    ASSERT_TRUE(Waiting::pumpUntil([&] { return loaded.count() == 1; }));

    QSignalSpy lines(&me, &SideTranscriber::linesCommitted);
    QSignalSpy ended(&loop, &LiveLoop::tickFinished);
    // As the capture's worker hands it on: each buffer to the recogniser
    // and the detector, with the session's clock at its last sample.
    // The loop's own clock stands still: its tick is late.
    int heardMs = 0;
    const auto capture = [&](float level) {
        const std::vector<float> buffer(VoiceActivityDetector::chunkSamples, level);
        heardMs += VoiceActivityDetector::chunkSamples / 16;
        sessionClock.setStart(clock.now().addMSecs(-heardMs));
        me.hear(buffer);
    };
    for (const auto &[first, second] : {std::pair{0, 1}, std::pair{2, 3}}) {
        capture(HeardWordsRecognizer::levelOf(first));
        capture(HeardWordsRecognizer::levelOf(second));
        for (int i = 0; i < 4; ++i)
            capture(0.0f);
    }
    clock.advance(LiveLoop::tickMs);
    ASSERT_TRUE(Waiting::pumpUntil([&] { return ended.count() == 1; }));
    // Each stretch's line is closed beside the ticks, on a worker of its own:
    // both are in once no closing is under way and their queued calls here
    // have run, however late a loaded machine runs that worker.
    ASSERT_TRUE(Waiting::pumpUntil([&] { return !me.finishing(); }));

    QList<Segment> shown;
    for (const QList<QVariant> &call : lines)
        shown << call.first().value<QList<Segment>>();
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[0].text, QStringLiteral("Alpha bravo"));
    EXPECT_EQ(shown[1].text, QStringLiteral("Charlie delta"));
    EXPECT_LT(shown[0].endMs, shown[1].startMs) << "each line spans its own stretch";
    EXPECT_EQ(me.partial(), QString());
    loop.stop();
}

} // namespace
