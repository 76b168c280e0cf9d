#include "DictationFakes.h"
#include "support/FakeAudioBackend.h"
#include "support/ScriptedSpeechRecognizer.h"
#include "Platform/NeuralSpeech/NeuralStreamingRecognizer.h"
#include "support/ServiceTestSupport.h"
#include "DictationFakes.h"

#include "Dictation/DictationController.h"
#include "Dictation/DictationHotKey.h"
#include "Dictation/DictationStats.h"
#include "Foundation/MessageBus.h"
#include "Foundation/UserDefaults.h"
#include "Onboarding/PermissionsManager.h"
#include "Recording/Transcription/TranscriptCleanup.h"
#include "support/Waiting.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <atomic>
#include <mutex>
#include <thread>

using Phase = DictationController::Phase;
using namespace std::chrono_literals;

namespace {

using Waiting::pumpUntil;

class DictationControllerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        defaults = std::make_unique<UserDefaults>(temp.filePath(QStringLiteral("defaults.ini")));
        stats = std::make_unique<DictationStats>(*defaults, &bus);
        inserter = std::make_shared<FakeInserter>();
        cleanup = std::make_shared<FakeCleanup>();
        record = std::make_shared<ScriptedSpeechRecognizer::Record>();
        keys = std::make_shared<FakeKeySource::State>();
    }

    void make(bool micGranted = true, bool withProbe = true)
    {
        PermissionsManager::Probes probes = withProbe ? microphoneProbes(micGranted) : PermissionsManager::Probes{};
        probes.track = [this](const QString &e, const QVariantMap &) { permissionEvents << e; };
        permissions = std::make_unique<PermissionsManager>(probes);

        DictationController::Dependencies deps;
        deps.audio = &audio;
        deps.defaults = defaults.get();
        deps.recognizer = recognizer ? recognizer
                                     : ScriptedSpeechRecognizer::factory(
                                           {QStringLiteral("hello"), QStringLiteral("world"), QStringLiteral("this"), QStringLiteral("is"),
                                            QStringLiteral("dictation"), QStringLiteral("speaking"), QStringLiteral("now")},
                                           3200, record);
        auto state = keys;
        deps.makeKeySource = [state] { return std::make_unique<FakeKeySource>(state); };
        deps.inserter = inserter;
        deps.stats = stats.get();
        deps.track = [this](const QString &e, const QVariantMap &p) { events.push_back({e, p}); };
        deps.playStartSound = [this] { ++sounds; };
        deps.scheduler = &scheduler;
        deps.now = [this] { return clock; };
        deps.aggressiveModelMemory = true;
        controller = std::make_unique<DictationController>(std::move(deps));
        controller->setModelFolder(QStringLiteral("/models/speech"));
        controller->setCleanupModel(cleanup);
        controller->setRecordingIdleCheck([this] { return recordingIdle; });
        controller->setPermissions(permissions.get());
    }

    void press()
    {
        ASSERT_TRUE(keys->live);
        keys->live->hold(true);
        QCoreApplication::processEvents();
    }
    void release()
    {
        keys->live->hold(false);
        QCoreApplication::processEvents();
    }
    // One second of a voice-loud tone into the microphone.
    void speak(double seconds = 1.0)
    {
        std::vector<float> tone(std::size_t(48000 * seconds));
        for (std::size_t i = 0; i < tone.size(); ++i)
            tone[i] = float(0.4 * std::sin(double(i) * 0.05));
        audio.deliver(QStringLiteral("mic"), tone);
        clock += std::chrono::milliseconds(qint64(seconds * 1000));
    }
    bool eventNamed(const QString &name, QVariantMap *props = nullptr) const
    {
        for (const auto &e : events) {
            if (e.first == name) {
                if (props)
                    *props = e.second;
                return true;
            }
        }
        return false;
    }
    // Hold, speak, release: the controller ends in cleaning with the prompt sent.
    void dictate(double seconds = 1.0)
    {
        press();
        ASSERT_EQ(controller->phase(), Phase::listening);
        speak(seconds);
        release();
        ASSERT_TRUE(pumpUntil([&] { return controller->phase() != Phase::listening; }));
    }

    TempDir temp;
    MessageBus bus;
    std::unique_ptr<UserDefaults> defaults;
    std::unique_ptr<DictationStats> stats;
    FakeAudioBackend audio;
    std::shared_ptr<FakeInserter> inserter;
    std::shared_ptr<FakeCleanup> cleanup;
    std::shared_ptr<ScriptedSpeechRecognizer::Record> record;
    std::shared_ptr<FakeKeySource::State> keys;
    std::unique_ptr<PermissionsManager> permissions;
    ManualScheduler scheduler;
    std::chrono::steady_clock::time_point clock{std::chrono::seconds(1000)};
    bool recordingIdle = true;
    std::vector<std::pair<QString, QVariantMap>> events;
    QStringList permissionEvents;
    int sounds = 0;
    std::unique_ptr<DictationController> controller;
    StreamingSpeechRecognizerFactory recognizer; // set before make(): instead of the scripted one
};

