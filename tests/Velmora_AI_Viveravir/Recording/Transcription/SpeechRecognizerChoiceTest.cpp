// The choice between the neural model and pocketsphinx: the self-check at
// the first load with small generated models (accepted, rejected, damaged,
// absent), the one-time notice, and recognisers that follow the decision.
#include "Recording/Transcription/SpeechRecognizerChoice.h"

#include "Foundation/UserDefaults.h"
#include "Platform/NeuralSpeech/NeuralSpeechRecognizer.h"
#include "Recording/Audio/WAVWriter.h"
#include "support/ScriptedSpeechRecognizer.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

#include <cmath>

namespace {

using Use = SpeechRecognizerChoice::Use;

// The model generator needs numpy, so this decides between running and skipping. waitForFinished
// is also false when python3 cannot be started, and the exit code means something only after a
// normal exit.
bool numpyAvailable()
{
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QStringLiteral("import numpy")});
    return p.waitForFinished(60'000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// A tiny generated model of the hub's layout.
bool makeModel(const QString &folder, QString *errors)
{
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"),
            {QStringLiteral(VELMORA_TEST_SOURCE_DIR) + QStringLiteral("/Velmora_AI_Viveravir/Platform/NeuralSpeech/make_speech_model.py"), folder,
             QStringLiteral("--seed"), QStringLiteral("3")});
    // Waiting for the end comes first so that the error output read below is complete; it is
    // handed back on success as well.
    const bool ok = p.waitForFinished(120'000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    *errors = QString::fromLocal8Bit(p.readAllStandardError());
    return ok;
}

// Two seconds at 16 kHz of a 180 Hz tone whose loudness swells between 0 and 0.3 three times a
// second. It is the same at each call, which lets the probe's transcript serve as the expected
// text later.
std::vector<float> clipAudio()
{
    std::vector<float> samples(32'000);
    for (size_t i = 0; i < samples.size(); ++i) {
        const double t = double(i) / 16000;
        samples[i] = float(0.3 * std::sin(2 * M_PI * 180 * t) * (0.5 + 0.5 * std::sin(2 * M_PI * 3 * t)));
    }
    return samples;
}

// Gives each test a fresh generated model, the text that model hears in the clip, and callbacks
// that log what a choice does into lists the test can check.
class SpeechRecognizerChoiceTest : public TempDirTest
{
public:
    void SetUp() override
    {
        TempDirTest::SetUp();
        // A skip here keeps the test body from running, so the tests need no check of their own.
        if (!numpyAvailable())
            GTEST_SKIP() << "python3-numpy is not installed: no generated models";
        model = tempFile(QStringLiteral("neural"));
        QString errors;
        ASSERT_TRUE(makeModel(model, &errors)) << errors.toStdString();
        // What the generated model makes of the clip is the clip's known text
        // for an accepting check.
        NeuralSpeechRecognizer probe;
        ASSERT_FALSE(probe.loadModels(model).has_value());
        // std::get throws if the result is not a transcript, so a probe that fails stops the test
        // here.
        heard = std::get<SpeechTranscript>(probe.transcribe(clipAudio())).text;
        defaults = std::make_unique<UserDefaults>(tempFile(QStringLiteral("defaults.ini")));
    }

    // Only the clip's text and the folder vary: passing `heard` lets the check pass, an unrelated
    // sentence makes it fail. The callbacks hold `this` and the settings hold the bare defaults
    // pointer, so a choice must not be used after the fixture is gone or after `defaults` is
    // replaced.
    std::shared_ptr<SpeechRecognizerChoice> makeChoice(const QString &clipText, QString folder = {})
    {
        SpeechRecognizerChoice::Settings s;
        const QString f = folder.isNull() ? model : folder;
        // `present` is read at each call, so a test can make the model appear after the choice was
        // built.
        s.neuralFolder = [this, f] { return present ? f : QString(); };
        s.checkClip = [clipText]() -> std::optional<SpeechCheckClip> { return SpeechCheckClip{clipAudio(), clipText}; };
        s.makeFallback = [this](Use use) -> std::unique_ptr<StreamingSpeechRecognizer> {
            fallbacks.append(use == Use::dictation   ? QStringLiteral("dictation")
                             : use == Use::liveFarEnd ? QStringLiteral("far end")
                             : use == Use::recovery   ? QStringLiteral("recovery")
                                                      : QStringLiteral("live"));
            return std::make_unique<ScriptedSpeechRecognizer>(QStringList{QStringLiteral("fallback")}, 1, fallbackRecord);
        };
        s.neuralName = QStringLiteral("Tiny TDT");
        s.threads = 2;
        s.defaults = defaults.get();
        s.notifyFallback = [this](const QString &title, const QString &detail) { notices.append(title + QStringLiteral(" | ") + detail); };
        s.decided = [this](const SpeechRecognizerChoice::Decision &d) { decisions.append(d.recognizer); };
        return std::make_shared<SpeechRecognizerChoice>(std::move(s));
    }

    QString model;
    QString heard;
    bool present = true;
    std::unique_ptr<UserDefaults> defaults;
    QStringList fallbacks;
    QStringList notices;
    QStringList decisions;
    std::shared_ptr<ScriptedSpeechRecognizer::Record> fallbackRecord = std::make_shared<ScriptedSpeechRecognizer::Record>();
};

} // namespace

// The clip's text is the probe's own transcript, so the check must find no wrong word and accept
// the model without a notice.
TEST_F(SpeechRecognizerChoiceTest, AModelThatHearsTheClipIsUsedByEveryRecogniser)
{
    auto choice = makeChoice(heard);
    const auto decision = choice->decide();
    ASSERT_TRUE(decision.neural) << decision.reason.toStdString();
    EXPECT_EQ(decision.recognizer, QStringLiteral("Tiny TDT"));
    EXPECT_EQ(decision.wordErrorRate, 0.0);
    EXPECT_TRUE(notices.isEmpty());

    // Both sides of the meeting and a dictation transcribe with it, over the
    // one model loaded by the check. While a side speaks, its partial text
    // comes from pocketsphinx beside the model (loaded from the speech
    // model's folder, cut as that side cuts it); the line at the pause is the model's.
    for (const Use use : {Use::live, Use::liveFarEnd, Use::dictation, Use::recovery}) {
        auto recognizer = choice->factory(use)();
        ASSERT_FALSE(recognizer->loadModels(QStringLiteral("/pocketsphinx/folder")).has_value());
        const auto audio = clipAudio();
        ASSERT_FALSE(recognizer->append(audio).has_value());
        ASSERT_FALSE(recognizer->processBufferedAudio().has_value());
        const bool live = use == Use::live || use == Use::liveFarEnd;
        if (live) {
            EXPECT_EQ(recognizer->currentText(), QStringLiteral("fallback"));
        }
        const auto text = recognizer->finish();
        ASSERT_TRUE(std::holds_alternative<QString>(text));
        // For dictation only the success of finish() is checked, not its words.
        if (use != Use::dictation) {
            EXPECT_EQ(std::get<QString>(text), heard.simplified());
        }
    }
    // The order is that of the loop; dictation and recovery must have asked for no fallback at
    // all.
    EXPECT_EQ(fallbacks, (QStringList{QStringLiteral("live"), QStringLiteral("far end")})) << "only the live sides have partials beside the model";
    EXPECT_TRUE(fallbackRecord->callsSnapshot().contains(QStringLiteral("load /pocketsphinx/folder")));
    EXPECT_EQ(choice->lastDecision()->neural, true);
}

// Each case takes a model through check, notice, fallback and relaunch. The rejection has to be
// remembered in the defaults, because the relaunched choice is a new object that has not run the
// check itself.
TEST_F(SpeechRecognizerChoiceTest, AFailingOrDamagedModelFallsBackAndTellsTheUserOnce)
{
    struct Case
    {
        const char *name;
        std::function<void(SpeechRecognizerChoiceTest &)> damage;
        QString clipText; // empty: what the model hears
        const char *reason;
    };
    // The first case leaves the model whole and changes only the expected text. The other two keep
    // the matching text, so that only the broken file can cause the rejection.
    const Case cases[] = {
        {"it mishears the clip", [](SpeechRecognizerChoiceTest &) {}, QStringLiteral("the quarterly report goes out on friday"), "heard the check clip as"},
        {"its weights are cut short",
         [](SpeechRecognizerChoiceTest &t) {
             QFile f(t.model + QStringLiteral("/model.safetensors"));
             ASSERT_TRUE(f.resize(f.size() / 2));
         },
         {}, "it does not load"},
        {"its config is not JSON",
         [](SpeechRecognizerChoiceTest &t) {
             QFile f(t.model + QStringLiteral("/config.json"));
             ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
             f.write("{ not json");
         },
         {}, "it does not load"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QString errors;
        // Starting from an empty folder keeps one case's damage out of the next.
        QDir(model).removeRecursively();
        ASSERT_TRUE(makeModel(model, &errors)) << errors.toStdString();
        c.damage(*this);
        notices.clear();
        fallbacks.clear();
        // Each case has its own defaults: a rejection remembered from the case before could
        // suppress the notice expected here. The old store can be replaced because the last case's
        // choices went out of scope with its loop pass.
        defaults = std::make_unique<UserDefaults>(tempFile(QStringLiteral("defaults-%1.ini").arg(QString::fromUtf8(c.name))));

        auto choice = makeChoice(c.clipText.isEmpty() ? heard : c.clipText);
        const auto decision = choice->decide();
        EXPECT_FALSE(decision.neural);
        EXPECT_EQ(decision.recognizer, QStringLiteral("pocketsphinx"));
        EXPECT_TRUE(decision.reason.contains(QString::fromUtf8(c.reason))) << decision.reason.toStdString();
        ASSERT_EQ(notices.size(), 1);
        // A toast's two short lines; the reason is the log's.
        EXPECT_EQ(notices.first(), QStringLiteral("Neural speech model not used | It failed its check. See Settings › Models."));

        // Recording goes on with the fallback, loaded from the folder it was given.
        auto recognizer = choice->factory(Use::live)();
        ASSERT_FALSE(recognizer->loadModels(QStringLiteral("/usr/share/pocketsphinx")).has_value());
        EXPECT_EQ(fallbacks, QStringList{QStringLiteral("live")});
        EXPECT_TRUE(fallbackRecord->callsSnapshot().contains(QStringLiteral("load /usr/share/pocketsphinx")));

        // Asked again, or by the next launch: no second notice for this model.
        // The next launch knows it was rejected before checking it again.
        choice->decide();
        // A new choice over the same defaults plays the next launch: that the model was rejected
        // is something it can know before decide() only from the store.
        auto relaunched = makeChoice(c.clipText.isEmpty() ? heard : c.clipText);
        EXPECT_TRUE(relaunched->rejectedBefore());
        EXPECT_EQ(relaunched->recognizerInUse(), QStringLiteral("pocketsphinx"));
        relaunched->decide();
        EXPECT_EQ(notices.size(), 1);
    }
}

// One choice object lives through the model's arrival: decided without it, then undecided, then
// decided anew.
TEST_F(SpeechRecognizerChoiceTest, NoModelYetMeansPocketsphinxWithoutANoticeAndANewOneIsChecked)
{
    present = false;
    auto choice = makeChoice(heard);
    EXPECT_EQ(choice->recognizerInUse(), QStringLiteral("pocketsphinx")) << "known without a check";
    auto decision = choice->decide();
    EXPECT_FALSE(decision.neural);
    EXPECT_EQ(decision.reason, QStringLiteral("no neural speech model on disk"));
    EXPECT_TRUE(notices.isEmpty()) << "a model still to come is nothing to tell";

    // The download finishes: until the next load checks it, which one is
    // used is open; then it is the model.
    present = true;
    EXPECT_FALSE(choice->rejectedBefore());
    EXPECT_EQ(choice->recognizerInUse(), QStringLiteral(""));
    decision = choice->decide();
    EXPECT_TRUE(decision.neural) << decision.reason.toStdString();
    EXPECT_EQ(choice->recognizerInUse(), QStringLiteral("Tiny TDT"));
    EXPECT_EQ(decisions, (QStringList{QStringLiteral("pocketsphinx"), QStringLiteral("Tiny TDT")}));
    choice->decide();
    EXPECT_EQ(decisions.size(), 2) << "an unchanged folder is not decided again";
}

// A side's spare takes the stream over from the recogniser in use: the
// chosen recognisers pass that on to what each of them chose.
TEST_F(SpeechRecognizerChoiceTest, ARecogniserTakingTheStreamOverFollowsWhatTheOtherChoseHeard)
{
    // With no model folder both recognisers fall back to the scripted one, whose record shows the
    // call reaching it.
    present = false;
    auto choice = makeChoice(heard);
    const auto make = choice->factory(Use::live);
    const auto inUse = make();
    const auto spare = make();
    ASSERT_FALSE(inUse->loadModels(model));
    ASSERT_FALSE(spare->loadModels(model));
    const std::vector<float> missed(5, 0.5f);
    spare->continueStreamOf(*inUse, missed);
    // The filter leaves out the loads. Exactly one entry must remain, with the number of missed
    // samples and their value, which shows that the audio came through with the call.
    EXPECT_EQ(fallbackRecord->callsSnapshot().filter(QStringLiteral("follow")), QStringList{QStringLiteral("follow 5 from 0.5")});
}

// This rate is a fraction, not a percentage as SpeechAudio's is. One changed, missing or extra
// word against four gives 1 / 4 = 0.25. The apostrophe counts, so "dont" for "Don't" is one error
// in two words, and words heard against an empty reference give 1.0.
TEST(SpeechCheckClipTest, WordErrorRateIgnoresCaseAndPunctuation)
{
    struct Case
    {
        const char *expected, *heard;
        double rate;
    };
    const Case cases[] = {
        {"Please send the report.", "please send the report", 0.0},
        {"Please send the report.", "Please, send a report!", 0.25},
        {"Please send the report.", "send the report", 0.25},
        {"Please send the report.", "please please send the report", 0.25},
        {"one two", "", 1.0},
        {"", "", 0.0},
        {"", "noise", 1.0},
        {"Don't stop", "dont stop", 0.5},
    };
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(SpeechCheckClip::wordErrorRate(QString::fromUtf8(c.expected), QString::fromUtf8(c.heard)), c.rate) << c.expected << " / " << c.heard;
}

// Builds an installed clip step by step in one folder, so that each refusal has a single cause:
// nothing there, then no audio, then the wrong sample rate.
TEST(SpeechCheckClipTest, ReadsTheInstalledClipAndRefusesWhatIsNotOne)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    EXPECT_FALSE(SpeechCheckClip::read(dir.path())) << "nothing installed";

    QFile text(dir.filePath(QString::fromUtf8(SpeechCheckClip::textFile)));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("Please send the report.\n");
    text.close();
    EXPECT_FALSE(SpeechCheckClip::read(dir.filePath(QStringLiteral(".")))) << "text without audio";

    std::vector<std::int16_t> pcm(1600, 1000);
    {
        // finalize() comes before the read, and the scope ends this writer before the same file is
        // written again below.
        WAVWriter w(dir.filePath(QString::fromUtf8(SpeechCheckClip::audioFile)), 16000);
        ASSERT_FALSE(w.open().has_value());
        ASSERT_TRUE(w.appendInt16(pcm.data(), pcm.size()));
        ASSERT_FALSE(w.finalize().has_value());
    }
    const auto clip = SpeechCheckClip::read(dir.path());
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->text, QStringLiteral("Please send the report."));
    ASSERT_EQ(clip->samples.size(), 1600u);
    // Samples are scaled by 32768, so 1000 reads as about 0.0305.
    EXPECT_FLOAT_EQ(clip->samples[0], 1000.0f / 32768.0f);

    {
        // The samples and text are those just accepted, so only the rate of 48000 can be the
        // reason for the refusal.
        WAVWriter w(dir.filePath(QString::fromUtf8(SpeechCheckClip::audioFile)), 48000);
        ASSERT_FALSE(w.open().has_value());
        ASSERT_TRUE(w.appendInt16(pcm.data(), pcm.size()));
        ASSERT_FALSE(w.finalize().has_value());
    }
    EXPECT_FALSE(SpeechCheckClip::read(dir.path())) << "not 16 kHz";
}

#ifdef VELMORA_SPEECH_CHECK_CLIP_DIR
// Compiled only when the build names a clip folder. The clip must exceed 32000 samples, two
// seconds at 16 kHz, and its text must match to the letter.
TEST(SpeechCheckClipTest, TheBuildSpeaksTheClip)
{
    const auto clip = SpeechCheckClip::read(QString::fromUtf8(VELMORA_SPEECH_CHECK_CLIP_DIR));
    ASSERT_TRUE(clip) << "flite is installed, so the build made the clip";
    EXPECT_GT(clip->samples.size(), 16'000u * 2);
    EXPECT_EQ(clip->text, QStringLiteral("Please send the quarterly report to the whole team before the meeting on Friday."));
}
#endif
