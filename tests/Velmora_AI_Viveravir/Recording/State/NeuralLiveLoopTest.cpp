// The live loop on the neural recogniser, its pass faked: the system side's
// samples carry their own position (plus 1000, so the fake detector hears
// speech), and the pass hears one word per half second whose middle it
// holds, a sentence ending every eighth word. A turn of 25 s is cut past
// 20 s, partials come about once a second, and the rest is committed at the
// pause the detector hears.
#include "support/RecordingFakes.h"
#include "support/Waiting.h"

#include "Platform/NeuralSpeech/NeuralStreamingRecognizer.h"

#include <QRegularExpression>
#include <QSignalSpy>

namespace {

constexpr long long kWord = 8000;
constexpr float kBase = 1000;

struct Passes
{
    std::mutex lock;
    std::vector<long long> lengths;
};

std::unique_ptr<StreamingSpeechRecognizer> fakeNeural(std::shared_ptr<Passes> passes)
{
    auto pass = [passes](std::span<const float> samples) -> SpeechResult<SpeechTranscript> {
        {
            std::lock_guard guard(passes->lock);
            passes->lengths.push_back((long long)samples.size());
        }
        SpeechTranscript t;
        const long long n = (long long)samples.size();
        for (long long j = 0; j < n; ++j) {
            if (samples[size_t(j)] < kBase)
                continue;
            const long long position = (long long)samples[size_t(j)] - (long long)kBase;
            if (position % kWord != kWord / 2)
                continue;
            const long long w = position / kWord;
            const QString text = QStringLiteral("w%1").arg(w) + (w % 8 == 7 ? QStringLiteral(".") : QString());
            t.words.push_back({text, double(std::max<long long>(0, j - kWord / 2)) / 16000, double(std::min(n, j + kWord / 2)) / 16000});
        }
        return t;
    };
    return std::make_unique<NeuralStreamingRecognizer>(
        [pass](const QString &) -> SpeechResult<NeuralStreamingRecognizer::Transcribe> { return NeuralStreamingRecognizer::Transcribe(pass); },
        NeuralStreamingRecognizer::Options::live());
}

QString plainWords(const QString &text)
{
    static const QRegularExpression notWord(QStringLiteral("[^a-z0-9 ]"));
    return text.toLower().remove(notWord).simplified();
}

class NeuralLiveLoopTest : public TempDirTest
{
};

} // namespace

TEST_F(NeuralLiveLoopTest, ALongTurnIsCutMergedAndCommittedAtItsPause)
{
    RecordingHarness h(tempPath());
    auto passes = std::make_shared<Passes>();
    h.recognizerFor = [passes](Speaker) { return fakeNeural(passes); };
    h.startRecording();

    // 25 s of speech on the system side, read by a tick after every second.
    const long long total = 25 * 16000;
    const long long chunk = 4000;
    QStringList partials;
    for (long long at = 0; at < total; at += chunk) {
        std::vector<float> samples(static_cast<size_t>(chunk));
        for (long long i = 0; i < chunk; ++i)
            samples[size_t(i)] = kBase + float(at + i);
        h.system->onSamples16k(samples, -1);
        if ((at + chunk) % 16000 == 0) {
            // Past 15 s the recogniser waits for the stretch's cut: the tick
            // reads whatever the capture's worker has handed on.
            h.state->waitForLiveHandOff();
            h.tick();
            partials.append(h.state->livePartialThem());
        }
    }
    EXPECT_FALSE(partials.first().isEmpty()) << "a word shows a tick after its second";

    // Then a pause: the detector hears the speech end, and the next tick commits the rest.
    QSignalSpy paused(h.state.get(), &RecordingState::pauseDetected);
    for (int i = 0; i < 5; ++i)
        h.system->onSamples16k(std::vector<float>(4096, 0.0f), -1);
    ASSERT_TRUE(pumpUntil([&] { return paused.count() > 0; }));
    h.state->waitForLiveHandOff(); // the stretch's closing, on a worker of its own, is done
    h.tick();
    ASSERT_TRUE(pumpUntil([&] { return h.state->livePartialThem().isEmpty(); }));

    // Every word once, in order, across the cut; sentences became lines of two.
    QStringList lines;
    for (const Segment &line : h.state->transcriptSegments()) {
        EXPECT_EQ(line.speaker, Speaker::them);
        lines.append(plainWords(line.text));
    }
    QStringList expected;
    for (long long w = 0; w * kWord + kWord / 2 < total; ++w)
        expected.append(QStringLiteral("w%1").arg(w));
    EXPECT_EQ(lines.join(u' '), expected.join(u' '));
    EXPECT_GE(lines.size(), 3);
    {
        std::lock_guard guard(passes->lock);
        ASSERT_FALSE(passes->lengths.empty());
        EXPECT_LE(*std::max_element(passes->lengths.begin(), passes->lengths.end()), 20 * 16000 + chunk + 4096)
            << "no pass hears more than the cut length and one delivery";
        // About one pass per second of speech, not one per tick.
        EXPECT_LE(passes->lengths.size(), size_t(25 + 4));
    }
}