TEST_F(DictationControllerTest, HoldSpeakReleaseCleansUpCopiesPastesAndRecords)
{
    make();
    controller->enable();
    EXPECT_TRUE(keys->running);
    QSignalSpy statsPosts(&bus, &MessageBus::posted);

    press();
    EXPECT_EQ(controller->phase(), Phase::listening);
    EXPECT_TRUE(keys->watchesEscape) << "Escape is watched while a session shows";
    EXPECT_EQ(sounds, 1);
    QVariantMap started;
    ASSERT_TRUE(eventNamed(QStringLiteral("Dranivo Dictation Started"), &started));
    EXPECT_EQ(started.value(QStringLiteral("entry_point")).toString(), QStringLiteral("hotkey"));

    speak();
    ASSERT_TRUE(pumpUntil([&] { return controller->livePartial().startsWith(QStringLiteral("Hello world")); }))
        << controller->livePartial().toStdString();
    release();
    ASSERT_TRUE(pumpUntil([&] { return controller->phase() == Phase::cleaning; }));
    ASSERT_EQ(cleanup->prompts.size(), 1);
    const QString prompt = cleanup->prompts.first();
    EXPECT_TRUE(prompt.startsWith(DictationCleanup::systemPrompt()));
    EXPECT_TRUE(prompt.endsWith(QStringLiteral("\n\nCleaned:")));
    const QString raw = prompt.mid(DictationCleanup::systemPrompt().size()).chopped(10);
    EXPECT_TRUE(raw.startsWith(QStringLiteral("hello world"))) << raw.toStdString();

    cleanup->answer(QStringLiteral("  \"Hello world.\"\n"));
    // The cleaning state stays up at least 0.35 s: the rest is a timer.
    ASSERT_TRUE(pumpUntil([&] { return scheduler.live() == 1; }));
    EXPECT_EQ(controller->phase(), Phase::cleaning);
    EXPECT_EQ(scheduler.entries.back().delay, 350ms);
    EXPECT_EQ(cleanup->unloads, 1);
    scheduler.fireAll();

    EXPECT_EQ(controller->phase(), Phase::done);
    EXPECT_EQ(controller->doneText(), QStringLiteral("\"Hello world.\"")) << "the reply is only trimmed";
    EXPECT_TRUE(controller->autoPasted());
    EXPECT_EQ(inserter->clipboard, QStringLiteral("\"Hello world.\""));
    EXPECT_EQ(inserter->keystrokes, 1);
    EXPECT_EQ(stats->words(), 2);
    EXPECT_NEAR(stats->seconds(), 1.0, 1e-9);
    EXPECT_EQ(stats->apps(), QStringList{QStringLiteral("gedit")});
    EXPECT_EQ(statsPosts.count(), 1);
    QVariantMap completed;
    ASSERT_TRUE(eventNamed(QStringLiteral("Dranivo Dictation Completed"), &completed));
    EXPECT_EQ(completed.value(QStringLiteral("insert_result")).toString(), QStringLiteral("pasted"));
    EXPECT_EQ(completed.value(QStringLiteral("word_count")).toInt(), 2);
    EXPECT_EQ(completed.value(QStringLiteral("character_count")).toInt(), 14);

    // A pasted result shows 1.4 s, then the pill returns to idle.
    ASSERT_EQ(scheduler.live(), 1);
    EXPECT_EQ(scheduler.entries.back().delay, 1400ms);
    scheduler.fireAll();
    EXPECT_EQ(controller->phase(), Phase::idle);
    EXPECT_FALSE(keys->watchesEscape);
}

