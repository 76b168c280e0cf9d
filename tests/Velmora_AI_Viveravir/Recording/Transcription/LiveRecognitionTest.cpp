/*
 * Checks live recognition end to end on synthesised speech: one test holds its word errors against
 * a batch decoder's on the same audio, the other mixes an echo into a microphone track and expects
 * BleedGate to take out just the echoed lines. Both build audio at 16 kHz, load the engines, call
 * runLive and then judge LiveSide::lines. They skip when a speech tool is missing, and fail when a
 * detector or model cannot be loaded.
 */
#include "LivePipeline.h"
#include "FliteSpeech.h"
#include "QtPrinting.h"
#include "SpeechAudio.h"

#include "Recording/Transcription/BleedGate.h"
#include "support/TempDir.h"
#include "support/Waiting.h"

#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>


namespace {

const QString modelDir = QStringLiteral(VELMORA_POCKETSPHINX_MODEL_DIR);

class LiveRecognitionTest : public TempDirTest
{
protected:
    // A failed assertion here keeps the test body from running, so the tests can use detector
    // without checking it.
    void SetUp() override
    {
        TempDirTest::SetUp();
        auto made = VoiceActivityDetector::createDefault();
        ASSERT_TRUE(std::holds_alternative<std::shared_ptr<VoiceActivityDetector>>(made));
        detector = std::get<std::shared_ptr<VoiceActivityDetector>>(made);
    }

    // The clips spoken one after another with pauses; none without flite.
    std::optional<std::vector<float>> spokenWithPauses(const QStringList &sentences, const QString &voice, double pauseSeconds)
    {
        std::vector<float> audio = SpeechAudio::silence(0.5);
        for (qsizetype i = 0; i < sentences.size(); ++i) {
            auto clip = FliteSpeech::speakFloat(voice, sentences[i]);
            if (!clip)
                return std::nullopt;
            SpeechAudio::append(audio, *clip);
            // The pause follows the last clip too. At 1.5 s it is 24000 samples, which hold at
            // least four whole 4096-sample detector chunks wherever the grid falls, enough quiet
            // to end the speech.
            SpeechAudio::append(audio, SpeechAudio::silence(pauseSeconds));
        }
        return audio;
    }

    static QString joined(const QList<Segment> &lines)
    {
        QStringList texts;
        for (const Segment &line : lines)
            texts << line.text;
        return texts.join(u' ');
    }

