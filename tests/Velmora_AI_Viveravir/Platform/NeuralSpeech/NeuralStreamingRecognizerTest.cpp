// The neural recogniser as a streaming one, over a faked pass: the audio's
// samples carry their own position, and the fake "hears" one word per half
// second of it, named after the absolute half second, so that any cut, any
// overlap and any merge show in the words that come out.
#include "Platform/NeuralSpeech/NeuralStreamingRecognizer.h"
#include "support/ScriptedSpeechRecognizer.h"

#include <QScopeGuard>
#include <QStringList>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <future>
#include <mutex>
#include <thread>

namespace {

constexpr int kRate = 16000;
constexpr int kWordSamples = kRate / 2;

struct FakePasses
{
    std::vector<long long> lengths; // samples of each pass
};

// Samples whose value is their position since the utterance began.
std::vector<float> positions(long long from, long long count)
{
    std::vector<float> out(static_cast<size_t>(count));
    for (long long i = 0; i < count; ++i)
        out[size_t(i)] = float(from + i);
    return out;
}

NeuralStreamingRecognizer::Load fakeLoad(std::shared_ptr<FakePasses> passes)
{
    return [passes](const QString &) -> SpeechResult<NeuralStreamingRecognizer::Transcribe> {
        return NeuralStreamingRecognizer::Transcribe([passes](std::span<const float> samples) -> SpeechResult<SpeechTranscript> {
            passes->lengths.push_back((long long)samples.size());
            SpeechTranscript t;
            if (samples.empty())
                return t;
            const long long first = (long long)samples.front();
            const long long end = first + (long long)samples.size();
            // A word is heard when its middle lies in the pass.
            for (long long w = first / kWordSamples; w * kWordSamples < end; ++w) {
                const long long middle = w * kWordSamples + kWordSamples / 2;
                if (middle < first || middle >= end)
                    continue;
                const double start = double(std::max(w * kWordSamples, first) - first) / kRate;
                const double stop = double(std::min((w + 1) * kWordSamples, end) - first) / kRate;
                t.words.push_back({QStringLiteral("w%1").arg(w), start, stop});
            }
            return t;
        });
    };
}

QString expectedWords(long long samples)
{
    QStringList words;
    for (long long w = 0; (w * kWordSamples + kWordSamples / 2) < samples; ++w)
        words << QStringLiteral("w%1").arg(w);
    return words.join(u' ');
}

// Feeds `seconds` of audio in 250 ms deliveries, reading after each as the
// live loop does, and returns the final text.
QString stream(NeuralStreamingRecognizer &r, double seconds, QStringList *partials = nullptr)
{
    const long long total = (long long)(seconds * kRate);
    for (long long at = 0; at < total; at += kRate / 4) {
        const long long n = std::min<long long>(kRate / 4, total - at);
        EXPECT_FALSE(r.append(positions(at, n)).has_value());
        EXPECT_FALSE(r.processBufferedAudio().has_value());
        if (partials)
            partials->append(r.currentText());
    }
    const auto finished = r.finish();
    return std::holds_alternative<QString>(finished) ? std::get<QString>(finished) : QStringLiteral("<failed>");
}

} // namespace