// The faults mended: a keystroke that could not be sent is not "pasted", and
// neither is a text with no focused window (or a focused window that names
// no class) to paste into.
TEST_F(DictationControllerTest, TextThatReachedNoWindowIsReportedAsCopiedOnlyAndStays)
{
    const std::optional<FrontmostApplication> gedit = FrontmostApplication{QStringLiteral("gedit"), QStringLiteral("Gedit"), false};
    const std::optional<FrontmostApplication> unnamed = FrontmostApplication{QString(), QString(), false};
    struct Case
    {
        const char *name;
        bool available;
        bool succeeds;
        std::optional<FrontmostApplication> front;
        int pasteAttempts;
    };
    const Case cases[] = {
        {"keystroke fails", true, false, gedit, 1},
        {"no keystrokes", false, true, gedit, 1},
        {"no focused window", true, true, std::nullopt, 0},
        {"focused window without a class", true, true, unnamed, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        make();
        controller->enable();
        inserter->keystrokesAvailable = c.available;
        inserter->keystrokeSucceeds = c.succeeds;
        inserter->front = c.front;
        inserter->keystrokes = 0;
        dictate();
        cleanup->answer(QStringLiteral("Hello world."));
        ASSERT_TRUE(pumpUntil([&] { return scheduler.live() == 1; }));
        scheduler.fireAll();
        ASSERT_EQ(controller->phase(), Phase::done);
        EXPECT_FALSE(controller->autoPasted());
        EXPECT_EQ(inserter->clipboard, QStringLiteral("Hello world."));
        QVariantMap completed;
        ASSERT_TRUE(eventNamed(QStringLiteral("Dranivo Dictation Completed"), &completed));
        EXPECT_EQ(completed.value(QStringLiteral("insert_result")).toString(), QStringLiteral("copied_only"));
        EXPECT_EQ(scheduler.live(), 0) << "a copied result waits for the user";
        EXPECT_EQ(inserter->keystrokes, c.pasteAttempts);
        // Only named applications enter the statistics.
        EXPECT_EQ(stats->apps(), QStringList{QStringLiteral("gedit")});
        controller->dismissCompletion();
        EXPECT_EQ(controller->phase(), Phase::idle);
    }
}

TEST_F(DictationControllerTest, CleanupFailureFallsBackToTheRuleCleaner)
{
    make();
    controller->enable();
    dictate();
    const QString raw = cleanup->prompts.first().mid(DictationCleanup::systemPrompt().size()).chopped(10);
    const SummarizationError failure = SummarizationError::modelNotFound(QStringLiteral("no model here"));
    const QString line = QStringLiteral("cleanup failed, falling back to raw cleaner: ") + failure.localizedDescription();
    const int before = logLinesContaining(line, AppLog::Category::dictation, QStringLiteral("ERROR"));
    cleanup->answer(failure);
    ASSERT_TRUE(pumpUntil([&] { return scheduler.live() == 1; }));
    scheduler.fireAll();
    ASSERT_EQ(controller->phase(), Phase::done);
    EXPECT_EQ(controller->doneText(), cleanTranscriptText(raw));
    EXPECT_EQ(inserter->clipboard, cleanTranscriptText(raw));
    EXPECT_EQ(logLinesContaining(line, AppLog::Category::dictation, QStringLiteral("ERROR")), before + 1);
}

TEST_F(DictationControllerTest, WithoutALanguageModelTheRuleCleanedTextIsInserted)
{
    make();
    controller->setCleanupModel(nullptr);
    controller->enable();
    dictate();
    ASSERT_TRUE(pumpUntil([&] { return scheduler.live() == 1; }));
    scheduler.fireAll();
    ASSERT_EQ(controller->phase(), Phase::done);
    EXPECT_TRUE(controller->doneText().startsWith(QStringLiteral("Hello world"))) << controller->doneText().toStdString();
}

TEST_F(DictationControllerTest, HoldsShorterThanThePauseOrSilentEndWithNothing)
{
    struct Case
    {
        double seconds;
        bool speaks;
        bool proceeds;
    };
    for (const Case c : {Case{0.29, true, false}, Case{0.3, true, true}, Case{1.0, false, false}}) {
        SCOPED_TRACE(c.seconds);
        events.clear();
        make();
        controller->enable();
        press();
        if (c.speaks)
            speak(c.seconds);
        else
            clock += std::chrono::milliseconds(qint64(c.seconds * 1000));
        release();
        ASSERT_TRUE(pumpUntil([&] { return controller->phase() != Phase::listening; }));
        EXPECT_EQ(controller->phase(), c.proceeds ? Phase::cleaning : Phase::idle);
        if (c.proceeds)
            controller->cancel();
    }
    EXPECT_EQ(stats->words(), 0);
    EXPECT_EQ(inserter->clipboardWrites, 0);
    EXPECT_FALSE(eventNamed(QStringLiteral("Dranivo Dictation Completed")));
}

// The microphone's blocks arrive on the capture thread. Ending a hold while
// one is being handed over waits for it, instead of taking its receiver away
// under it (which ended the program).
TEST_F(DictationControllerTest, HoldsEndedWhileTheMicrophoneDeliversNeverLoseTheReceiverMidBlock)
{
    make();
    controller->enable();
    std::atomic<bool> stop{false};
    std::thread capture([&] {
        const std::vector<float> block(480, 0.1f);
        while (!stop) {
            audio.deliver(QStringLiteral("mic"), block);
            std::this_thread::yield();
        }
    });
    for (int round = 0; round < 300 && !HasFatalFailure(); ++round) {
        press();
        EXPECT_EQ(controller->phase(), Phase::listening);
        if (round % 2)
            controller->cancel();
        release();
        controller->cancel();
        EXPECT_EQ(controller->phase(), Phase::idle);
    }
    stop = true;
    capture.join();
}

TEST_F(DictationControllerTest, EscapeAbandonsListeningAndDropsALateReply)
{
    make();
    controller->enable();
    // Escape while idle: not even watched.
    keys->live->escape();
    QCoreApplication::processEvents();
    EXPECT_EQ(controller->phase(), Phase::idle);

    press();
    speak();
    keys->live->escape();
    QCoreApplication::processEvents();
    EXPECT_EQ(controller->phase(), Phase::idle);
    EXPECT_EQ(audio.openStreamCount(), 0) << "capture stopped";
    EXPECT_FALSE(keys->watchesEscape);
    release(); // the key comes up after the Escape: nothing more happens
    EXPECT_EQ(controller->phase(), Phase::idle);

    // Escape during cleaning: the reply that comes later changes nothing.
    inserter->clipboard = QStringLiteral("before");
    dictate();
    ASSERT_EQ(controller->phase(), Phase::cleaning);
    keys->live->escape();
    QCoreApplication::processEvents();
    EXPECT_EQ(controller->phase(), Phase::idle);
    cleanup->answer(QStringLiteral("Too late."));
    QCoreApplication::processEvents();
    scheduler.fireAll();
    EXPECT_EQ(controller->phase(), Phase::idle);
    EXPECT_EQ(inserter->clipboard, QStringLiteral("before"));
    EXPECT_EQ(stats->words(), 0);
}

TEST_F(DictationControllerTest, EmptyReplyEndsWithNothingInserted)
{
    make();
    controller->enable();
    dictate();
    cleanup->answer(QStringLiteral(" \n "));
    ASSERT_TRUE(pumpUntil([&] { return scheduler.live() == 1; }));
    scheduler.fireAll();
    EXPECT_EQ(controller->phase(), Phase::idle);
    EXPECT_EQ(inserter->clipboardWrites, 0);
    EXPECT_FALSE(eventNamed(QStringLiteral("Dranivo Dictation Completed")));
}

TEST_F(DictationControllerTest, BulletRepliesCountEachMarkerAsAWord)
{
    make();
    controller->enable();
    dictate();
    cleanup->answer(QString::fromUtf8("\u2022 Call the plumber\n\u2022 Pay the invoice"));
    ASSERT_TRUE(pumpUntil([&] { return scheduler.live() == 1; }));
    scheduler.fireAll();
    EXPECT_EQ(stats->words(), 8);
}

TEST_F(DictationControllerTest, GuardsBeforeASessionStarts)
{
    // A meeting recording in any status but idle.
    make();
    controller->enable();
    recordingIdle = false;
    press();
    EXPECT_EQ(controller->phase(), Phase::error);
    EXPECT_EQ(controller->errorMessage(), QStringLiteral("Recording in progress"));
    ASSERT_EQ(scheduler.live(), 1);
    EXPECT_EQ(scheduler.entries.back().delay, 1000ms);
    // A press while the error shows does nothing.
    release();
    recordingIdle = true;
    press();
    EXPECT_EQ(controller->phase(), Phase::error);
    EXPECT_EQ(scheduler.live(), 1);
    scheduler.fireAll();
    EXPECT_EQ(controller->phase(), Phase::idle);
    release();

    // Microphone refused.
    make(false);
    controller->enable();
    press();
    EXPECT_EQ(controller->errorMessage(), QStringLiteral("Microphone access needed"));
    release();

    // Microphone not yet known: the press only asks.
    make(true, false);
    controller->enable();
    press();
    EXPECT_EQ(controller->phase(), Phase::idle);
    EXPECT_TRUE(permissionEvents.contains(QStringLiteral("Dranivo Permission Requested")));
    release();

    // No model folder: nothing visible.
    make();
    controller->setModelFolder(QString());
    controller->enable();
    press();
    EXPECT_EQ(controller->phase(), Phase::idle);
    EXPECT_EQ(audio.openStreamCount(), 0);
}

TEST_F(DictationControllerTest, EnableIsIdempotentAndDisableAbandonsASession)
{
    make();
    controller->enable();
    controller->enable();
    EXPECT_EQ(keys->starts, 1);
    EXPECT_EQ(cleanup->keepWarmCalls, QList<bool>{true});
    press();
    speak();
    controller->disable();
    EXPECT_EQ(controller->phase(), Phase::idle);
    EXPECT_FALSE(keys->running);
    EXPECT_EQ(audio.openStreamCount(), 0);
    EXPECT_EQ(cleanup->keepWarmCalls, (QList<bool>{true, false}));
    QCoreApplication::processEvents();
    EXPECT_EQ(inserter->clipboardWrites, 0);
}

// The preloaded recogniser is let go after half a minute of idleness (it
// holds some 90 MB); a press after that loads it again and loses none of its
// audio, and a session under way is never left without it.
TEST_F(DictationControllerTest, AnIdleRecogniserIsReleasedAndThePressAfterLoadsItAgain)
{
    const auto loads = [&] { return int(record->callsSnapshot().filter(QStringLiteral("load ")).size()); };
    make();
    controller->enable();
    ASSERT_TRUE(pumpUntil([&] { return loads() == 1; })) << "enabling preloads it";
    ASSERT_EQ(scheduler.live(), 1);
    EXPECT_EQ(scheduler.entries.back().delay, DictationController::idleRelease);

    press();
    EXPECT_EQ(scheduler.live(), 0) << "a session keeps it";
    speak();
    release();
    ASSERT_TRUE(pumpUntil([&] { return controller->phase() == Phase::cleaning; }));
    cleanup->answer(QStringLiteral("Hello world."));
    ASSERT_TRUE(pumpUntil([&] { return scheduler.live() == 1; }));
    scheduler.fireAll(); // the cleaning state's rest
    scheduler.fireAll(); // the pasted result's display
    ASSERT_EQ(controller->phase(), Phase::idle);
    ASSERT_EQ(scheduler.live(), 1) << "idle again: the wait starts anew";
    EXPECT_EQ(scheduler.entries.back().delay, DictationController::idleRelease);
    const auto resets = [&] { return int(record->callsSnapshot().count(QStringLiteral("reset"))); };
    const int resetsBefore = resets();
    scheduler.fireAll();
    EXPECT_TRUE(pumpUntil([&] { return resets() == resetsBefore + 1; })) << "released";
    EXPECT_EQ(loads(), 1);

    press();
    speak();
    ASSERT_TRUE(pumpUntil([&] { return controller->livePartial().startsWith(QStringLiteral("Hello world")); }))
        << "the press loads it again, and the audio waits for it";
    EXPECT_EQ(loads(), 2);
    release();
    ASSERT_TRUE(pumpUntil([&] { return controller->phase() == Phase::cleaning; }));
}

TEST_F(DictationControllerTest, APressWhileAResultShowsStartsANewSession)
{
    make();
    controller->enable();
    dictate();
    cleanup->answer(QStringLiteral("First."));
    ASSERT_TRUE(pumpUntil([&] { return scheduler.live() == 1; }));
    scheduler.fireAll();
    ASSERT_EQ(controller->phase(), Phase::done);
    press();
    EXPECT_EQ(controller->phase(), Phase::listening);
    // The pending result timer finds listening and changes nothing.
    scheduler.fireAll();
    EXPECT_EQ(controller->phase(), Phase::listening);
    EXPECT_EQ(sounds, 2) << "each start plays the cue again";
}

TEST_F(DictationControllerTest, TheHotKeyReportsOnlyChangesOfTheHoldKey)
{
    auto state = std::make_shared<FakeKeySource::State>();
    DictationHotKey hotKey(std::make_unique<FakeKeySource>(state));
    int downs = 0, ups = 0, escapes = 0;
    hotKey.onDown = [&] { ++downs; };
    hotKey.onUp = [&] { ++ups; };
    hotKey.onEscape = [&] { ++escapes; };
    hotKey.start();
    state->live->hold(true);
    state->live->hold(true); // auto-repeat
    QCoreApplication::processEvents();
    EXPECT_EQ(downs, 0 + 1);
    state->live->escape(); // not watched
    hotKey.startEscapeMonitor();
    state->live->escape();
    state->live->escape();
    state->live->hold(false);
    QCoreApplication::processEvents();
    EXPECT_EQ(escapes, 2);
    EXPECT_EQ(ups, 1);
    // stop() with the key held sends no up; the next down after start() counts.
    state->live->hold(true);
    QCoreApplication::processEvents();
    hotKey.stop();
    EXPECT_EQ(ups, 1);
    EXPECT_FALSE(hotKey.isFnDown());
    hotKey.start();
    state->live->hold(true);
    QCoreApplication::processEvents();
    EXPECT_EQ(downs, 3);
}

} // namespace

