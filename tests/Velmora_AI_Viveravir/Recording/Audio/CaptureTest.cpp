// Microphone and system-audio capture over the fake sound server.
#include "support/FakeAudioBackend.h"
#include "Foundation/UserDefaults.h"
#include "Recording/Audio/AudioInputDevice.h"
#include "Recording/Audio/AudioRecorder.h"
#include "Recording/Audio/SystemAudioCapture.h"
#include "Recording/Audio/WAVReader.h"
#include "support/TempDir.h"

#include <cmath>

namespace {

AudioSource source(std::uint32_t index, const char *name, const char *description, bool builtIn, bool monitor = false, std::uint32_t rate = 48000)
{
    return AudioSource{index, QString::fromLatin1(name), QString::fromLatin1(description), monitor, builtIn, rate, 2};
}

std::vector<float> tone(std::size_t frames, double hz, double rate, float amp = 0.5f)
{
    std::vector<float> v(frames);
    for (std::size_t i = 0; i < frames; ++i)
        v[i] = amp * float(std::sin(2 * M_PI * hz * double(i) / rate));
    return v;
}

class CaptureTest : public TempDirTest
{
protected:
    void SetUp() override
    {
        TempDirTest::SetUp();
        backend.sourceList = {
            source(1, "alsa_input.pci-0000_00_1f.3.analog-stereo", "Built-in Audio Analog Stereo", true),
            source(2, "speakers.monitor", "Monitor of Speakers", false, true),
            source(3, "mic", "", false, false, 44100),
        };
        defaults = std::make_unique<UserDefaults>(tempFile(QStringLiteral("defaults.ini")));
    }

    FakeAudioBackend backend;
    std::unique_ptr<UserDefaults> defaults;
};

} // namespace

TEST_F(CaptureTest, InputDevicesLeaveOutMonitorsAndNameTheNameless)
{
    const auto devices = AudioInputDevice::allInputDevices(backend);
    ASSERT_EQ(devices.size(), 2u);
    EXPECT_EQ(devices[0].uid, "alsa_input.pci-0000_00_1f.3.analog-stereo");
    EXPECT_TRUE(devices[0].isBuiltIn);
    EXPECT_EQ(devices[1].uid, "mic");
    EXPECT_EQ(devices[1].name, "Unknown microphone");
    EXPECT_FALSE(AudioInputDevice::device(2, backend));
    EXPECT_EQ(AudioInputDevice::defaultInputDevice(backend)->uid, "mic");
}

