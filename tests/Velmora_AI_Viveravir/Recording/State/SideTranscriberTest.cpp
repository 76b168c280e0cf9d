#include "support/RecordingFakes.h"
#include "support/ScriptedSpeechRecognizer.h"
#include "support/TestGate.h"

#include "Recording/State/SideTranscriber.h"
#include "Recording/Transcription/LiveVADProcessor.h"
#include "Recording/Transcription/TranscriptionEngine.h"

#include <QSignalSpy>

#include <numeric>

namespace {

// Both sides are the same kind: every case runs once as "me" and once as "them".
class SideTranscriberTest : public TempDirTest, public testing::WithParamInterface<Speaker>
{
protected:
    void SetUp() override
    {
        TempDirTest::SetUp();
        side = std::make_unique<SideTranscriber>(GetParam(), [script = script] { return std::make_unique<PuppetRecognizer>(script); });
        ASSERT_EQ(side->load(QStringLiteral("/models/speech")).result(), std::nullopt);
        side->setDetector(std::make_shared<VoiceActivityDetector>(std::make_shared<LoudnessProbability>()));
    }

    // One loud chunk, then four quiet ones: the detector reports the speech
    // as over, and the recogniser is finished there.
    void speakThenPause()
    {
        QSignalSpy paused(side.get(), &SideTranscriber::pauseDetected);
        QSignalSpy settled(side.get(), &SideTranscriber::finishesSettled);
        side->hear(std::vector<float>(4096, 0.9f));
        for (int i = 0; i < 4; ++i)
            side->hear(std::vector<float>(4096, 0.0f));
        ASSERT_TRUE(pumpUntil([&] { return paused.count() > 0 && settled.count() > 0; }));
        EXPECT_FALSE(side->finishing());
    }

    std::shared_ptr<PuppetScript> script = std::make_shared<PuppetScript>();
    std::unique_ptr<SideTranscriber> side;
};

TEST_P(SideTranscriberTest, FinishedSentencesAreCommittedAndTheRestIsThePartialText)
{
    QSignalSpy committed(side.get(), &SideTranscriber::linesCommitted);
    QSignalSpy speaking(side.get(), &SideTranscriber::speakingChanged);

    EXPECT_TRUE(side->ingest(QStringLiteral("um hello there. How are"), 400));
    ASSERT_EQ(committed.count(), 1);
    const auto lines = committed.first().first().value<QList<Segment>>();
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines[0].speaker, GetParam());
    EXPECT_EQ(lines[0].text, QStringLiteral("Hello there."));
    EXPECT_EQ(side->partial(), QStringLiteral("How are"));
    EXPECT_TRUE(side->speaking());
    EXPECT_EQ(speaking.count(), 1);

    // The same text again: nothing grew, nothing new is committed.
    EXPECT_FALSE(side->ingest(QStringLiteral("um hello there. How are"), 650));
    EXPECT_EQ(committed.count(), 1);
    EXPECT_EQ(speaking.count(), 1);
}

TEST_P(SideTranscriberTest, UnfinishedTextIsDueAfterEightIdleTicksOrAPause)
{
    // Nothing unfinished: neither idling nor a pause makes a flush due, and the pause is used up.
    speakThenPause();
    EXPECT_TRUE(side->pauseHeard()) << "it finished no text";
    EXPECT_FALSE(side->flushDue(false));
    EXPECT_FALSE(side->pauseHeard());

    side->ingest(QStringLiteral("So the plan"), 250);
    EXPECT_FALSE(side->flushDue(true));
    for (int i = 1; i < SideTranscriber::idleTicksBeforeFlush; ++i)
        ASSERT_FALSE(side->flushDue(false)) << "due early, at idle tick " << i;
    EXPECT_TRUE(side->flushDue(false));
    EXPECT_EQ(side->idleTicks(), 0);

    // Growth starts the count over.
    side->ingest(QStringLiteral("So the plan is"), 500);
    EXPECT_FALSE(side->flushDue(true));
    EXPECT_FALSE(side->flushDue(false));

    // A pause finishes the recogniser where it is heard: its text is a line, and nothing is left due.
    QSignalSpy committed(side.get(), &SideTranscriber::linesCommitted);
    script->say(QStringLiteral("So the plan is"));
    speakThenPause();
    ASSERT_EQ(committed.count(), 1);
    EXPECT_EQ(committed.first().first().value<QList<Segment>>().first().text, QStringLiteral("So the plan is"));
    EXPECT_FALSE(side->pauseHeard());
    EXPECT_FALSE(side->flushDue(false));

    // A pause that finished no text (a recogniser that lags shows it after
    // the pause) makes that text due at once, even while growing.
    speakThenPause();
    side->ingest(QStringLiteral("Late words"), 750);
    EXPECT_TRUE(side->flushDue(true));

    // A dropped detector's answers no longer count.
    side->hear(std::vector<float>(4096, 0.9f));
    side->setDetector(nullptr);
    EXPECT_FALSE(side->hasDetector());
    EXPECT_FALSE(side->pauseHeard());
}