namespace {

struct NeuralPasses
{
    std::mutex lock;
    std::vector<long long> lengths; // samples of each pass
    size_t count()
    {
        std::lock_guard guard(lock);
        return lengths.size();
    }
};

// Dictation's neural recogniser over a faked pass: a word per half second
// of what it is given, none where that half second is silent.
StreamingSpeechRecognizerFactory fakeNeuralDictation(std::shared_ptr<NeuralPasses> passes)
{
    return [passes]() -> std::unique_ptr<StreamingSpeechRecognizer> {
        auto pass = [passes](std::span<const float> samples) -> SpeechResult<SpeechTranscript> {
            {
                std::lock_guard guard(passes->lock);
                passes->lengths.push_back((long long)samples.size());
            }
            SpeechTranscript t;
            for (long long middle = 4000; middle < (long long)samples.size(); middle += 8000)
                if (std::any_of(samples.begin() + middle - 200, samples.begin() + std::min<long long>(middle + 200, (long long)samples.size()),
                                [](float s) { return std::fabs(s) > 0.01f; }))
                    t.words.push_back({QStringLiteral("word"), double(middle - 4000) / 16000, double(middle + 4000) / 16000});
            return t;
        };
        return std::make_unique<NeuralStreamingRecognizer>(
            [pass](const QString &) -> SpeechResult<NeuralStreamingRecognizer::Transcribe> { return NeuralStreamingRecognizer::Transcribe(pass); },
            NeuralStreamingRecognizer::Options::dictation());
    };
}

} // namespace