    std::shared_ptr<VoiceActivityDetector> detector;
};

TEST_F(LiveRecognitionTest, LiveLinesAreAsAccurateAsTheBatchDecoder)
{
    const QStringList sentences{QStringLiteral("we should ship the release on friday"),
                                QStringLiteral("the meeting starts at ten tomorrow morning"),
                                QStringLiteral("please send the report to the whole team")};
    const auto audio = spokenWithPauses(sentences, QStringLiteral("slt"), 1.5);
    const QString batch = QStandardPaths::findExecutable(QStringLiteral("pocketsphinx_continuous"));
    if (!audio || batch.isEmpty())
        GTEST_SKIP() << "flite or pocketsphinx_continuous is not installed";
    const QString wav = tempFile(QStringLiteral("spoken.wav"));
    ASSERT_TRUE(SpeechAudio::writeWav(wav, *audio));

    QProcess decoder;
    decoder.start(batch, {QStringLiteral("-infile"), wav, QStringLiteral("-hmm"), modelDir + QStringLiteral("/en-us"), QStringLiteral("-lm"), modelDir + QStringLiteral("/en-us.lm.bin"),
                          QStringLiteral("-dict"), modelDir + QStringLiteral("/cmudict-en-us.dict"), QStringLiteral("-logfn"), QStringLiteral("/dev/null")});
    ASSERT_TRUE(decoder.waitForFinished(120000));
    // The decoder may print several lines; simplified() turns line breaks into single spaces so
    // the words compare with the joined reference.
    const QString batchText = QString::fromUtf8(decoder.readAllStandardOutput()).simplified();

    LiveSide side(Speaker::them, detector);
    ASSERT_EQ(Waiting::resultOf(side.engine.load(modelDir)), std::nullopt);
    runLive({&side}, {*audio});

    const QString reference = sentences.join(u' ');
    const double liveWer = SpeechAudio::wordErrorRate(reference, joined(side.lines));
    const double batchWer = SpeechAudio::wordErrorRate(reference, batchText);
    // Recorded before the checks, so the report has both rates and texts even when an assertion
    // ends the test.
    RecordProperty("live_wer", std::to_string(liveWer));
    RecordProperty("batch_wer", std::to_string(batchWer));
    RecordProperty("live_text", joined(side.lines).toStdString());
    RecordProperty("batch_text", batchText.toStdString());
    // The batch result is the yardstick: words the model cannot recognise count against both, and
    // the live rate may be at most 5.0 higher.
    EXPECT_LE(liveWer, batchWer + 5.0) << "live: " << joined(side.lines).toStdString() << "\nbatch: " << batchText.toStdString();
    // Pauses split the speech into one line a sentence, each cleaned and capitalised.
    ASSERT_EQ(side.lines.size(), sentences.size()) << joined(side.lines).toStdString();
    for (const Segment &line : side.lines) {
        EXPECT_TRUE(line.text.at(0).isUpper()) << line.text.toStdString();
        EXPECT_LT(line.startMs, line.endMs);
    }
}

TEST_F(LiveRecognitionTest, EchoedMicrophoneLinesAreRemovedAndOwnSpeechKept)
{
    const QStringList theirSentences{QStringLiteral("we should ship the release on friday"),
                                     QStringLiteral("please send the report to the whole team")};
    const auto them = spokenWithPauses(theirSentences, QStringLiteral("slt"), 1.5);
    const auto own = FliteSpeech::speakFloat(QStringLiteral("rms"), QStringLiteral("i will call the customer this afternoon"));
    if (!them || !own)
        GTEST_SKIP() << "flite is not installed";

    // The system side, then silence while the user speaks.
    std::vector<float> system = *them;
    // Taken before the silence is added: the user's sentence starts here, after the other side's
    // last pause.
    const size_t ownAt = system.size();
    SpeechAudio::append(system, SpeechAudio::silence(double(own->size()) / 16000.0 + 1.5));
    // The microphone hears the system side again, quieter and 120 ms later,
    // under a little room noise, then the user's own sentence.
    std::vector<float> mic = SpeechAudio::noise(double(system.size()) / 16000.0, 0.003f);
    // 16 samples a millisecond, so 1920 samples are 120 ms; the 1.5 s pause that ends the other
    // side's audio keeps this late echo clear of the user's sentence.
    const size_t delay = 1920;
    for (size_t i = 0; i + delay < mic.size() && i < them->size(); ++i)
        mic[i + delay] += 0.5f * (*them)[i];
    // Fits because the buffer was made 1.5 s longer than the other side's audio and this clip
    // together.
    for (size_t i = 0; i < own->size(); ++i)
        mic[ownAt + i] += (*own)[i];

    LiveSide me(Speaker::me, detector);
    LiveSide other(Speaker::them, detector);
    ASSERT_EQ(Waiting::resultOf(me.engine.load(modelDir)), std::nullopt);
    ASSERT_EQ(Waiting::resultOf(other.engine.load(modelDir)), std::nullopt);
    runLive({&me, &other}, {mic, system});

    QList<Segment> all = me.lines + other.lines;
    std::stable_sort(all.begin(), all.end(), [](const Segment &a, const Segment &b) { return a.startMs < b.startMs; });
    const auto gated = BleedGate::filter(all);

    const int ownStartMs = int(ownAt * 1000 / 16000);
    int echoLines = 0;
    // A microphone line that ends before the user starts is counted as echo, and the gate must
    // remove exactly as many lines as that.
    for (const Segment &line : me.lines)
        echoLines += line.endMs < ownStartMs ? 1 : 0;
    ASSERT_GE(echoLines, 1) << "the microphone should have recognised the echo: " << joined(me.lines).toStdString();
    EXPECT_EQ(gated.removed, echoLines) << joined(me.lines).toStdString() << " | " << joined(other.lines).toStdString();
    QList<Segment> keptMine;
    for (const Segment &line : gated.kept) {
        if (line.speaker == Speaker::me)
            keptMine << line;
    }
    ASSERT_EQ(keptMine.size(), 1) << joined(keptMine).toStdString();
    EXPECT_GE(keptMine[0].startMs, ownStartMs);
    // All of the other side's lines plus the one own line: the gate took nothing from the system
    // side.
    EXPECT_EQ(gated.kept.size(), other.lines.size() + 1);
}

} // namespace
