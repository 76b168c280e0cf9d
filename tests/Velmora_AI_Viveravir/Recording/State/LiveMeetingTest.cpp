// A meeting of eight flite turns through the recording state with the real
// echo canceller, pause detector and recognisers, fed 100 ms buffers as the
// capture delivers them and ticked every 250 ms of audio, in three
// conditions: clean; the other side echoed into the microphone at -12 dB
// 60 ms later; that with each turn starting 1.5 s before the last one ends.
#include "support/RecordingFakes.h"
#include "FliteSpeech.h"
#include "MeetingScript.h"
#include "SpeechAudio.h"

#include "Recording/State/CaptureAdapters.h"
#include "Recording/Transcription/BleedGate.h"
#include "Recording/Transcription/TranscriptionEngine.h"
#include "Platform/Speech/PocketSphinxRecognizer.h"

#include <QProcess>
#include <QStandardPaths>

#include <future>
#include <map>
#include <set>

using namespace std::chrono_literals;

namespace {

const QString modelDir = QStringLiteral(VELMORA_POCKETSPHINX_MODEL_DIR);
constexpr int rate = SpeechAudio::sampleRate;

enum class Condition { clean, echo, overlap };

std::string conditionName(const testing::TestParamInfo<Condition> &info)
{
    switch (info.param) {
    case Condition::clean:
        return "Clean";
    case Condition::echo:
        return "EchoInTheMicrophone";
    case Condition::overlap:
        return "EchoAndOverlappingTurns";
    }
    return "Unknown";
}

const QList<MeetingTurn> &turns = meetingScript();

struct Meeting
{
    std::vector<float> me, them;       // what each capture delivers
    std::vector<float> meAlone, themAlone; // each side's clean speech, for the batch decoder
};

std::optional<Meeting> makeMeeting(Condition condition, const QList<MeetingTurn> &script = turns, double startSeconds = 1.0)
{
    Meeting m;
    size_t cursor = size_t(startSeconds * rate);
    const float echoGain = condition == Condition::clean ? 0.0f : 0.25f;
    const size_t echoDelay = size_t(0.06 * rate);
    const auto addAt = [](std::vector<float> &track, size_t at, const std::vector<float> &clip, float gain) {
        track.resize(std::max(track.size(), at + clip.size()), 0.0f);
        for (size_t i = 0; i < clip.size(); ++i)
            track[at + i] += gain * clip[i];
    };
    for (const MeetingTurn &turn : script) {
        const bool me = turn.speaker == Speaker::me;
        const auto clip = FliteSpeech::speakFloat(me ? QStringLiteral("slt") : QStringLiteral("rms"), turn.text);
        if (!clip || clip->empty())
            return std::nullopt;
        addAt(me ? m.me : m.them, cursor, *clip, 1.0f);
        if (!me && echoGain > 0)
            addAt(m.me, cursor + echoDelay, *clip, echoGain);
        SpeechAudio::append(me ? m.meAlone : m.themAlone, *clip);
        SpeechAudio::append(me ? m.meAlone : m.themAlone, SpeechAudio::silence(0.5));
        const size_t next = cursor + clip->size();
        cursor = condition == Condition::overlap ? next - size_t(1.5 * rate) : next + size_t(1.6 * rate);
    }
    const size_t end = std::max({cursor, m.me.size(), m.them.size()}) + size_t(2 * rate);
    m.me.resize(end, 0.0f);
    m.them.resize(end, 0.0f);
    return m;
}


// The turn of the line's own side it shares most words with; -1 for none.
int ownTurn(const Segment &line)
{
    int best = -1;
    double bestOverlap = 0;
    for (int i = 0; i < turns.size(); ++i) {
        if (turns[i].speaker != line.speaker)
            continue;
        const double o = wordShare(line.text, turns[i].text);
        if (o > bestOverlap) {
            best = i;
            bestOverlap = o;
        }
    }
    return best;
}

// pocketsphinx, whose load waits until the test lets it go.
class GatedRecognizer final : public StreamingSpeechRecognizer
{
public:
    GatedRecognizer(std::shared_future<void> opened, PocketSphinxRecognizer::Segmenting segmenting)
        : m_opened(std::move(opened)), m_real(segmenting)
    {
    }
    std::optional<SpeechRecognizerError> loadModels(const QString &folder) override
    {
        if (m_opened.wait_for(120s) != std::future_status::ready)
            return SpeechRecognizerError{QStringLiteral("the test never let the load go")};
        return m_real.loadModels(folder);
    }
    std::optional<SpeechRecognizerError> append(std::span<const float> samples) override { return m_real.append(samples); }
    std::optional<SpeechRecognizerError> processBufferedAudio() override { return m_real.processBufferedAudio(); }
    QString currentText() override { return m_real.currentText(); }
    std::variant<QString, SpeechRecognizerError> finish() override { return m_real.finish(); }
    void reset() override { m_real.reset(); }
    void continueStreamOf(StreamingSpeechRecognizer &earlier, std::span<const float> missed) override
    {
        if (auto *other = dynamic_cast<GatedRecognizer *>(&earlier))
            m_real.continueStreamOf(other->m_real, missed);
    }

private:
    std::shared_future<void> m_opened;
    PocketSphinxRecognizer m_real;
};

class LiveMeetingTest : public TempDirTest, public testing::WithParamInterface<Condition>
{
protected:
    void SetUp() override
    {
        TempDirTest::SetUp();
        if (!FliteSpeech::available() || QStandardPaths::findExecutable(QStringLiteral("pocketsphinx_continuous")).isEmpty())
            GTEST_SKIP() << "flite or pocketsphinx_continuous is not installed";
    }