// On the neural recogniser (its pass faked: one word per half second of what
// it is given), the held utterance is cut as it grows, so the pass after the
// release hears at most its last 1.5 s, and the words of the cuts reach the
// clean-up whole.
TEST_F(DictationControllerTest, OnTheNeuralRecogniserOnlyTheLastSecondIsLeftAtTheRelease)
{
    auto passes = std::make_shared<NeuralPasses>();
    recognizer = fakeNeuralDictation(passes);
    make();
    controller->enable();
    press();
    for (int i = 0; i < 20; ++i) {
        speak(0.25);
        pumpUntil([] { return false; }, 130ms); // the live reads run while the key is held
    }
    release();
    ASSERT_TRUE(pumpUntil([&] { return controller->phase() == Phase::cleaning; }));
    ASSERT_EQ(cleanup->prompts.size(), 1);
    const QString raw = cleanup->prompts.first().mid(DictationCleanup::systemPrompt().size()).chopped(10);
    const qsizetype words = raw.split(u' ', Qt::SkipEmptyParts).size();
    // The fake's words sit at fixed places of each pass, not of the audio, so
    // a cut may add one (the exact merge is the recogniser's own test): none lost.
    EXPECT_GE(words, 9) << raw.toStdString();
    EXPECT_LE(words, 16) << raw.toStdString();
    std::lock_guard guard(passes->lock);
    ASSERT_GE(passes->lengths.size(), 2u) << "the held utterance was decoded as it grew";
    EXPECT_LE(passes->lengths.back(), 24'000) << "at most 1.5 s is decoded after the release";
}

// A user who pauses before releasing finds the words decoded: the pass that
// began once the speech had gone quiet is the answer, and the release runs
// none of its own.
TEST_F(DictationControllerTest, OnTheNeuralRecogniserAReleaseAfterAPauseDecodesNothingMore)
{
    auto passes = std::make_shared<NeuralPasses>();
    recognizer = fakeNeuralDictation(passes);
    make();
    controller->enable();
    press();
    for (int i = 0; i < 4; ++i) {
        speak(0.25);
        pumpUntil([] { return false; }, 60ms);
    }
    audio.deliver(QStringLiteral("mic"), std::vector<float>(48000 * 4 / 10, 0.0f)); // the pause before the release
    clock += 400ms;
    ASSERT_TRUE(pumpUntil([&] { return passes->count() >= 1 && controller->livePartial().contains(QStringLiteral("word"), Qt::CaseInsensitive); }))
        << "the speech's end is decoded while the key is still held";
    const size_t beforeRelease = passes->count();
    release();
    ASSERT_TRUE(pumpUntil([&] { return controller->phase() == Phase::cleaning; }));
    EXPECT_EQ(passes->count(), beforeRelease) << "nothing is decoded after the release";
    ASSERT_EQ(cleanup->prompts.size(), 1);
    const QString raw = cleanup->prompts.first().mid(DictationCleanup::systemPrompt().size()).chopped(10);
    EXPECT_GE(raw.split(u' ', Qt::SkipEmptyParts).size(), 2) << raw.toStdString();
}
