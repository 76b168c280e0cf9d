#include "FliteSpeech.h"
#include "SpeechAudio.h"

#include "Platform/Speech/PocketSphinxRecognizer.h"
#include "support/TempDir.h"

#include <QProcess>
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

} // namespace