    QString batchDecode(const std::vector<float> &samples, const QString &name)
    {
        const QString wav = tempFile(name);
        EXPECT_TRUE(SpeechAudio::writeWav(wav, samples));
        const std::optional<QString> heard = batchDecodeWav(wav, modelDir);
        EXPECT_TRUE(heard.has_value());
        return heard.value_or(QString());
    }

    // The live lines of the meeting, as the recording state held them when
    // it stopped. With `samplesBeforeLoad`, the recognisers' loads wait
    // until that much audio has been delivered, as a slow first load makes
    // them wait in the application.
    QList<Segment> recordLive(const Meeting &m, size_t samplesBeforeLoad = 0)
    {
        FakeClock clock;
        FakeTelemetry telemetry;
        UserDefaults defaults(tempFile(QStringLiteral("defaults.ini")));
        auto mic = std::make_shared<HandMicrophone>();
        auto system = std::make_shared<HandSystemAudio>();
        RecordingState::Dependencies deps;
        deps.recorder = mic;
        deps.systemCapture = system;
        deps.makeEchoCanceller = &SpeexEchoCancellation::make;
        auto loadGate = std::make_shared<std::promise<void>>();
        if (samplesBeforeLoad > 0) {
            // Each side cut into utterances as the application cuts it.
            const std::shared_future<void> opened = loadGate->get_future().share();
            deps.makeRecognizer = [opened] { return std::make_unique<GatedRecognizer>(opened, PocketSphinxRecognizer::Segmenting::atPauses); };
            deps.makeFarEndRecognizer = [opened] {
                return std::make_unique<GatedRecognizer>(opened, PocketSphinxRecognizer::Segmenting::wholeUtterance);
            };
        }
        deps.speechModelFolder = [] { return modelDir; };
        deps.sessionsRoot = tempFile(QStringLiteral("sessions"));
        deps.defaults = &defaults;
        deps.clock = &clock;
        deps.telemetry = &telemetry;
        deps.aggressiveModelMemory = false;
        RecordingState state(std::move(deps));
        int ticks = 0;
        bool loaded = false;
        bool closed = false;
        QObject::connect(&state, &RecordingState::liveTickFinished, [&] { ++ticks; });
        QObject::connect(&state, &RecordingState::liveModelsLoaded, [&] { loaded = true; });
        QObject::connect(&state, &RecordingState::afterStopFinished, [&] { closed = true; });
        // One live tick, 250 ms on, run to its end.
        const auto tick = [&] {
            const int before = ticks;
            clock.advance(250);
            const bool finished = pumpUntil([&] { return ticks > before; }, 60s);
            if (!finished)
                ADD_FAILURE() << "a live tick did not finish";
            return finished;
        };
        state.startRecording(RecordingState::RecordingEntryPoint::mainWindow);
        if (samplesBeforeLoad == 0) {
            EXPECT_TRUE(pumpUntil([&] { return loaded; }, 60s)) << "the speech models did not load";
        }
        clock.advance(350);

        const size_t block = rate / 10;
        for (size_t at = 0; at < m.me.size(); at += block) {
            const size_t n = std::min(block, m.me.size() - at);
            const std::int64_t stamp = std::int64_t(at) * 1'000'000 / rate;
            mic->onSamples16k(std::vector<float>(m.me.begin() + qsizetype(at), m.me.begin() + qsizetype(at + n)), stamp);
            system->onSamples16k(std::vector<float>(m.them.begin() + qsizetype(at), m.them.begin() + qsizetype(at + n)), stamp);
            QCoreApplication::processEvents();
            if (!loaded) {
                if (at + n < samplesBeforeLoad)
                    continue; // no tick runs before the models are in
                state.waitForCaptureHandOff();
                loadGate->set_value();
                if (!pumpUntil([&] { return loaded; }, 60s)) {
                    ADD_FAILURE() << "the speech models did not load";
                    return {};
                }
                continue;
            }
            if ((at / block) % 5 == 2 || (at / block) % 5 == 4) { // every 250 ms of audio
                // The audio is fed faster than it plays: a tick decodes what
                // the capture worker has handed on by then.
                state.waitForCaptureHandOff();
                if (!tick())
                    return {};
            }
        }
        // A finished stretch's line is closed beside the ticks, and a tick
        // while one is being closed decides nothing: the lines of the pauses
        // heard are all in once no closing is under way, a tick has decided
        // after it, and the lines queued to this thread have arrived.
        for (int round = 0; round < 3; ++round) {
            state.waitForLiveHandOff();
            if (!tick())
                return {};
        }
        state.waitForLiveHandOff();
        QCoreApplication::processEvents();
        const QList<Segment> live = state.transcriptSegments();
        state.stopRecording(RecordingState::RecordingEntryPoint::mainWindow);
        EXPECT_TRUE(pumpUntil([&] { return closed; }, 60s)) << "the recording did not close";
        return live;
    }
};

TEST_P(LiveMeetingTest, EachSideIsHeardAsWellAsTheBatchDecoderWithNoEchoAndNoSplitLine)
{
    const auto meeting = makeMeeting(GetParam());
    ASSERT_TRUE(meeting);
    {
        // The recogniser proves its model folder in a forked child once per
        // process: done before the recording's threads run.
        TranscriptionEngine warmUp;
        ASSERT_EQ(warmUp.load(modelDir).result(), std::nullopt);
    }
    const QList<Segment> lines = recordLive(*meeting);
    QStringList shown;
    for (const Segment &s : lines)
        shown << QStringLiteral("%1 %2").arg(speakerRawValue(s.speaker), s.text);
    const std::string all = shown.join(u'\n').toStdString();
    ASSERT_GE(lines.size(), 2) << all;

    std::map<int, int> linesPerTurn;
    std::set<int> turnsWithALine;
    for (const Segment &line : lines) {
        turnsWithALine.insert(ownTurn(line));
        // No line of the user's that is really one of the other side's turns.
        if (line.speaker == Speaker::me) {
            const int own = ownTurn(line);
            const double ownOverlap = own < 0 ? 0.0 : wordShare(line.text, turns[own].text);
            for (const MeetingTurn &turn : turns) {
                if (turn.speaker != Speaker::them)
                    continue;
                const double echoed = wordShare(line.text, turn.text);
                EXPECT_FALSE(echoed > ownOverlap && echoed >= 0.5) << "echo line: " << line.text.toStdString() << "\n" << all;
            }
            // Nor one that carries the words of the far end's turns around it.
            for (const int neighbour : {own - 1, own + 1}) {
                if (own >= 0 && neighbour >= 0 && neighbour < turns.size()) {
                    EXPECT_LT(longestForeignRun(line.text, turns[own].text, turns[neighbour].text), 3)
                        << "the other side's words appended: " << line.text.toStdString() << "\n" << all;
                }
            }
        }
        if (const int own = ownTurn(line); own >= 0 && wordShare(line.text, turns[own].text) >= 0.5)
            ++linesPerTurn[own];
    }
    for (const auto &[turn, count] : linesPerTurn)
        EXPECT_EQ(count, 1) << "turn split into " << count << " lines: " << turns[turn].text.toStdString() << "\n" << all;
    // Every turn ends in a line of its own, also where the other side starts
    // talking before it is over and the pause before the next turn is short.
    for (int turn = 0; turn < turns.size(); ++turn)
        EXPECT_TRUE(turnsWithALine.contains(turn)) << "no line of its own: " << turns[turn].text.toStdString() << "\n" << all;

    // Word error rate points above the batch decoder on the same speech alone.
    // With turns overlapping, the user talks over the far end while the
    // canceller is still learning: that meeting is allowed more (it
    // measures about 11 points on "me" today).
    const double allowedPoints = GetParam() == Condition::overlap ? 25.0 : 5.0;
    for (const Speaker side : {Speaker::me, Speaker::them}) {
        QStringList reference, heard;
        for (const MeetingTurn &turn : turns)
            if (turn.speaker == side)
                reference << turn.text;
        for (const Segment &line : lines)
            if (line.speaker == side)
                heard << line.text;
        const QString name = speakerRawValue(side);
        const QString batch = batchDecode(side == Speaker::me ? meeting->meAlone : meeting->themAlone, name + QStringLiteral(".wav"));
        const double liveWer = SpeechAudio::wordErrorRate(reference.join(u' '), heard.join(u' '));
        const double batchWer = SpeechAudio::wordErrorRate(reference.join(u' '), batch);
        RecordProperty(name.toStdString() + "_live_wer", std::to_string(liveWer));
        RecordProperty(name.toStdString() + "_batch_wer", std::to_string(batchWer));
        std::printf("%s live WER %.1f %% (batch %.1f %%)\n", qPrintable(name), liveWer, batchWer);
        EXPECT_LE(liveWer, batchWer + allowedPoints) << name.toStdString() << " live: " << heard.join(u' ').toStdString()
                                            << "\nbatch: " << batch.toStdString() << "\n" << all;
    }
    std::printf("%s\n", all.c_str());
}

class FirstWordsTest : public LiveMeetingTest
{
};

// Each side's first sentence of the recording is heard as the same audio is
// later in the meeting, and no turn is lost: with capture running from the
// start while the models load ("them" only after "me"), the first sentences
// spoken before either has loaded; and with the models in, the far end's
// first turn a few seconds into the recording.
TEST_F(FirstWordsTest, EachSidesFirstSentenceIsHeardAsTheSameAudioLaterOn)
{
    const QList<MeetingTurn> script{
        {Speaker::me, QStringLiteral("good morning are you ready to start the meeting")},
        {Speaker::them, QStringLiteral("hello everyone welcome to the weekly planning meeting")},
        {Speaker::me, QStringLiteral("the budget looks good but travel costs are too high")},
        {Speaker::them, QStringLiteral("we can cut travel and hold more video calls")},
        {Speaker::me, QStringLiteral("good morning are you ready to start the meeting")},
        {Speaker::them, QStringLiteral("hello everyone welcome to the weekly planning meeting")},
    };
    {
        TranscriptionEngine warmUp;
        ASSERT_EQ(warmUp.load(modelDir).result(), std::nullopt);
    }
    struct Case
    {
        const char *name;
        bool loadAfterTheFirstTurns;
        double startSeconds;
    };
    for (const Case &c : {Case{"spoken before the models are in", true, 0.3}, Case{"with the models in", false, 2.5}}) {
        SCOPED_TRACE(c.name);
        const auto meeting = makeMeeting(Condition::echo, script, c.startSeconds);
        ASSERT_TRUE(meeting);
        // Loaded late, the models come in once both first sentences are over.
        const auto firstTurns = makeMeeting(Condition::echo, script.mid(0, 2), c.startSeconds);
        ASSERT_TRUE(firstTurns);
        const size_t beforeLoad =
            c.loadAfterTheFirstTurns ? size_t(SpeechAudio::speechEdges(firstTurns->them).second) + size_t(rate / 2) : 0;
        const QList<Segment> lines = recordLive(*meeting, beforeLoad);
        QStringList shown;
        for (const Segment &s : lines)
            shown << QStringLiteral("%1 %2").arg(speakerRawValue(s.speaker), s.text);
        const std::string all = shown.join(u'\n').toStdString();
        for (const Speaker side : {Speaker::me, Speaker::them}) {
            QStringList heard;
            for (const Segment &line : lines)
                if (line.speaker == side)
                    heard << line.text.toLower();
            ASSERT_EQ(heard.size(), 3) << all;
            const QString &first = side == Speaker::me ? script[0].text : script[1].text;
            // The recogniser has not yet adapted to the voice: one word more may go wrong.
            const double oneWord = 100.0 / double(first.split(u' ').size());
            EXPECT_LE(SpeechAudio::wordErrorRate(first, heard[0]), SpeechAudio::wordErrorRate(first, heard[2]) + oneWord + 0.01) << all;
            EXPECT_GE(wordShare(heard[0], first), 0.8) << all;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Conditions, LiveMeetingTest, testing::Values(Condition::clean, Condition::echo, Condition::overlap),
                         conditionName);

} // namespace
