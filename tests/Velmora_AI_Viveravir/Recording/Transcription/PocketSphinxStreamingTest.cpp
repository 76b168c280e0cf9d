#include "FliteSpeech.h"
#include "SpeechAudio.h"

#include "Platform/Speech/PocketSphinxRecognizer.h"
#include "support/TempDir.h"

#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace {

const QString modelDir = QStringLiteral(VELMORA_POCKETSPHINX_MODEL_DIR);

class PocketSphinxStreamingTest : public TempDirTest
{
};

// The live side hands the recogniser the capture's blocks as they come and
// finishes each line a while after its pause. On the same audio it must hear
// exactly what pocketsphinx's batch decoder hears: where an utterance starts
// decides the frames its speech falls on, and a few of pocketsphinx's words
// change with them. With a faint hiss, as a microphone has, the old cutting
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

    for (const float hiss : {0.001f, 0.01f}) {
        SCOPED_TRACE(hiss);
        std::vector<float> audio = speech;
        SpeechAudio::mix(audio, SpeechAudio::noise(double(audio.size()) / SpeechAudio::sampleRate, hiss));
        const QString wav = tempFile(QStringLiteral("hiss.wav"));
        ASSERT_TRUE(SpeechAudio::writeWav(wav, audio));
        QProcess decoder;
        decoder.start(batch, {QStringLiteral("-infile"), wav, QStringLiteral("-hmm"), modelDir + QStringLiteral("/en-us"), QStringLiteral("-lm"), modelDir + QStringLiteral("/en-us.lm.bin"), QStringLiteral("-dict"),
                              modelDir + QStringLiteral("/cmudict-en-us.dict"), QStringLiteral("-logfn"), QStringLiteral("/dev/null")});
        ASSERT_TRUE(decoder.waitForFinished(120000));
        const QString batchText = QString::fromUtf8(decoder.readAllStandardOutput()).simplified();
        ASSERT_FALSE(batchText.isEmpty());

        PocketSphinxRecognizer recognizer(PocketSphinxRecognizer::Segmenting::atPauses);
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

} // namespace
