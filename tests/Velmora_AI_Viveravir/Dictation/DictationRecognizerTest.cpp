#include "FliteSpeech.h"

#include "Platform/Speech/PocketSphinxRecognizer.h"

#include <gtest/gtest.h>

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

} // namespace