TEST(NeuralStreamingRecognizerTest, LongUtterancesAreCutAndMergedByWordTimes)
{
    struct Case
    {
        const char *name;
        NeuralStreamingRecognizer::Options options;
        double seconds;
        long long longestPass; // no pass hears more than this
    };
    const Case cases[] = {
        {"a meeting turn of 65 s", NeuralStreamingRecognizer::Options::live(), 65, 20 * kRate + kRate / 4},
        {"exactly the cut length", NeuralStreamingRecognizer::Options::live(), 20, 20 * kRate},
        {"a dictation of 5 s", NeuralStreamingRecognizer::Options::dictation(), 5, 24'000 + kRate / 4},
    };
    for (const Case &c : cases) {
        auto passes = std::make_shared<FakePasses>();
        NeuralStreamingRecognizer r(fakeLoad(passes), c.options);
        ASSERT_FALSE(r.loadModels(QStringLiteral("model")).has_value());
        const QString text = stream(r, c.seconds);
        // Every word once, in order: none lost at a cut, none doubled in an overlap.
        EXPECT_EQ(text, expectedWords((long long)(c.seconds * kRate))) << c.name;
        EXPECT_LE(*std::max_element(passes->lengths.begin(), passes->lengths.end()), c.longestPass) << c.name;
        const std::vector<TimedWord> words = r.words();
        for (size_t i = 1; i < words.size(); ++i)
            EXPECT_LE(words[i - 1].start, words[i].start) << c.name << " word " << i;
        ASSERT_FALSE(words.empty());
        EXPECT_NEAR(words.back().end, c.seconds, 0.01) << c.name << ": times count from the utterance's start";
    }
}

TEST(NeuralStreamingRecognizerTest, PartialsAboutEverySecondAndOneLastPassAtThePause)
{
    auto passes = std::make_shared<FakePasses>();
    NeuralStreamingRecognizer r(fakeLoad(passes), NeuralStreamingRecognizer::Options::live());
    ASSERT_FALSE(r.loadModels(QStringLiteral("model")).has_value());

    // Three quarters of a second: too little for a partial pass.
    r.append(positions(0, 12'000));
    r.processBufferedAudio();
    EXPECT_EQ(r.passes(), 0);
    EXPECT_EQ(r.currentText(), QStringLiteral(""));
    // A second: the open utterance is decoded and its words show.
    r.append(positions(12'000, 4'000));
    r.processBufferedAudio();
    EXPECT_EQ(r.passes(), 1);
    EXPECT_EQ(r.currentText(), QStringLiteral("w0 w1"));
    r.processBufferedAudio();
    EXPECT_EQ(r.passes(), 1) << "nothing new, nothing decoded";

    // 10 s of speech read every 250 ms: one partial pass a second.
    QStringList partials;
    r.reset();
    const QString final = stream(r, 10, &partials);
    EXPECT_EQ(final, expectedWords(10 * kRate));
    EXPECT_EQ(r.passes(), 10) << "one pass a second; the pause adds none, the last read having heard it all";
    EXPECT_EQ(partials.at(3), QStringLiteral("w0 w1")) << "a word shows within a second of being spoken";

    // Audio the last partial already heard costs no pass at the pause.
    r.reset();
    r.append(positions(0, 2 * kRate));
    r.processBufferedAudio();
    ASSERT_EQ(r.passes(), 1);
    ASSERT_TRUE(std::holds_alternative<QString>(r.finish()));
    EXPECT_EQ(r.passes(), 1);

    // A short utterance read only at its pause is decoded exactly once.
    r.reset();
    r.append(positions(0, 3 * kRate));
    const auto once = r.finish();
    EXPECT_EQ(std::get<QString>(once), expectedWords(3 * kRate));
    EXPECT_EQ(r.passes(), 1);
}

TEST(NeuralStreamingRecognizerTest, WithASecondRecogniserThePartialsAreItsAndTheModelDecodesEachUtteranceOnce)
{
    // The second recogniser says p0, p1, ... one word per half second it heard.
    QStringList script;
    for (int i = 0; i < 200; ++i)
        script << QStringLiteral("p%1").arg(i);
    auto record = std::make_shared<ScriptedSpeechRecognizer::Record>();
    auto passes = std::make_shared<FakePasses>();
    NeuralStreamingRecognizer r(fakeLoad(passes), NeuralStreamingRecognizer::Options::live(),
                                std::make_unique<ScriptedSpeechRecognizer>(script, kWordSamples, record));
    ASSERT_FALSE(r.loadModels(QStringLiteral("model")).has_value());
    ASSERT_TRUE(r.hasPartialRecognizer());

    // 10 s read every 250 ms: no pass until the pause, the partials the
    // second recogniser's, the line the model's.
    QStringList partials;
    EXPECT_EQ(stream(r, 10, &partials), expectedWords(10 * kRate));
    EXPECT_EQ(r.passes(), 1);
    EXPECT_EQ(partials.at(3), QStringLiteral("p0 p1")) << "a word shows within a second of being spoken";
    EXPECT_EQ(r.currentText(), expectedWords(10 * kRate)) << "after the pause the model's words stand";

    // Its reset ends its utterance with a last search (pocketsphinx's), so
    // it waits for the next audio: the line the reset follows is out first.
    const qsizetype callsBefore = record->callsSnapshot().size();
    r.reset();
    EXPECT_EQ(r.currentText(), QStringLiteral(""));
    EXPECT_EQ(record->callsSnapshot().size(), callsBefore) << "nothing asked of it before the next audio";

    // Past a cut, the words before it are the model's and the second
    // recogniser starts again at the cut: no pass but the cuts' and the pause's.
    partials.clear();
    passes->lengths.clear();
    EXPECT_EQ(stream(r, 30, &partials), expectedWords(30 * kRate));
    EXPECT_EQ(record->callsSnapshot().value(callsBefore), QStringLiteral("reset")) << "reset before the next audio reaches it";
    ASSERT_GE(passes->lengths.size(), 2u);
    for (size_t i = 0; i + 1 < passes->lengths.size(); ++i)
        EXPECT_GT(passes->lengths[i], 10 * kRate) << "pass " << i << " is a cut's";
    const auto afterCut = std::find_if(partials.begin(), partials.end(), [](const QString &p) { return p.startsWith(QStringLiteral("w0")); });
    ASSERT_NE(afterCut, partials.end());
    EXPECT_TRUE(afterCut->startsWith(QStringLiteral("w0 w1 "))) << afterCut->toStdString();
    EXPECT_TRUE(afterCut->contains(QStringLiteral(" p0 p1"))) << afterCut->toStdString();

    // A second recogniser that fails is dropped; the model's own partial
    // passes take over, and the line is still the model's.
    r.reset();
    {
        std::lock_guard guard(record->lock);
        record->failProcess = speechError(QStringLiteral("decoder gone"));
    }
    const QString final = stream(r, 3);
    EXPECT_FALSE(r.hasPartialRecognizer());
    EXPECT_EQ(final, expectedWords(3 * kRate));
    EXPECT_EQ(r.passes(), 3) << "a partial pass each second again";
}

TEST(NeuralStreamingRecognizerTest, DictationLeavesAboutASecondForTheRelease)
{
    // Held for 5 s and read every 250 ms: the pass after the release hears
    // only what followed the last cut.
    auto passes = std::make_shared<FakePasses>();
    NeuralStreamingRecognizer r(fakeLoad(passes), NeuralStreamingRecognizer::Options::dictation());
    ASSERT_FALSE(r.loadModels(QStringLiteral("model")).has_value());
    const long long total = 5 * kRate;
    for (long long at = 0; at < total; at += kRate / 4) {
        r.append(positions(at, kRate / 4));
        r.processBufferedAudio();
    }
    const size_t beforeRelease = passes->lengths.size();
    EXPECT_EQ(std::get<QString>(r.finish()), expectedWords(total));
    ASSERT_EQ(passes->lengths.size(), beforeRelease + 1);
    EXPECT_LE(passes->lengths.back(), 24'000) << "at most 1.5 s is left to decode at the release";
}

TEST(NeuralStreamingRecognizerTest, TheCutFallsOnTheQuietestFrame)
{
    std::vector<float> samples(16'000, 0.5f);
    std::fill(samples.begin() + 9'600, samples.begin() + 9'920, 0.01f); // one quiet 20 ms frame
    struct Case
    {
        long long from, to, expected;
    };
    const Case cases[] = {
        {0, 16'000, 9'600},
        {8'000, 16'000, 9'600},
        {10'000, 16'000, 10'000}, // past the quiet frame: all equal, the earliest
        {5'000, 5'000, 5'000},    // an empty range
        {-100, 99'999, 9'600},    // clamped to the samples
    };
    for (const Case &c : cases)
        EXPECT_EQ(NeuralStreamingRecognizer::quietestFrame(samples, c.from, c.to), c.expected) << c.from << ".." << c.to;
}

TEST(NeuralStreamingRecognizerTest, FailuresAreReportedNotSwallowed)
{
    NeuralStreamingRecognizer unloaded(fakeLoad(std::make_shared<FakePasses>()), {});
    EXPECT_TRUE(unloaded.append(positions(0, 10)).has_value());
    EXPECT_TRUE(std::holds_alternative<SpeechRecognizerError>(unloaded.finish()));

    NeuralStreamingRecognizer refused(
        [](const QString &) -> SpeechResult<NeuralStreamingRecognizer::Transcribe> { return speechError(QStringLiteral("damaged")); }, {});
    const auto error = refused.loadModels(QStringLiteral("model"));
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->description, QStringLiteral("damaged"));

    NeuralStreamingRecognizer failing(
        [](const QString &) -> SpeechResult<NeuralStreamingRecognizer::Transcribe> {
            return NeuralStreamingRecognizer::Transcribe(
                [](std::span<const float>) -> SpeechResult<SpeechTranscript> { return speechError(QStringLiteral("pass failed")); });
        },
        {});
    ASSERT_FALSE(failing.loadModels(QStringLiteral("model")).has_value());
    failing.append(positions(0, kRate));
    const auto finished = failing.finish();
    ASSERT_TRUE(std::holds_alternative<SpeechRecognizerError>(finished));
    EXPECT_EQ(std::get<SpeechRecognizerError>(finished).description, QStringLiteral("pass failed"));
}

namespace {

// Speech and quiet that carry their position: a speech sample is its
// position, a quiet one its position times 1e-9 (far under any voice). The
// fake hears the word of a half second when its middle sample is speech.
struct Script
{
    std::vector<std::pair<double, bool>> stretches; // seconds, speech
};

std::vector<float> render(const Script &script)
{
    std::vector<float> out;
    for (const auto &[seconds, speech] : script.stretches)
        for (long long i = 0, n = (long long)(seconds * kRate); i < n; ++i) {
            const long long at = (long long)out.size();
            out.push_back(speech ? float(at) : float(double(at) * 1e-9));
        }
    return out;
}

QString spokenWords(const std::vector<float> &audio)
{
    QStringList words;
    for (long long w = 0; w * kWordSamples + kWordSamples / 2 < (long long)audio.size(); ++w)
        if (audio[size_t(w * kWordSamples + kWordSamples / 2)] >= 0.5f)
            words << QStringLiteral("w%1").arg(w);
    return words.join(u' ');
}

struct ScriptedPasses
{
    std::mutex lock;
    std::vector<std::pair<long long, long long>> passes; // first sample, samples
    std::shared_future<void> gate;                       // when valid, every pass waits for it
    int ended = 0;                                       // passes that returned
};

long long positionOf(float sample)
{
    return std::fabs(sample) >= 0.5f ? std::llround(sample) : std::llround(double(sample) * 1e9);
}

NeuralStreamingRecognizer::Load scriptedLoad(std::shared_ptr<ScriptedPasses> record)
{
    return [record](const QString &) -> SpeechResult<NeuralStreamingRecognizer::Transcribe> {
        return NeuralStreamingRecognizer::Transcribe([record](std::span<const float> samples) -> SpeechResult<SpeechTranscript> {
            std::shared_future<void> gate;
            {
                std::lock_guard guard(record->lock);
                record->passes.push_back({samples.empty() ? 0 : positionOf(samples.front()), (long long)samples.size()});
                gate = record->gate;
            }
            if (gate.valid())
                gate.wait();
            const auto end = qScopeGuard([&] {
                std::lock_guard guard(record->lock);
                ++record->ended;
            });
            SpeechTranscript t;
            if (samples.empty())
                return t;
            const long long first = positionOf(samples.front());
            for (long long w = first / kWordSamples; w * kWordSamples < first + (long long)samples.size(); ++w) {
                const long long middle = w * kWordSamples + kWordSamples / 2;
                if (middle < first || middle - first >= (long long)samples.size() || samples[size_t(middle - first)] < 0.5f)
                    continue;
                const long long end = first + (long long)samples.size();
                t.words.push_back({QStringLiteral("w%1").arg(w), double(std::max(w * kWordSamples, first) - first) / kRate,
                                   double(std::min((w + 1) * kWordSamples, end) - first) / kRate});
            }
            return t;
        });
    };
}

// Delivers the audio in 20 ms blocks as capture does, reading every 250 ms
// as the live loop and dictation's poll do; with `passesKeepUp`, a pass
// begun beside the reads is done by the next read, as in real time.
void deliver(NeuralStreamingRecognizer &r, const std::vector<float> &audio, long long from, long long to, bool passesKeepUp = true)
{
    for (long long at = from; at < to; at += 320) {
        const long long n = std::min<long long>(320, to - at);
        ASSERT_FALSE(r.append(std::span<const float>(audio).subspan(size_t(at), size_t(n))).has_value());
        if ((at + n) % (kRate / 4) == 0) {
            if (passesKeepUp)
                r.waitForQuietPass();
            ASSERT_FALSE(r.processBufferedAudio().has_value());
        }
    }
}

} // namespace

// A finish after speech and then quiet takes the words of the pass that
// started once the quiet had lasted, and decodes nothing itself; an
// utterance of only quiet is not decoded at all.
TEST(NeuralStreamingRecognizerTest, TheEndOfSpeechIsDecodedAtOnceAndTheFinishTakesThoseWords)
{
    struct Case
    {
        const char *name;
        NeuralStreamingRecognizer::Options options;
        Script script;
        int finishPasses;
    };
    const Case cases[] = {
        {"dictation, a pause before the release", NeuralStreamingRecognizer::Options::dictation(), {{{1.0, true}, {0.3, false}}}, 0},
        {"a meeting turn, then the detector's wait", NeuralStreamingRecognizer::Options::live(), {{{2.0, true}, {1.0, false}}}, 0},
        {"dictation, released while speaking", NeuralStreamingRecognizer::Options::dictation(), {{{1.0, true}}}, 1},
        {"dictation, quiet shorter than a stop consonant's", NeuralStreamingRecognizer::Options::dictation(), {{{1.0, true}, {0.1, false}}}, 1},
        {"only quiet", NeuralStreamingRecognizer::Options::dictation(), {{{1.0, false}}}, 0},
    };
    for (const Case &c : cases) {
        auto record = std::make_shared<ScriptedPasses>();
        NeuralStreamingRecognizer r(scriptedLoad(record), c.options);
        ASSERT_FALSE(r.loadModels(QStringLiteral("model")).has_value());
        const std::vector<float> audio = render(c.script);
        deliver(r, audio, 0, (long long)audio.size());
        r.waitForQuietPass();
        const int before = r.passes();
        const auto finished = r.finish();
        ASSERT_TRUE(std::holds_alternative<QString>(finished)) << c.name;
        EXPECT_EQ(std::get<QString>(finished), spokenWords(audio)) << c.name;
        EXPECT_EQ(r.passes() - before, c.finishPasses) << c.name;
    }
}

// Speech after that pass, whether it is still running or done: in dictation
// the utterance is cut in the quiet the pass heard and its words are final,
// so the finish decodes only what followed; in a meeting the pass was a
// partial one and the finish hears the whole utterance. No pass is ever
// run beside another, and no word is lost or doubled.
TEST(NeuralStreamingRecognizerTest, SpeechAfterTheQuietPassCutsThereOrSupersedesIt)
{
    const Script script{{{1.0, true}, {0.5, false}, {0.8, true}, {0.1, false}}};
    const std::vector<float> audio = render(script);
    const long long resume = (long long)(1.5 * kRate);
    struct Case
    {
        const char *name;
        NeuralStreamingRecognizer::Options options;
        bool stillRunning;
        long long lastPassFrom; // the finish's pass starts here or later
    };
    const Case cases[] = {
        {"dictation, pass done", NeuralStreamingRecognizer::Options::dictation(), false, kRate},
        {"dictation, pass still running", NeuralStreamingRecognizer::Options::dictation(), true, kRate},
        {"meeting, pass done", NeuralStreamingRecognizer::Options::live(), false, 0},
        {"meeting, pass still running", NeuralStreamingRecognizer::Options::live(), true, 0},
    };
    for (const Case &c : cases) {
        auto record = std::make_shared<ScriptedPasses>();
        std::promise<void> open;
        NeuralStreamingRecognizer r(scriptedLoad(record), c.options);
        // Opened on every way out, before the recogniser waits for its pass:
        // a failing case never leaves the pass waiting.
        const std::unique_ptr<std::promise<void>, void (*)(std::promise<void> *)> opener(
            c.stillRunning ? &open : nullptr, [](std::promise<void> *p) {
                try {
                    p->set_value();
                } catch (const std::future_error &) {
                }
            });
        ASSERT_FALSE(r.loadModels(QStringLiteral("model")).has_value());
        deliver(r, audio, 0, kRate); // a meeting's partial pass runs here
        const int beforeQuiet = r.passes();
        if (c.stillRunning) {
            std::lock_guard guard(record->lock);
            record->gate = open.get_future().share();
        }
        deliver(r, audio, kRate, resume, !c.stillRunning);
        EXPECT_EQ(r.passes(), beforeQuiet + 1) << c.name << ": a pass began in the quiet";
        deliver(r, audio, resume, (long long)audio.size(), !c.stillRunning);
        EXPECT_EQ(r.passes(), beforeQuiet + 1) << c.name << ": none while it runs or after it";
        if (c.stillRunning)
            open.set_value();
        const auto finished = r.finish();
        ASSERT_TRUE(std::holds_alternative<QString>(finished)) << c.name;
        EXPECT_EQ(std::get<QString>(finished), QStringLiteral("w0 w1 w3 w4")) << c.name;
        std::lock_guard guard(record->lock);
        ASSERT_GE(record->passes.size(), 2u) << c.name;
        EXPECT_GE(record->passes.back().first, c.lastPassFrom) << c.name;
        EXPECT_LE(record->passes.back().first, c.lastPassFrom + kRate / 2) << c.name;
        const std::vector<TimedWord> words = r.words();
        for (size_t i = 1; i < words.size(); ++i)
            EXPECT_LT(words[i - 1].start, words[i].start) << c.name;
    }
}

// A long utterance with pauses still keeps every pass short: dictation's
// cuts at 1.5 s and at pauses, a meeting's at 20 s.
TEST(NeuralStreamingRecognizerTest, LongUtterancesWithPausesStillSplit)
{
    Script script;
    for (int i = 0; i < 10; ++i)
        script.stretches.push_back({3.0, true}), script.stretches.push_back({0.5, false});
    const std::vector<float> audio = render(script);
    struct Case
    {
        const char *name;
        NeuralStreamingRecognizer::Options options;
        long long longestPass;
    };
    const Case cases[] = {
        {"dictation", NeuralStreamingRecognizer::Options::dictation(), 24'000 + kRate / 4},
        {"meeting", NeuralStreamingRecognizer::Options::live(), 20 * kRate + kRate / 2},
    };
    for (const Case &c : cases) {
        auto record = std::make_shared<ScriptedPasses>();
        NeuralStreamingRecognizer r(scriptedLoad(record), c.options);
        ASSERT_FALSE(r.loadModels(QStringLiteral("model")).has_value());
        deliver(r, audio, 0, (long long)audio.size());
        const auto finished = r.finish();
        ASSERT_TRUE(std::holds_alternative<QString>(finished)) << c.name;
        EXPECT_EQ(std::get<QString>(finished), spokenWords(audio)) << c.name;
        std::lock_guard guard(record->lock);
        for (const auto &[from, samples] : record->passes)
            EXPECT_LE(samples, c.longestPass) << c.name << ": pass from " << from;
    }
}

// A reset, or the recogniser's end, while the pass started at quiet still
// runs: it waits for that pass (which holds the model), and the pass's words
// never reach the next utterance.
TEST(NeuralStreamingRecognizerTest, AResetOrTheEndWaitsForThePassUnderWayAndDropsItsWords)
{
    const std::vector<float> audio = render({{{1.0, true}, {0.5, false}}});
    for (const bool destroy : {false, true}) {
        const char *name = destroy ? "the end" : "a reset";
        auto record = std::make_shared<ScriptedPasses>();
        auto r = std::make_unique<NeuralStreamingRecognizer>(scriptedLoad(record), NeuralStreamingRecognizer::Options::live());
        ASSERT_FALSE(r->loadModels(QStringLiteral("model")).has_value());
        deliver(*r, audio, 0, kRate); // a partial pass runs here
        const int beforeQuiet = r->passes();
        std::promise<void> open;
        {
            std::lock_guard guard(record->lock);
            record->gate = open.get_future().share();
        }
        deliver(*r, audio, kRate, (long long)audio.size(), false);
        ASSERT_EQ(r->passes(), beforeQuiet + 1) << name << ": a pass began in the quiet";
        // Opened from beside, as the model's threads end a pass.
        std::thread opener([&open] { open.set_value(); });
        if (destroy)
            r.reset();
        else
            r->reset();
        {
            std::lock_guard guard(record->lock);
            EXPECT_EQ(record->ended, beforeQuiet + 1) << name << ": the pass is over when it returns";
            record->gate = {};
        }
        opener.join();
        if (destroy)
            continue;
        const std::vector<float> next = render({{{0.5, false}, {0.5, true}}});
        deliver(*r, next, 0, (long long)next.size());
        const auto finished = r->finish();
        ASSERT_TRUE(std::holds_alternative<QString>(finished)) << name;
        EXPECT_EQ(std::get<QString>(finished), spokenWords(next)) << name;
    }
}

namespace {

// A tone after a lead-in of digital silence or of room noise (about 50 dB
// under it), then quiet; the fake hears one word, "spoken", over the tone, and
// records where in each pass the tone began.
struct LeadIn
{
    std::vector<long long> passSamples, toneAt;
};

NeuralStreamingRecognizer::Load toneLoad(std::shared_ptr<LeadIn> heard)
{
    return [heard](const QString &) -> SpeechResult<NeuralStreamingRecognizer::Transcribe> {
        return NeuralStreamingRecognizer::Transcribe([heard](std::span<const float> samples) -> SpeechResult<SpeechTranscript> {
            long long first = -1, last = -1;
            for (size_t i = 0; i < samples.size(); ++i)
                if (std::fabs(samples[i]) >= 0.1f) {
                    first = first < 0 ? (long long)i : first;
                    last = (long long)i;
                }
            heard->passSamples.push_back((long long)samples.size());
            heard->toneAt.push_back(first);
            SpeechTranscript t;
            if (first >= 0)
                t.words.push_back({QStringLiteral("spoken"), double(first) / kRate, double(last + 1) / kRate});
            return t;
        });
    };
}

} // namespace

// Only half a second of what came before the first word is decoded, so that
// a side's passes do not grow with the other side's turn; the words keep
// their times in the utterance.
TEST(NeuralStreamingRecognizerTest, OnlyHalfASecondOfTheQuietBeforeTheSpeechIsDecoded)
{
    struct Case
    {
        const char *name;
        NeuralStreamingRecognizer::Options options;
        float leadIn; // amplitude of the lead-in
    };
    const Case cases[] = {
        {"meeting, digital silence", NeuralStreamingRecognizer::Options::live(), 0.0f},
        {"meeting, room noise", NeuralStreamingRecognizer::Options::live(), 1e-3f},
        {"dictation, room noise", NeuralStreamingRecognizer::Options::dictation(), 1e-3f},
    };
    // The tone is shorter than dictation's cuts.
    const long long lead = 5 * kRate, tone = kRate * 8 / 10, tail = kRate;
    std::vector<float> audio(size_t(lead + tone + tail), 0.0f);
    for (const Case &c : cases) {
        for (long long i = 0; i < lead; ++i)
            audio[size_t(i)] = i % 2 ? c.leadIn : -c.leadIn;
        for (long long i = lead; i < lead + tone; ++i)
            audio[size_t(i)] = 0.3f * float(std::sin(double(i) * 0.2));
        auto heard = std::make_shared<LeadIn>();
        NeuralStreamingRecognizer r(toneLoad(heard), c.options);
        ASSERT_FALSE(r.loadModels(QStringLiteral("model")).has_value());
        deliver(r, audio, 0, (long long)audio.size());
        const auto finished = r.finish();
        ASSERT_TRUE(std::holds_alternative<QString>(finished)) << c.name;
        EXPECT_EQ(std::get<QString>(finished), QStringLiteral("spoken")) << c.name;
        ASSERT_FALSE(heard->passSamples.empty()) << c.name;
        // Passes over the noise alone are a meeting's partial ones, before
        // any speech showed what is quiet.
        int heardTheTone = 0;
        for (size_t i = 0; i < heard->passSamples.size(); ++i) {
            if (heard->toneAt[i] < 0)
                continue;
            ++heardTheTone;
            EXPECT_LE(heard->passSamples[i], kRate / 2 + tone + tail) << c.name << ": pass " << i;
            EXPECT_NEAR(double(heard->toneAt[i]), kRate / 2, 320) << c.name << ": pass " << i;
        }
        EXPECT_GE(heardTheTone, 1) << c.name;
        const std::vector<TimedWord> words = r.words();
        ASSERT_EQ(words.size(), 1u) << c.name;
        EXPECT_NEAR(words[0].start, 5.0, 0.001) << c.name;
        EXPECT_NEAR(words[0].end, 5.8, 0.001) << c.name;
    }
}