// Where each line ends in the audio the recogniser heard: the samples it had
// been handed at each finish.
std::vector<size_t> finishPositions(PuppetScript &script)
{
    const std::vector<size_t> sizes = script.appendedSizes();
    std::vector<size_t> out;
    for (size_t appends : script.appendsAtEachFinish())
        out.push_back(std::accumulate(sizes.begin(), sizes.begin() + qsizetype(std::min(appends, sizes.size())), size_t(0)));
    return out;
}

// Capture's buffers do not line up with the detector's chunks. After the
// full wait for silence the line ends with the buffer that ended it. Under
// the other side's turn a short pause ends the stretch, and the next
// phrase's first word may sit in the chunk that ended it: the recogniser is
// finished at that chunk's quietest frame, and the word goes to the next line.
// The far end yields so only to talk that began after its own speech.
TEST_P(SideTranscriberTest, EachStretchEndsItsLineWhereItsSpeechIsOver)
{
    constexpr size_t chunk = VoiceActivityDetector::chunkSamples;
    constexpr size_t buffer = 1600;
    // The "me" side waits for two quiet chunks under the other side's turn, "them" for one.
    const size_t endingChunk = GetParam() == Speaker::me ? 5 : 4;
    struct Case
    {
        const char *name;
        std::vector<float> audio;
        bool otherTalking;
        size_t lineEndsAt;
        bool otherTalkingFirst = false; // from before this side's speech, not only after its first buffer
    };
    std::vector<float> fullWait(chunk, 0.9f);
    fullWait.resize(8 * chunk, 0.0f); // the fourth quiet chunk ends the speech
    fullWait.resize(9 * chunk, 0.8f); // the next phrase
    std::vector<float> underTurn(4 * chunk, 0.9f);
    underTurn.resize(endingChunk * chunk + chunk / 2, 0.0f);
    underTurn.resize(10 * chunk, 0.8f); // the next phrase, from the middle of the ending chunk
    // The other side talking already when this side began: the user yields
    // to it at once; the far end, whose turn began under the user's end,
    // goes on to the full wait.
    std::vector<float> underEarlierTalk(4 * chunk, 0.9f);
    underEarlierTalk.resize(8 * chunk, 0.0f);
    const size_t earlierTalkEnd = GetParam() == Speaker::me ? endingChunk * chunk + LiveVADProcessor::cutFrameSamples / 2
                                                            : 8 * chunk; // the end of the audio
    const std::vector<Case> cases = {
        {"after the full wait", fullWait, false, (5 * chunk + buffer - 1) / buffer * buffer},
        {"under the other side's turn", underTurn, true, endingChunk * chunk + LiveVADProcessor::cutFrameSamples / 2},
        {"under the other side's talk from before", underEarlierTalk, true, earlierTalkEnd, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        script = std::make_shared<PuppetScript>();
        side = std::make_unique<SideTranscriber>(GetParam(), [s = script] { return std::make_unique<PuppetRecognizer>(s); });
        ASSERT_EQ(side->load(QStringLiteral("/models/speech")).result(), std::nullopt);
        side->setDetector(std::make_shared<VoiceActivityDetector>(std::make_shared<LoudnessProbability>()));
        QSignalSpy settled(side.get(), &SideTranscriber::finishesSettled);
        for (size_t at = 0; at < c.audio.size(); at += buffer) {
            const size_t n = std::min(c.audio.size(), at + buffer) - at;
            side->hear(std::vector<float>(c.audio.begin() + qsizetype(at), c.audio.begin() + qsizetype(at + n)),
                       std::vector<bool>((n + 255) / 256, c.otherTalking && (at > 0 || c.otherTalkingFirst)));
        }
        side->releaseHeld(); // as the capture does when it stops
        ASSERT_TRUE(pumpUntil([&] { return settled.count() == 1 && script->heardSamples().size() == c.audio.size(); }))
            << script->heardSamples().size() << " samples heard";
        EXPECT_EQ(script->heardSamples(), c.audio) << "every sample once, in order";
        EXPECT_EQ(finishPositions(*script), std::vector<size_t>{c.lineEndsAt});
    }
}

// Speech with no pause the detector can hear (the user talking on under the
// other side's turn): a line is cut at 20 s at the latest, at its quietest
// frame, and the recogniser is finished there, so no line grows without end.
// The recogniser is told, in order with the audio, when the speech has
// fallen quiet for two chunks (so it can run its closing passes while the
// pause is being confirmed) and when it goes on instead; the finish comes
// after the full wait.
TEST_P(SideTranscriberTest, TheRecogniserHearsWhenSpeechFallsQuietAndWhenItGoesOnBeforeTheFinish)
{
    script->say(QStringLiteral("we can begin"));
    QSignalSpy settled(side.get(), &SideTranscriber::finishesSettled);
    for (const float level : {0.9f, 0.0f, 0.9f, 0.0f, 0.0f, 0.9f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f})
        side->hear(std::vector<float>(4096, level));
    ASSERT_TRUE(pumpUntil([&] { return settled.count() > 0; }));
    (void)side->engine().withManager([](StreamingSpeechRecognizer *) {}).waitForFinished();
    // One quiet chunk between words tells nothing; two do, the loud chunk
    // after them takes it back; then quiet until the fourth quiet chunk
    // ends it, and the quiet after the finish starts nothing.
    EXPECT_EQ(script->endOfSpeechSnapshot(), (QStringList{QStringLiteral("prepare 20480"), QStringLiteral("resume 24576"),
                                                          QStringLiteral("prepare 32768"), QStringLiteral("finish 40960")}));
}

TEST_P(SideTranscriberTest, SpeechWithNoPauseEndsALineAtItsQuietestFrameWithinTwentySeconds)
{
    constexpr size_t buffer = 1600;
    std::vector<float> audio(45 * 16000, 0.9f);
    // Two breaths between words, each in the last five seconds before a cut.
    const std::vector<size_t> breaths = {17'000 * 16, 33'000 * 16};
    for (size_t breath : breaths)
        std::fill(audio.begin() + qsizetype(breath), audio.begin() + qsizetype(breath + 1024), 0.05f);
    int heardMs = 0;
    side->setClock([&heardMs] { return heardMs; });
    QList<Segment> lines;
    QObject::connect(side.get(), &SideTranscriber::linesCommitted, side.get(), [&](const QList<Segment> &committed) { lines << committed; });
    // The loop below may be over before the worker finishes the first line;
    // the second must still have words then.
    script->sayInEveryUtterance(QStringLiteral("and so on"));
    for (size_t at = 0; at < audio.size(); at += buffer) {
        heardMs = int((at + buffer) / 16);
        side->hear(std::vector<float>(audio.begin() + qsizetype(at), audio.begin() + qsizetype(at + buffer)), std::vector<bool>(7, true));
    }
    ASSERT_TRUE(pumpUntil([&] { return lines.size() == 2 && !side->finishing(); })) << lines.size() << " lines";

    const std::vector<size_t> ends = finishPositions(*script);
    ASSERT_EQ(ends.size(), 2u);
    for (size_t i = 0; i < ends.size(); ++i) {
        EXPECT_GE(ends[i], breaths[i]);
        EXPECT_LE(ends[i], breaths[i] + 1024) << "the recogniser is finished in the breath";
        EXPECT_LE(lines[qsizetype(i)].endMs - lines[qsizetype(i)].startMs, 20'000);
    }
    EXPECT_EQ(lines[1].startMs, lines[0].endMs) << "the next line starts at the cut";
}

// Audio held back for a stretch that may still be cut belongs to its
// session: a dismissed session's never reaches the next one's recogniser.
TEST_P(SideTranscriberTest, WhatADismissedSessionHeldBackIsDropped)
{
    constexpr size_t buffer = 1600;
    for (size_t at = 0; at < 16 * 16000; at += buffer)
        side->hear(std::vector<float>(buffer, 0.9f)); // past 15 s the rest waits for the cut
    ASSERT_TRUE(pumpUntil([&] { return script->heardSamples().size() == 15 * 16000; })) << script->heardSamples().size();
    side->release(false).waitForFinished();
    side->beginSession();
    side->setDetector(std::make_shared<VoiceActivityDetector>(std::make_shared<LoudnessProbability>()));
    side->hear(std::vector<float>(buffer, 0.1f));
    ASSERT_TRUE(pumpUntil([&] { return script->heardSamples().size() >= 15 * 16000 + buffer; }));
    const std::vector<float> heard = script->heardSamples();
    EXPECT_EQ(heard.size(), 15 * 16000 + buffer);
    EXPECT_FLOAT_EQ(heard.back(), 0.1f);
}

TEST_P(SideTranscriberTest, AFlushFinishesTheRecogniserCommitsTheRestAndStartsOver)
{
    script->say(QStringLiteral("We should ship"));
    side->ingest(QStringLiteral("We should ship"), 250);
    QSignalSpy committed(side.get(), &SideTranscriber::linesCommitted);
    side->flush(900);

    const QStringList calls = script->callsSnapshot();
    EXPECT_EQ(calls.mid(calls.indexOf(QStringLiteral("finish"))), (QStringList{QStringLiteral("finish"), QStringLiteral("reset")}));
    ASSERT_EQ(committed.count(), 1);
    const auto lines = committed.first().first().value<QList<Segment>>();
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines[0].speaker, GetParam());
    EXPECT_EQ(lines[0].text, QStringLiteral("We should ship"));
    EXPECT_EQ(side->partial(), QString());
    EXPECT_FALSE(side->speaking());

    // The reset recogniser's new text is new.
    EXPECT_TRUE(side->ingest(QStringLiteral("Next point."), 1200));
    ASSERT_EQ(committed.count(), 2);
    EXPECT_EQ(committed.last().first().value<QList<Segment>>().first().text, QStringLiteral("Next point."));
}

TEST_P(SideTranscriberTest, LinesTheEchoJudgeHoldsAreNotCommittedAndOnlyHeardSpansAreJudged)
{
    QList<Segment> judged;
    side->setEchoJudge([&](const Segment &line) {
        judged << line;
        return line.text.contains(QStringLiteral("far end"), Qt::CaseInsensitive);
    });
    QSignalSpy committed(side.get(), &SideTranscriber::linesCommitted);
    QSignalSpy held(side.get(), &SideTranscriber::linesHeldAsEcho);
    const auto flushSaying = [&](const QString &text, int atMs) {
        script->say(text);
        side->ingest(text, atMs);
        side->flush(atMs + 500);
    };

    // No speech heard for it: the span is the ticks', too rough to judge by.
    flushSaying(QStringLiteral("The far end"), 250);
    EXPECT_EQ(committed.count(), 1);
    EXPECT_TRUE(judged.isEmpty());

    // Speech heard, and the judge calls it echo: held, not shown.
    speakThenPause();
    flushSaying(QStringLiteral("The far end again"), 1500);
    EXPECT_EQ(committed.count(), 1);
    ASSERT_EQ(held.count(), 1);
    EXPECT_EQ(held.first().first().value<QList<Segment>>().first().text, QStringLiteral("The far end again"));
    ASSERT_EQ(judged.size(), 1);
    EXPECT_EQ(judged[0].startMs, 0) << "judged on the span the detector heard";

    // The user's own words in a heard span are judged and shown.
    speakThenPause();
    flushSaying(QStringLiteral("My own words"), 3000);
    EXPECT_EQ(committed.count(), 2);
    EXPECT_EQ(judged.size(), 2);
    EXPECT_EQ(held.count(), 1);
}

TEST_P(SideTranscriberTest, TheClosingFlushCommitsAgainstTheSplitterAsItStoodAtTheStop)
{
    side->ingest(QStringLiteral("First. Second"), 250);
    const StreamSplitter atStop = side->splitter();
    side->ingest(QStringLiteral("First. Second. Third"), 500); // arrives after the stop was asked for
    const QList<Segment> lines = side->commitFinal(atStop, QStringLiteral("First. Second. Third"), 800);
    QStringList texts;
    for (const Segment &s : lines)
        texts << s.text;
    EXPECT_EQ(texts, QStringList{QStringLiteral("Second. Third")});
    EXPECT_EQ(side->splitter().lastSeenLength, 0);
    EXPECT_FALSE(side->speaking());

    // Stop drops only the speaking flag; the partial text waits for the closing flush.
    side->ingest(QStringLiteral("Still"), 900);
    side->markSilent();
    EXPECT_FALSE(side->speaking());
    EXPECT_EQ(side->partial(), QStringLiteral("Still"));
}

// The recogniser decodes what it hears as it comes, not at the next tick, so
// a stretch's finish is left with little more than the recogniser's closing pass.
TEST_P(SideTranscriberTest, WhatIsHeardIsDecodedWithoutWaitingForATick)
{
    constexpr size_t buffer = 1600;
    for (int i = 0; i < 6; ++i)
        side->hear(std::vector<float>(buffer, 0.9f));
    ASSERT_TRUE(pumpUntil([&] { return script->heardSamples().size() == 6 * buffer; })) << script->heardSamples().size();
    side->engine().withManager([](StreamingSpeechRecognizer *) {}).waitForFinished();
    EXPECT_EQ(script->decodedSamples(), 6 * buffer);
}

// A finished stretch's line is closed on the engine's closing worker while
// the next speech goes to the spare recogniser. A tick while that closing is
// under way decides nothing, so the next stretch's text never reaches the
// splitter before the last stretch's line; the tick after it reads the
// next stretch from its start.
TEST_P(SideTranscriberTest, ATickWhileALineIsBeingClosedDecidesNothing)
{
    std::mutex madeLock;
    std::vector<std::shared_ptr<ScriptedSpeechRecognizer::Record>> records;
    const QStringList words{QStringLiteral("so"), QStringLiteral("we"), QStringLiteral("agree"), QStringLiteral("then"),
                            QStringLiteral("good"), QStringLiteral("fine")};
    side = std::make_unique<SideTranscriber>(GetParam(), [&]() -> std::unique_ptr<StreamingSpeechRecognizer> {
        auto record = std::make_shared<ScriptedSpeechRecognizer::Record>();
        std::lock_guard guard(madeLock);
        records.push_back(record);
        return std::make_unique<ScriptedSpeechRecognizer>(words, 4096, record);
    });
    ASSERT_EQ(side->load(QStringLiteral("/models/speech")).result(), std::nullopt);
    ASSERT_EQ(records.size(), 2u) << "the recogniser and its spare";
    side->setDetector(std::make_shared<VoiceActivityDetector>(std::make_shared<LoudnessProbability>()));
    TestGate gate;
    records[0]->atFinish = [&] { gate.pass(); };
    QSignalSpy committed(side.get(), &SideTranscriber::linesCommitted);
    QSignalSpy settled(side.get(), &SideTranscriber::finishesSettled);
    const auto always = [](const std::function<void()> &work) {
        work();
        return true;
    };

    side->hear(std::vector<float>(4096, 0.9f));
    for (int i = 0; i < 4; ++i)
        side->hear(std::vector<float>(4096, 0.0f));
    ASSERT_TRUE(Waiting::until([&] { return gate.arrived() == 1; }));
    side->hear(std::vector<float>(2 * 4096, 0.9f)); // the next phrase, to the spare
    const SideTranscriber::TickResult during = Waiting::resultOf(side->tick(1500, always));
    EXPECT_EQ(during.read.order, 0u);
    EXPECT_FALSE(during.flushed);
    EXPECT_EQ(side->splitter().lastSeenLength, 0);

    gate.open();
    ASSERT_TRUE(pumpUntil([&] { return settled.count() > 0; }));
    ASSERT_EQ(committed.count(), 1);
    const QList<Segment> line = committed.first().first().value<QList<Segment>>();
    ASSERT_EQ(line.size(), 1);
    const QString first = line[0].text;
    EXPECT_TRUE(first.startsWith(QStringLiteral("So"))) << first.toStdString();

    const SideTranscriber::TickResult after = Waiting::resultOf(side->tick(1750, always));
    EXPECT_GT(after.read.order, 0u);
    EXPECT_TRUE(after.read.lines.isEmpty());
    EXPECT_TRUE(after.read.partial.startsWith(QStringLiteral("So"))) << after.read.partial.toStdString() << " after " << first.toStdString();
    EXPECT_EQ(records[1]->callsSnapshot().filter(QStringLiteral("finish")).size(), 0);
}

INSTANTIATE_TEST_SUITE_P(BothSides, SideTranscriberTest, testing::Values(Speaker::me, Speaker::them),
                         [](const testing::TestParamInfo<Speaker> &info) { return info.param == Speaker::me ? "me" : "them"; });

} // namespace