TEST_F(CaptureTest, AutomaticChoiceAndResolution)
{
    struct Case { const char *what; QString defaultSource; std::vector<AudioSource> sources; QString expected; };
    const auto builtIn = source(1, "builtin", "Built-in", true);
    const auto builtIn2 = source(4, "builtin2", "Built-in 2", true);
    const auto usb = source(5, "usb", "USB headset", false);
    const Case cases[] = {
        {"the default input wins", "builtin", {builtIn, usb}, "builtin"},
        {"no default: a headset before the built-in one", "", {builtIn, usb}, "usb"},
        {"only built-in, no default: the first", "gone", {builtIn, builtIn2}, "builtin"},
        {"nothing connected", "", {}, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        backend.sourceList = c.sources;
        backend.info->defaultSourceName = c.defaultSource;
        const auto chosen = AudioInputPreference::autoDevice(AudioInputDevice::allInputDevices(backend), backend);
        EXPECT_EQ(chosen ? chosen->uid : QString(), c.expected);
    }

    // A stored device that is unplugged falls back to the automatic choice and
    // is used again once it is back; the stored value never changes.
    backend.sourceList = {builtIn, usb};
    backend.info->defaultSourceName = "builtin";
    AudioInputPreference::setSelection(*defaults, AudioInputPreference::Selection::device("usb"));
    EXPECT_EQ(AudioInputPreference::resolvedDevice(AudioInputPreference::storedDeviceUID(*defaults), backend)->uid, "usb");
    backend.sourceList = {builtIn};
    EXPECT_EQ(AudioInputPreference::resolvedDevice(AudioInputPreference::storedDeviceUID(*defaults), backend)->uid, "builtin");
    backend.sourceList = {builtIn, usb};
    EXPECT_EQ(AudioInputPreference::resolvedDevice(AudioInputPreference::storedDeviceUID(*defaults), backend)->uid, "usb");
    EXPECT_EQ(defaults->stringValue(AudioInputPreference::key).value, "usb");

    for (const char *stored : {"auto", ""}) {
        if (*stored)
            defaults->setString(AudioInputPreference::key, stored);
        else
            defaults->remove(AudioInputPreference::key);
        EXPECT_FALSE(AudioInputPreference::storedDeviceUID(*defaults)) << stored;
        EXPECT_TRUE(AudioInputPreference::selection(*defaults).isAuto());
    }
}

TEST_F(CaptureTest, BandLevelsMeasureWholeBucketsOfTheFirstChannel)
{
    const std::vector<float> ten(10, 0.1f);
    const auto small = AudioRecorder::bandLevels(ten.data(), ten.size(), 24);
    ASSERT_EQ(small.size(), 24u);
    for (int i = 0; i < 24; ++i)
        EXPECT_FLOAT_EQ(small[std::size_t(i)], i < 10 ? 0.4f : 0.0f) << i;

    // 1000 frames: buckets of 41, the last 16 frames are not measured.
    std::vector<float> frames(1000, 0.05f);
    for (std::size_t i = 984; i < 1000; ++i)
        frames[i] = 1.0f;
    const auto levels = AudioRecorder::bandLevels(frames.data(), frames.size(), 24);
    for (float l : levels)
        EXPECT_FLOAT_EQ(l, 0.2f);

    const std::vector<float> loud(240, 0.9f);
    for (float l : AudioRecorder::bandLevels(loud.data(), loud.size(), 24))
        EXPECT_FLOAT_EQ(l, 1.0f);
    for (float l : AudioRecorder::bandLevels(nullptr, 0, 24))
        EXPECT_EQ(l, 0.0f);
}

TEST_F(CaptureTest, MicrophoneStreamsSixteenKilohertzAndWritesMeWav)
{
    // The default input "mic" runs at 44100 Hz; the stored choice is unplugged.
    defaults->setString(AudioInputPreference::key, "usb-gone");
    AudioRecorder recorder(backend, defaults.get());
    std::size_t streamed = 0;
    int levelCalls = 0;
    std::int64_t lastStamp = -1;
    recorder.onLevels = [&](std::vector<float> l) { ++levelCalls; EXPECT_EQ(l.size(), 24u); };
    recorder.onSamples16k = [&](std::vector<float> s, std::int64_t t) { streamed += s.size(); lastStamp = t; EXPECT_FALSE(s.empty()); };
    const QString path = tempFile(QStringLiteral("me.wav"));
    recorder.start(path);
    ASSERT_TRUE(recorder.isRunning());
    EXPECT_FALSE(recorder.lastError());
    EXPECT_EQ(recorder.boundDevice(), QString());
    ASSERT_EQ(backend.lastRequest->format.sampleRate, 44100u);

    recorder.start(path); // running: no second stream
    EXPECT_EQ(backend.openStreamCount(), 1);

    // One second in 441-frame blocks.
    const auto second = tone(44100, 440, 44100);
    for (int b = 0; b < 100; ++b)
        backend.deliver("mic", std::vector<float>(second.begin() + b * 441, second.begin() + (b + 1) * 441), 1'000'000 + b * 10'000);
    EXPECT_EQ(levelCalls, 100);
    EXPECT_EQ(lastStamp, 1'000'000 + 99 * 10'000);
    EXPECT_NEAR(double(streamed), 16000.0, 64.0);

    recorder.isPaused = true;
    backend.deliver("mic", second);
    EXPECT_EQ(levelCalls, 100);
    recorder.isPaused = false;

    recorder.stop();
    EXPECT_EQ(backend.openStreamCount(), 0);
    const auto wav = WAVReader::read(path);
    ASSERT_TRUE(wav);
    EXPECT_TRUE(wav->headerFinalized);
    EXPECT_EQ(wav->sampleRate, 16000u);
    EXPECT_EQ(wav->samples.size(), streamed); // the file and the stream are the same audio
    // The tone survived the conversion: its amplitude is still about 0.5.
    int peak = 0;
    for (std::size_t i = 1000; i < wav->samples.size(); ++i)
        peak = std::max(peak, std::abs(int(wav->samples[i])));
    EXPECT_NEAR(peak, 16383, 800);
}

TEST_F(CaptureTest, MicrophoneFailuresLandInLastError)
{
    {
        // No file can be made, but capture runs without one.
        AudioRecorder recorder(backend, defaults.get());
        int calls = 0;
        recorder.onSamples16k = [&](std::vector<float>, std::int64_t) { ++calls; };
        recorder.start(tempFile(QStringLiteral("missing/folder/me.wav")));
        EXPECT_TRUE(recorder.isRunning());
        EXPECT_FALSE(recorder.lastError());
        backend.deliver("mic", tone(4410, 300, 44100));
        EXPECT_EQ(calls, 1);
    }
    {
        backend.openError = AudioBackendError{6, QStringLiteral("connect record stream: No such entity")};
        AudioRecorder recorder(backend, defaults.get());
        recorder.start(std::nullopt);
        EXPECT_FALSE(recorder.isRunning());
        ASSERT_TRUE(recorder.lastError());
        EXPECT_EQ(*recorder.lastError(), "engine start: connect record stream: No such entity");
        recorder.stop(); // never started: nothing happens
        EXPECT_FALSE(AudioRecorder::checkAccess(backend).granted);
        backend.openError.reset();
        EXPECT_TRUE(AudioRecorder::checkAccess(backend).granted);
    }
}

TEST_F(CaptureTest, StoredMicrophoneIsRecordedWhenConnected)
{
    AudioInputPreference::setSelection(*defaults, AudioInputPreference::Selection::device("alsa_input.pci-0000_00_1f.3.analog-stereo"));
    AudioRecorder recorder(backend, defaults.get());
    recorder.start(std::nullopt);
    EXPECT_EQ(backend.lastRequest->device, "alsa_input.pci-0000_00_1f.3.analog-stereo");
    EXPECT_EQ(backend.lastRequest->format.sampleRate, 48000u);
}

TEST_F(CaptureTest, SystemAudioGoesToThemWavAtTheOutputRateAndFollowsTheDefaultOutput)
{
    SystemAudioCapture capture(backend);
    std::size_t streamed = 0;
    std::vector<float> levels;
    capture.onLevel = [&](float l) { levels.push_back(l); };
    capture.onSamples16k = [&](std::vector<float> s, std::int64_t) { streamed += s.size(); };
    ASSERT_FALSE(capture.createTapAndAggregateDevice());
    const QString path = tempFile(QStringLiteral("them.wav"));
    ASSERT_FALSE(capture.start(path));
    capture.isRunning = true;
    EXPECT_TRUE(backend.lastRequest->followDefaultSinkMonitor);

    backend.deliver("speakers.monitor", tone(24000, 500, 48000, 0.1f));
    backend.setDefaultSink("headphones", "headphones.monitor");
    backend.deliver("speakers.monitor", tone(4800, 500, 48000)); // the old output: no longer recorded
    backend.deliver("headphones.monitor", tone(24000, 500, 48000, 0.1f));
    capture.isPaused = true;
    backend.deliver("headphones.monitor", tone(48000, 500, 48000));
    capture.isPaused = false;

    ASSERT_EQ(levels.size(), 2u);
    EXPECT_NEAR(levels[0], 0.1 / std::sqrt(2.0) * 4, 0.01);
    EXPECT_NEAR(double(streamed), 16000.0, 64.0);
    capture.stop();
    capture.stop();
    const auto wav = WAVReader::read(path);
    ASSERT_TRUE(wav);
    EXPECT_EQ(wav->sampleRate, 48000u);
    EXPECT_EQ(wav->samples.size(), 48000u);
    EXPECT_TRUE(wav->headerFinalized);
}

TEST_F(CaptureTest, SystemAudioStartFailures)
{
    struct Case { const char *what; std::function<void()> arrange; bool createFails; QString startContext; };
    const Case cases[] = {
        {"no sound server", [this] { backend.info.reset(); }, true, {}},
        {"no default output", [this] { backend.info->defaultSinkMonitorName.clear(); }, true, {}},
        {"stream cannot open", [this] { backend.openError = AudioBackendError{3, QStringLiteral("refused")}; }, false, "start device"},
        {"poll times out: start goes on", [this] { backend.openTimesOut = true; }, false, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        backend.info = AudioServerInfo{"mic", "speakers", "speakers.monitor", 48000};
        backend.openError.reset();
        backend.openTimesOut = false;
        c.arrange();
        SystemAudioCapture capture(backend);
        const auto created = capture.createTapAndAggregateDevice();
        EXPECT_EQ(bool(created), c.createFails);
        if (created)
            continue;
        const auto started = capture.start(tempFile(QStringLiteral("them.wav")));
        EXPECT_EQ(started ? started->hal->context : QString(), c.startContext);
        EXPECT_EQ(backend.openStreamCount(), started ? 0 : 1);
        EXPECT_FALSE(capture.isRunning);
    }
    SystemAudioCapture unprepared(backend);
    const auto e = unprepared.start(tempFile(QStringLiteral("x.wav")));
    ASSERT_TRUE(e && e->hal);
    EXPECT_EQ(e->hal->context, "missing tap stream description");
}
