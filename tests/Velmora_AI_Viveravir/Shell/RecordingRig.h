#pragma once

#include "support/RecordingFakes.h"

#include <QSignalSpy>

// The real recording state over fake capture and recognisers, sessions in a
// temporary folder, for the shell's tests. make() builds a state on these
// fakes; the rig outlives it and drives it.
class RecordingRig
{
public:
    explicit RecordingRig(const QString &root)
        : sessionsRoot(root + QStringLiteral("/sessions"))
        , defaults(root + QStringLiteral("/recording-defaults.ini"))
    {
    }

    std::unique_ptr<RecordingState> make()
    {
        RecordingState::Dependencies deps;
        deps.recorder = microphone;
        deps.systemCapture = system;
        deps.makeEchoCanceller = [record = echo] { return std::make_unique<FakeEchoCanceller>(record); };
        // Each side's recognisers (a side may hold more than one) from a factory of its own.
        const auto recognizers = [this](std::shared_ptr<PuppetScript> script) {
            return [this, script]() -> std::unique_ptr<StreamingSpeechRecognizer> {
                std::lock_guard guard(madeLock);
                ++made;
                return std::make_unique<PuppetRecognizer>(script);
            };
        };
        deps.makeRecognizer = recognizers(meScript);
        deps.makeFarEndRecognizer = recognizers(themScript);
        deps.makeDetector = []() -> std::variant<std::shared_ptr<VoiceActivityDetector>, QString> {
            return std::make_shared<VoiceActivityDetector>(std::make_shared<LoudnessProbability>());
        };
        deps.speechModelFolder = [] { return QStringLiteral("/models/speech"); };
        deps.sessionsRoot = sessionsRoot;
        deps.defaults = &defaults;
        deps.clock = &clock;
        deps.telemetry = &telemetry;
        auto state = std::make_unique<RecordingState>(std::move(deps));
        QObject::connect(state.get(), &RecordingState::afterStopFinished, [this] { ++closings; });
        QObject::connect(state.get(), &RecordingState::summaryRunFinished, [this] { ++summaryRuns; });
        return state;
    }

    // A summary engine the test answers, with both summary gates open.
    std::shared_ptr<FakeSummaryEngine> summarizeWith(RecordingState &state)
    {
        auto engine = std::make_shared<FakeSummaryEngine>();
        state.setSummarizationEngine(engine);
        state.setIsSummaryModelReady(nullptr, [] { return true; });
        state.setIsAutoSummarizeEnabled(nullptr, [] { return true; });
        return engine;
    }

    // Starts from the main window (or through `start`), waits until the
    // session reports its models loaded, then lets the start delay pass so
    // that the status turns to recording.
    void record(RecordingState &state, const std::function<void()> &start = {})
    {
        QSignalSpy loaded(&state, &RecordingState::liveModelsLoaded);
        if (start)
            start();
        else
            state.startRecording(RecordingState::RecordingEntryPoint::mainWindow);
        ASSERT_TRUE(pumpUntil([&] { return loaded.count() > 0; }));
        clock.advance(350);
        ASSERT_EQ(state.status(), RecordingState::Status::recording);
    }

    // Says `text` on the microphone side and lets one live tick take it.
    void say(RecordingState &state, const QString &text)
    {
        meScript->say(text);
        QSignalSpy tick(&state, &RecordingState::liveTickFinished);
        clock.advance(250);
        ASSERT_TRUE(pumpUntil([&] { return tick.count() > 0; }));
    }

    // Stops (or lets `stop` stop) and waits until the closing run has
    // handed its transcript over.
    void stop(RecordingState &state, const std::function<void()> &stop = {})
    {
        const int before = closings;
        if (stop)
            stop();
        else
            state.stopRecording(RecordingState::RecordingEntryPoint::mainWindow);
        ASSERT_TRUE(pumpUntil([&] { return closings > before; }));
    }

    void waitForSummaryRuns(int runs) { ASSERT_TRUE(pumpUntil([&] { return summaryRuns >= runs; })); }

    QString sessionsRoot;
    UserDefaults defaults;
    FakeClock clock;
    FakeTelemetry telemetry;
    std::shared_ptr<FakeMicrophone> microphone = std::make_shared<FakeMicrophone>();
    std::shared_ptr<FakeSystemAudio> system = std::make_shared<FakeSystemAudio>();
    std::shared_ptr<FakeEchoRecord> echo = std::make_shared<FakeEchoRecord>();
    std::shared_ptr<PuppetScript> meScript = std::make_shared<PuppetScript>();
    std::shared_ptr<PuppetScript> themScript = std::make_shared<PuppetScript>();
    std::mutex madeLock;
    int made = 0;
    int closings = 0;
    int summaryRuns = 0;

};
