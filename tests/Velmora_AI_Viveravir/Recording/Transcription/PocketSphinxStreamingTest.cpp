#include "FliteSpeech.h"
#include "SpeechAudio.h"

#include "Platform/Speech/PocketSphinxRecognizer.h"
#include "support/TempDir.h"

#include <QProcess>
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <utility>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace {

const QString modelDir = QStringLiteral(VELMORA_POCKETSPHINX_MODEL_DIR);

class PocketSphinxStreamingTest : public TempDirTest
{
};

// The live side hands the recogniser the capture's blocks as they come and
// finishes each line a while after its pause. On the same audio it must hear
// exactly what pocketsphinx's batch decoder with the same settings hears,
// with either search: where an utterance starts decides the frames its
// speech falls on, and a few of pocketsphinx's words change with them. With a faint hiss, as a microphone has, the old cutting
// (pieces counted from each block, and a new utterance at every finish)
// changed words that the batch decoder got right.
TEST_F(PocketSphinxStreamingTest, TheSameAudioIsHeardAsTheBatchDecoderHearsItHoweverItArrives)
{
    const QString batch = QStandardPaths::findExecutable(QStringLiteral("pocketsphinx_continuous"));
    if (!PocketSphinxRecognizer::missingFiles(modelDir).isEmpty() || batch.isEmpty())
        GTEST_SKIP() << "pocketsphinx_continuous or its en-us model is not installed";
    const QStringList sentences{QStringLiteral("good morning are you ready to start the meeting"),
                                QStringLiteral("the budget looks good but travel costs are too high"),
                                QStringLiteral("that sounds fine please send me the new numbers"),
                                QStringLiteral("thank you we should ship the release next week")};
    std::vector<float> speech = SpeechAudio::silence(0.5);
    std::vector<std::size_t> lineEnds; // where the live side finishes each line
    for (const QString &sentence : sentences) {
        const auto clip = FliteSpeech::speakFloat(QStringLiteral("slt"), sentence);
        if (!clip)
            GTEST_SKIP() << "flite is not available";
        SpeechAudio::append(speech, *clip);
        SpeechAudio::append(speech, SpeechAudio::silence(1.5));
        lineEnds.push_back(speech.size());
    }

    using Search = PocketSphinxRecognizer::Search;
    for (const auto &[search, hiss] : {std::pair{Search::thorough, 0.001f}, std::pair{Search::thorough, 0.01f},
                                       std::pair{Search::lean, 0.001f}, std::pair{Search::lean, 0.01f}}) {
        SCOPED_TRACE(testing::Message() << (search == Search::lean ? "lean search, hiss " : "thorough search, hiss ") << hiss);
        std::vector<float> audio = speech;
        SpeechAudio::mix(audio, SpeechAudio::noise(double(audio.size()) / SpeechAudio::sampleRate, hiss));
        const QString wav = tempFile(QStringLiteral("hiss.wav"));
        ASSERT_TRUE(SpeechAudio::writeWav(wav, audio));
        // With the recogniser's own settings: what is compared is the cutting.
        QProcess decoder;
        decoder.start(batch, QStringList{QStringLiteral("-infile"), wav, QStringLiteral("-hmm"), modelDir + QStringLiteral("/en-us"), QStringLiteral("-lm"), modelDir + QStringLiteral("/en-us.lm.bin"), QStringLiteral("-dict"),
                                         modelDir + QStringLiteral("/cmudict-en-us.dict"), QStringLiteral("-logfn"), QStringLiteral("/dev/null")}
                                 + PocketSphinxRecognizer::decoderSettings(search));
        ASSERT_TRUE(decoder.waitForFinished(120000));
        const QString batchText = QString::fromUtf8(decoder.readAllStandardOutput()).simplified();
        ASSERT_FALSE(batchText.isEmpty());

        PocketSphinxRecognizer recognizer(PocketSphinxRecognizer::Segmenting::atPauses, search);
        ASSERT_FALSE(recognizer.loadModels(modelDir));
        QStringList lines;
        const auto finishLine = [&] {
            const auto finished = recognizer.finish();
            ASSERT_TRUE(std::holds_alternative<QString>(finished));
            if (!std::get<QString>(finished).isEmpty())
                lines << std::get<QString>(finished);
            recognizer.reset();
        };
        // Blocks of uneven sizes, as capture and the canceller deliver them.
        const std::size_t blockSizes[] = {160, 512, 1600, 2730, 333};
        std::size_t at = 0, block = 0, line = 0;
        while (at < audio.size()) {
            std::size_t end = std::min(audio.size(), at + blockSizes[block++ % std::size(blockSizes)]);
            if (line < lineEnds.size())
                end = std::min(end, lineEnds[line]);
            ASSERT_FALSE(recognizer.append(std::span<const float>(audio).subspan(at, end - at)));
            ASSERT_FALSE(recognizer.processBufferedAudio());
            at = end;
            if (line < lineEnds.size() && at == lineEnds[line]) {
                ++line;
                finishLine();
            }
        }
        finishLine();
        EXPECT_EQ(lines.join(u' ').simplified().toStdString(), batchText.toStdString());
    }
}

// The far end's recogniser decodes each line as one utterance, and its
// closing passes run when the pause detector's first quiet chunk says the
// line may be over, not a second later when the pause is confirmed. The line
// must come out as the line finished at the end would; and when the speech
// goes on after such an early finish, it is heard again as one utterance
// with what came before (within a word of it unbroken: the early finish moved
// the cepstral mean), not as two lines' worth of words.
TEST_F(PocketSphinxStreamingTest, AnUtteranceFinishedWhileItsPauseIsConfirmedIsHeardAsOneFinishedAtTheEnd)
{
    if (!PocketSphinxRecognizer::missingFiles(modelDir).isEmpty())
        GTEST_SKIP() << "the pocketsphinx en-us model is not installed";
    std::vector<std::vector<float>> clips;
    for (const QString &sentence : {QStringLiteral("yes we can begin with the budget for next year"),
                                    QStringLiteral("we can cut travel and hold more video calls")}) {
        const auto clip = FliteSpeech::speakFloat(QStringLiteral("rms"), sentence);
        if (!clip)
            GTEST_SKIP() << "flite is not available";
        clips.push_back(*clip);
    }
    const auto withHiss = [](std::vector<float> audio) {
        SpeechAudio::mix(audio, SpeechAudio::noise(double(audio.size()) / SpeechAudio::sampleRate, 0.003f));
        return audio;
    };
    const std::size_t quarter = SpeechAudio::sampleRate / 4;
    // Fed in capture-sized blocks; `at` says, for each sample position
    // reached, what to do there before going on.
    const auto decode = [](PocketSphinxRecognizer &recognizer, const std::vector<float> &audio,
                           const std::map<std::size_t, std::function<void()>> &at) {
        for (std::size_t from = 0; from < audio.size();) {
            std::size_t to = std::min(audio.size(), from + 1600);
            if (const auto next = at.upper_bound(from); next != at.end())
                to = std::min(to, next->first);
            ASSERT_FALSE(recognizer.append(std::span<const float>(audio).subspan(from, to - from)));
            ASSERT_FALSE(recognizer.processBufferedAudio());
            from = to;
            if (const auto step = at.find(from); step != at.end())
                step->second();
        }
    };
    const auto finished = [](PocketSphinxRecognizer &recognizer) {
        const auto text = recognizer.finish();
        recognizer.reset();
        return std::holds_alternative<QString>(text) ? std::get<QString>(text) : QStringLiteral("<failed>");
    };

    // Two lines, each its speech and a second of quiet: finished at the
    // quiet's first quarter, the text is the line's, and the next line is
    // heard as it is after a finish at the end.
    PocketSphinxRecognizer atTheEnd(PocketSphinxRecognizer::Segmenting::wholeUtterance);
    PocketSphinxRecognizer early(PocketSphinxRecognizer::Segmenting::wholeUtterance);
    ASSERT_FALSE(atTheEnd.loadModels(modelDir));
    ASSERT_FALSE(early.loadModels(modelDir));
    for (const std::vector<float> &clip : clips) {
        std::vector<float> line = clip;
        SpeechAudio::append(line, SpeechAudio::silence(1.0));
        line = withHiss(line);
        decode(atTheEnd, line, {});
        const QString expected = finished(atTheEnd);
        ASSERT_FALSE(expected.isEmpty());
        decode(early, line, {{clip.size() + quarter, [&] {
                                  ASSERT_FALSE(early.prepareFinish());
                                  // Shown as it will be committed, while the pause is confirmed.
                                  EXPECT_EQ(early.currentText().toStdString(), expected.toStdString());
                              }}});
        EXPECT_EQ(finished(early).toStdString(), expected.toStdString());
    }

    // The two sentences with a short pause between, finished early in it
    // and resumed when the second begins: one utterance, as heard without the break.
    std::vector<float> both = clips[0];
    SpeechAudio::append(both, SpeechAudio::silence(0.4));
    const std::size_t secondStarts = both.size();
    SpeechAudio::append(both, clips[1]);
    SpeechAudio::append(both, SpeechAudio::silence(1.0));
    both = withHiss(both);
    PocketSphinxRecognizer unbroken(PocketSphinxRecognizer::Segmenting::wholeUtterance);
    PocketSphinxRecognizer resumed(PocketSphinxRecognizer::Segmenting::wholeUtterance);
    ASSERT_FALSE(unbroken.loadModels(modelDir));
    ASSERT_FALSE(resumed.loadModels(modelDir));
    decode(unbroken, both, {});
    const QString whole = finished(unbroken);
    decode(resumed, both, {{clips[0].size() + quarter / 2, [&] { ASSERT_FALSE(resumed.prepareFinish()); }},
                           {secondStarts + quarter, [&] { ASSERT_FALSE(resumed.resumeSpeech()); }}});
    const QString heard = finished(resumed);
    EXPECT_LE(SpeechAudio::wordErrorRate(whole, heard), 10.0) << heard.toStdString() << "\nunbroken: " << whole.toStdString();
    EXPECT_LE(SpeechAudio::wordErrorRate(QStringLiteral("yes we can begin with the budget for next year we can cut travel and hold more video calls"),
                                         whole),
              30.0)
        << whole.toStdString();
}

// A meeting side's two recognisers take turns stretch by stretch, the one
// taking the stream over following what the other heard before it goes on.
// Over the sound server the microphone, after the echo canceller, is digital
// silence between the user's turns, with faint remains of the far end's
// voice a few steps of the 16-bit scale high: a recogniser that had heard
// nothing but digital silence took those for speech and lost most of the
// user's next turn ("the budget looks good but travel costs are too high"
// came out as "the"), or took them for words. Following what the other
// heard, each hears its stretch as one recogniser hearing the whole stream
// does, the spare on its first turn and the first recogniser when it takes
// the stream back.
TEST_F(PocketSphinxStreamingTest, ARecogniserTakingTheStreamOverHearsItAsOneHearingAllOfItDoes)
{
    if (!PocketSphinxRecognizer::missingFiles(modelDir).isEmpty())
        GTEST_SKIP() << "the pocketsphinx en-us model is not installed";
    const auto speak = [](const char *voice, const char *text) {
        return FliteSpeech::speakFloat(QString::fromLatin1(voice), QString::fromLatin1(text)).value_or(std::vector<float>());
    };
    const std::vector<std::vector<float>> turns{speak("slt", "good morning are you ready to start the meeting"),
                                                speak("slt", "the budget looks good but travel costs are too high"),
                                                speak("slt", "that sounds fine please send me the new numbers")};
    const std::vector<std::vector<float>> farEnd{speak("rms", "yes we can begin with the budget for next year"),
                                                 speak("rms", "we can cut travel and hold more video calls")};
    for (const auto &clip : {turns[0], turns[1], turns[2], farEnd[0], farEnd[1]}) {
        if (clip.empty())
            GTEST_SKIP() << "flite is not available";
    }
    // The far end's voice with its loudest sample `peak` steps high, on the 16-bit scale.
    const auto remains = [](const std::vector<float> &clip, int peak) {
        float loudest = 0;
        for (const float sample : clip)
            loudest = std::max(loudest, std::abs(sample));
        std::vector<float> faint;
        for (const float sample : clip)
            faint.push_back(std::round(sample / loudest * float(peak)) / 32767.0f);
        return faint;
    };
    const auto decode = [](PocketSphinxRecognizer &recognizer, const std::vector<float> &audio) {
        for (std::size_t from = 0; from < audio.size(); from += 256) {
            ASSERT_FALSE(recognizer.append(std::span<const float>(audio).subspan(from, std::min<std::size_t>(256, audio.size() - from))));
            ASSERT_FALSE(recognizer.processBufferedAudio());
        }
    };
    const auto finished = [](PocketSphinxRecognizer &recognizer) {
        const auto text = recognizer.finish();
        recognizer.reset();
        return std::holds_alternative<QString>(text) ? std::get<QString>(text) : QStringLiteral("<failed>");
    };

    using Segmenting = PocketSphinxRecognizer::Segmenting;
    struct Case
    {
        const char *name;
        Segmenting segmenting;
        int remainsPeak;
    };
    for (const Case &c : {Case{"cut at pauses (the user's side)", Segmenting::atPauses, 8},
                          Case{"whole utterances (the far end's side)", Segmenting::wholeUtterance, 120}}) {
        SCOPED_TRACE(c.name);
        // Each stretch as the side's detector ends it: the user's turn and a
        // second of quiet, before the next turn the far end's remains.
        std::vector<std::vector<float>> stretches(3);
        stretches[0] = SpeechAudio::silence(1.0);
        for (std::size_t i = 0; i < stretches.size(); ++i) {
            if (i > 0) {
                stretches[i] = SpeechAudio::silence(0.7);
                SpeechAudio::append(stretches[i], remains(farEnd[i - 1], c.remainsPeak));
                SpeechAudio::append(stretches[i], SpeechAudio::silence(0.5));
            }
            SpeechAudio::append(stretches[i], turns[i]);
            SpeechAudio::append(stretches[i], SpeechAudio::silence(1.0));
        }

        using Search = PocketSphinxRecognizer::Search;
        PocketSphinxRecognizer one(c.segmenting, Search::lean), first(c.segmenting, Search::lean), spare(c.segmenting, Search::lean),
            cold(c.segmenting, Search::lean);
        for (PocketSphinxRecognizer *recognizer : {&one, &first, &spare, &cold})
            ASSERT_FALSE(recognizer->loadModels(modelDir));
        QStringList heardByOne, heardInTurns;
        for (std::size_t i = 0; i < stretches.size(); ++i) {
            decode(one, stretches[i]);
            heardByOne << finished(one);
            PocketSphinxRecognizer &next = i % 2 == 0 ? first : spare;
            if (i > 0)
                next.continueStreamOf(i % 2 == 0 ? spare : first, stretches[i - 1]);
            decode(next, stretches[i]);
            heardInTurns << finished(next);
        }
        // The same words: its front end's levels, cepstral mean, first
        // acoustic scores and where its utterance starts are the other's.
        EXPECT_EQ(heardInTurns, heardByOne);
        const auto words = [](const QString &text) { return double(text.split(u' ', Qt::SkipEmptyParts).size()); };
        EXPECT_LE(SpeechAudio::wordErrorRate(QStringLiteral("the budget looks good but travel costs are too high"), heardByOne[1]), 20.0)
            << heardByOne[1].toStdString();
        // The fault itself: the second stretch heard by a recogniser that followed nothing.
        decode(cold, stretches[1]);
        const QString heardCold = finished(cold);
        EXPECT_GT(SpeechAudio::wordErrorRate(heardByOne[1], heardCold), 100.0 / words(heardByOne[1]) + 0.01)
            << "the fixture no longer shows what a recogniser fresh from digital silence hears: " << heardCold.toStdString();
    }
}

} // namespace
