// Release of the hold key to text inserted, without the language model's
// clean-up, for a 5-second utterance of flite's voice recognised by
// pocketsphinx, or by the neural recogniser over a generated model of the
// real dimensions (its words are noise; its timing is the real model's).
// The time includes the shortest display of the cleaning state (0.35 s),
// which the pill keeps so that it never flickers; `final_text_s` is the part
// the recogniser takes.
#include "support/FakeAudioBackend.h"
#include "BenchSpeechModel.h"
#include "FliteSpeech.h"

#include "Dictation/DictationController.h"
#include "Onboarding/PermissionsManager.h"
#include "Platform/Speech/PocketSphinxRecognizer.h"
#include "support/DictationSupport.h"
#include "support/Waiting.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <benchmark/benchmark.h>
#include <map>
#include <thread>

using namespace std::chrono_literals;

namespace {

const std::vector<float> &utterance()
{
    static const std::vector<float> speech = [] {
        std::vector<float> out;
        // About five seconds of speech.
        if (auto s = FliteSpeech::speakFloat(QStringLiteral("slt"),
                                             QStringLiteral("please send the quarterly report to the whole team before friday "
                                                            "and remind everyone about the meeting next week")))
            out = std::move(*s);
        out.resize(std::size_t(FliteSpeech::sampleRate) * 5, 0.0f);
        return out;
    }();
    return speech;
}

// Three sentences with the pauses of someone thinking between them (a
// second each), then the short silence before the release.
const std::vector<float> &utteranceWithPauses()
{
    static const std::vector<float> speech = [] {
        std::vector<float> out;
        for (const char *sentence : {"please send the quarterly report to the whole team",
                                     "remind everyone about the meeting", "and book the room for thursday"}) {
            if (auto s = FliteSpeech::speakFloat(QStringLiteral("slt"), QString::fromLatin1(sentence)))
                out.insert(out.end(), s->begin(), s->end());
            out.insert(out.end(), std::size_t(FliteSpeech::sampleRate), 0.0f);
        }
        out.resize(out.size() - std::size_t(FliteSpeech::sampleRate) * 7 / 10);
        return out;
    }();
    return speech;
}

using Waiting::pumpUntil;

void BM_ReleaseToInserted(benchmark::State &state)
{
    static int argc = 1;
    static char name[] = "bench";
    static char *argv[] = {name, nullptr};
    static QCoreApplication *app = QCoreApplication::instance() ? nullptr : new QCoreApplication(argc, argv);
    (void)app;
    const QString model = QStringLiteral(VELMORA_POCKETSPHINX_MODEL_DIR);
    if (!FliteSpeech::available() || !PocketSphinxRecognizer::missingFiles(model).isEmpty()) {
        state.SkipWithError("flite or the pocketsphinx model is missing");
        return;
    }
    const bool pauses = state.range(1) != 0;
    const bool neural = state.range(0) == 2;
    if (neural && !BenchSpeechModel::shared()) {
        state.SkipWithError("the generated speech model could not be made");
        return;
    }
    const std::vector<float> &speech = pauses ? utteranceWithPauses() : utterance();
    const QString lastWord = pauses ? QStringLiteral("thursday") : QStringLiteral("week");

    FakeAudioBackend audio;
    audio.sourceList = {fakeMicrophone()};
    PermissionsManager permissions(microphoneProbes());
    auto inserter = std::make_shared<FakeInserter>();
    DictationController::Dependencies deps;
    deps.audio = &audio;
    // 0: one utterance decoded in full at the release; 1: utterances closed
    // at pauses while the key is held, as the application's dictation does
    // with pocketsphinx; 2: the neural recogniser cutting the held utterance
    // as it grows, as the application's dictation does with it.
    if (neural)
        deps.recognizer = BenchSpeechModel::factory(NeuralStreamingRecognizer::Options::dictation());
    else
        deps.recognizer = PocketSphinxRecognizer::factory(state.range(0) ? PocketSphinxRecognizer::Segmenting::atPauses
                                                                         : PocketSphinxRecognizer::Segmenting::wholeUtterance);
    deps.inserter = inserter;
    DictationController controller(std::move(deps));
    readyForDictation(controller, model, permissions);
    controller.enable();

    double finishToCleaning = 0;
    for (auto _ : state) {
        state.PauseTiming();
        controller.beginListening(true);
        const std::uint32_t rate = audio.lastRequest && audio.lastRequest->format.sampleRate ? audio.lastRequest->format.sampleRate : 16000;
        if (rate != 16000) {
            state.SkipWithError("the fake microphone did not open at 16 kHz");
            break;
        }
        // Delivered as the capture thread would, in 20 ms blocks, with the
        // live reads running between them; the neural recogniser at the pace
        // of speech, as its work while the key is held is what it keeps from
        // the release.
        const std::size_t block = 320;
        const auto origin = std::chrono::steady_clock::now();
        for (std::size_t i = 0; i < speech.size(); i += block) {
            const std::size_t n = std::min(block, speech.size() - i);
            if (neural) {
                std::this_thread::sleep_until(origin + std::chrono::microseconds(std::int64_t(i) * 1'000'000 / 16000));
                QCoreApplication::processEvents();
            }
            audio.deliver(QStringLiteral("mic"), std::vector<float>(speech.begin() + std::ptrdiff_t(i), speech.begin() + std::ptrdiff_t(i + n)));
            if (i % (block * 12) == 0)
                QCoreApplication::processEvents();
        }
        // The user releases once the live text has caught up with the speech
        // (the generated model's text is noise: once the speech has been heard).
        if (neural)
            pumpUntil([] { return false; }, 20ms);
        else
            pumpUntil([&] { return controller.livePartial().contains(lastWord, Qt::CaseInsensitive); }, 20s);
        bool done = false;
        QMetaObject::Connection c = QObject::connect(&controller, &DictationController::inserted, [&] { done = true; });
        QElapsedTimer sinceRelease;
        state.ResumeTiming();

        sinceRelease.start();
        controller.finishListening();
        pumpUntil([&] { return controller.phase() != DictationController::Phase::listening; });
        finishToCleaning += double(sinceRelease.nsecsElapsed()) / 1e9;
        // A generated model may hear nothing: the session then ends without text.
        pumpUntil([&] { return done || (neural && controller.phase() == DictationController::Phase::idle); });

        state.PauseTiming();
        QObject::disconnect(c);
        if (!done || (inserter->clipboard.isEmpty() && !neural)) {
            state.SkipWithError("nothing was inserted");
            break;
        }
        controller.dismissCompletion();
        controller.cancel();
        state.ResumeTiming();
    }
    state.counters["final_text_s"] = benchmark::Counter(finishToCleaning, benchmark::Counter::kAvgIterations);
    state.SetLabel(inserter->clipboard.toStdString());
}

// One pass of the neural model over the first tenths/10 seconds of the
// utterance: what a pass costs by its length (a release decodes at most the
// audio after the last cut or pause).
void BM_NeuralPass(benchmark::State &state)
{
    if (!FliteSpeech::available() || !BenchSpeechModel::shared()) {
        state.SkipWithError("flite or the generated speech model is missing");
        return;
    }
    // The second argument: the threads of the model's pool (the shared
    // model's 4, or a model loaded again over a pool of that many).
    static std::map<int, std::shared_ptr<TdtModel>> models;
    const int threads = int(state.range(1));
    if (threads != 4 && !models.count(threads)) {
        auto loaded = TdtModel::load(BenchSpeechModel::folder(), TdtModel::makePool(threads));
        if (auto *m = std::get_if<std::shared_ptr<TdtModel>>(&loaded))
            models[threads] = *m;
    }
    const std::shared_ptr<TdtModel> model = threads == 4 ? BenchSpeechModel::shared() : models[threads];
    if (!model) {
        state.SkipWithError("the model could not be loaded");
        return;
    }
    NeuralSpeechRecognizer recognizer(model);
    const std::size_t n = std::min(utterance().size(), std::size_t(state.range(0)) * 1600);
    const std::span<const float> audio(utterance().data(), n);
    (void)recognizer.transcribe(audio); // warm
    for (auto _ : state)
        benchmark::DoNotOptimize(recognizer.transcribe(audio));
}

} // namespace

BENCHMARK(BM_NeuralPass)->ArgsProduct({{5, 10, 15, 20}, {4, 8}})->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);

// Arguments: the recogniser (0 pocketsphinx whole, 1 pocketsphinx at pauses,
// 2 neural) and the speech (0 one run of about five seconds, 1 three
// sentences with pauses).
BENCHMARK(BM_ReleaseToInserted)
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({2, 0})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Args({2, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->UseRealTime();
