#include "FliteSpeech.h"

#include "Platform/Speech/PocketSphinxRecognizer.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

int wordsHeard(const QString &text, std::initializer_list<const char *> words)
{
    int heard = 0;
    for (const char *word : words)
        heard += text.contains(QLatin1String(word), Qt::CaseInsensitive) ? 1 : 0;
    return heard;
}

// Dictation's recogniser closes each stretch of speech at the pause after it,
// while the key is still held: what was said before a pause is final before
// the release, and nothing of it is lost or repeated at the finish.
TEST(DictationRecognizerTest, PausesCloseUtterancesAndTheFinishKeepsEveryStretch)
{
    const QString model = QStringLiteral(VELMORA_POCKETSPHINX_MODEL_DIR_FOR_TEST);
    if (!PocketSphinxRecognizer::missingFiles(model).isEmpty())
        GTEST_SKIP() << "the pocketsphinx en-us model is not installed";
    const auto first = FliteSpeech::speakFloat(QStringLiteral("slt"), QStringLiteral("please call the office tomorrow morning"));
    const auto second = FliteSpeech::speakFloat(QStringLiteral("slt"), QStringLiteral("remind everyone about the meeting"));
    if (!first || !second)
        GTEST_SKIP() << "flite is not available";
    const std::vector<float> pause(std::size_t(FliteSpeech::sampleRate), 0.0f);

    PocketSphinxRecognizer recognizer(PocketSphinxRecognizer::Segmenting::atPauses);
    ASSERT_FALSE(recognizer.loadModels(model));
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round); // the second round after a reset: nothing of the first remains
        // One stretch and its pause in one go, as a slow poll would hand them over.
        ASSERT_FALSE(recognizer.append(*first));
        ASSERT_FALSE(recognizer.append(pause));
        ASSERT_FALSE(recognizer.processBufferedAudio());
        const QString afterPause = recognizer.currentText();
        EXPECT_GE(wordsHeard(afterPause, {"call", "office", "tomorrow", "morning"}), 3) << afterPause.toStdString();

        ASSERT_FALSE(recognizer.append(*second));
        ASSERT_FALSE(recognizer.processBufferedAudio());
        EXPECT_TRUE(recognizer.currentText().startsWith(afterPause)) << "a closed stretch stays as it was";

        const auto finished = recognizer.finish();
        ASSERT_TRUE(std::holds_alternative<QString>(finished));
        const QString text = std::get<QString>(finished);
        EXPECT_TRUE(text.startsWith(afterPause + u' ')) << text.toStdString();
        EXPECT_GE(wordsHeard(text.mid(afterPause.size()), {"remind", "everyone", "about"}), 2) << text.toStdString();
        EXPECT_EQ(text.count(QStringLiteral("office"), Qt::CaseInsensitive), 1) << text.toStdString();
        recognizer.reset();
        EXPECT_TRUE(recognizer.currentText().isEmpty());
    }
}

// A live line is finished at its pause, which the recogniser has mostly
// closed already. That finish must leave the next speech to be heard exactly
// as if it had not come: starting it afresh moved its frames and its cepstral
// mean, which changed words.
TEST(DictationRecognizerTest, AFinishAfterAPauseLeavesTheNextSpeechAsItWouldBe)
{
    const QString model = QStringLiteral(VELMORA_POCKETSPHINX_MODEL_DIR_FOR_TEST);
    if (!PocketSphinxRecognizer::missingFiles(model).isEmpty())
        GTEST_SKIP() << "the pocketsphinx en-us model is not installed";
    const std::vector<float> silence(std::size_t(FliteSpeech::sampleRate) * 3 / 2, 0.0f);
    const QStringList sentences{QStringLiteral("good morning are you ready to start the meeting"),
                                QStringLiteral("the budget looks good but travel costs are too high"),
                                QStringLiteral("that sounds fine please send me the new numbers"),
                                QStringLiteral("thank you we should ship the release next week")};
    std::vector<std::vector<float>> clips;
    for (const QString &sentence : sentences) {
        const auto clip = FliteSpeech::speakFloat(QStringLiteral("slt"), sentence);
        if (!clip)
            GTEST_SKIP() << "flite is not available";
        clips.push_back(*clip);
    }
    // Each sentence and its pause, under a hiss as faint as a microphone's
    // own; `finishing` finishes and resets after each.
    const auto hear = [&](double hissLevel, bool finishing) {
        std::uint32_t seed = 1;
        const auto hiss = [&](std::vector<float> samples) {
            for (float &sample : samples) {
                seed = seed * 1664525u + 1013904223u;
                sample += float(hissLevel * (double(seed >> 8) / double(1u << 24) - 0.5));
            }
            return samples;
        };
        PocketSphinxRecognizer recognizer(PocketSphinxRecognizer::Segmenting::atPauses);
        EXPECT_FALSE(recognizer.loadModels(model));
        QStringList heard;
        for (const std::vector<float> &clip : clips) {
            EXPECT_FALSE(recognizer.append(hiss(clip)));
            EXPECT_FALSE(recognizer.append(hiss(silence)));
            EXPECT_FALSE(recognizer.processBufferedAudio());
            if (finishing) {
                const auto finished = recognizer.finish();
                EXPECT_TRUE(std::holds_alternative<QString>(finished));
                heard << std::get<QString>(finished);
                recognizer.reset();
            }
        }
        if (!finishing) {
            const auto finished = recognizer.finish();
            EXPECT_TRUE(std::holds_alternative<QString>(finished));
            heard << std::get<QString>(finished);
        }
        return heard.join(u' ').toStdString();
    };
    for (const double hissLevel : {0.001, 0.01}) {
        SCOPED_TRACE(hissLevel);
        EXPECT_EQ(hear(hissLevel, true), hear(hissLevel, false));
    }
}

} // namespace
