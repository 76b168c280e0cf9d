// Microphone and system-audio capture over the fake sound server.
#include "support/FakeAudioBackend.h"
#include "Foundation/UserDefaults.h"
#include "Recording/Audio/AudioInputDevice.h"
#include "Recording/Audio/AudioRecorder.h"
#include "Recording/Audio/RecordingFileWriter.h"
#include "Recording/Audio/SystemAudioCapture.h"
#include "Recording/Audio/WAVReader.h"
#include "support/TempDir.h"

#include <condition_variable>
#include <mutex>

#include <cmath>

namespace {

// The flags swap places on the way: the parameters take builtIn before monitor, the struct takes
// monitor first. Both are bool, so a mix-up would compile. The channel count is fixed at 2.
AudioSource source(std::uint32_t index, const char *name, const char *description, bool builtIn, bool monitor = false, std::uint32_t rate = 48000)
{
    return AudioSource{index, QString::fromLatin1(name), QString::fromLatin1(description), monitor, builtIn, rate, 2};
}

// A sine that starts at phase zero on every call, so blocks from separate calls do not join
// smoothly. A test that needs one unbroken tone makes it once and cuts it up.
std::vector<float> tone(std::size_t frames, double hz, double rate, float amp = 0.5f)
{
    std::vector<float> v(frames);
    for (std::size_t i = 0; i < frames; ++i)
        v[i] = amp * float(std::sin(2 * M_PI * hz * double(i) / rate));
    return v;
}

// A disk between a side's writer and its file: it holds every write while
// stalled and fails every write after `failAfter` blocks.
struct Disk
{
    // Guards the fields below once a capture runs, because writes may come from another thread.
    // The tests set `stalled` and `failAfter` before they start the capture.
    std::mutex lock;
    std::condition_variable changed;
    bool stalled = false;
    int appends = 0;
    // A negative value means that no write fails.
    int failAfter = -1;
    bool holding = false; // a write is waiting for the disk

    // Until the writer is held in a write; bounded.
    bool waitForHeldWrite()
    {
        // Gives false after 20 seconds instead of hanging the test run. The predicate also covers
        // a write that was held before this call.
        std::unique_lock guard(lock);
        return changed.wait_for(guard, std::chrono::seconds(20), [this] { return holding; });
    }

    void release()
    {
        {
            // The inner scope drops the lock before the notify, so a woken writer can take it
            // straight away.
            std::lock_guard guard(lock);
            stalled = false;
        }
        changed.notify_all();
    }

    // Sits in front of the real file target, so what passes the stall and the failure check still
    // ends up in a readable WAV file.
    class Target final : public RecordingFileWriter::Target
    {
    public:
        Target(Disk &disk, std::unique_ptr<RecordingFileWriter::Target> file) : m_disk(disk), m_file(std::move(file)) {}
        std::optional<WAVFileError> append(const std::vector<std::int16_t> &samples) override
        {
            std::unique_lock guard(m_disk.lock);
            // Set before the notify so that waitForHeldWrite() sees it, and reset by the next
            // write that finds the disk running.
            m_disk.holding = m_disk.stalled;
            m_disk.changed.notify_all();
            // Waiting gives up the lock; without that, release() could never clear `stalled`.
            m_disk.changed.wait(guard, [this] { return !m_disk.stalled; });
            // `appends` counts just the writes that got past this check. With failAfter = 10, ten
            // blocks go through and each one after them fails.
            if (m_disk.failAfter >= 0 && m_disk.appends >= m_disk.failAfter)
                return WAVFileError{28, QStringLiteral("write side.wav: No space left on device")};
            ++m_disk.appends;
            return m_file->append(samples);
        }
        // Passed on whatever happened to the writes, so a file that lost its later blocks can
        // still get a finished header.
        std::optional<WAVFileError> finalize() override { return m_file->finalize(); }

    private:
        Disk &m_disk;
        std::unique_ptr<RecordingFileWriter::Target> m_file;
    };

    // The function and the targets it makes point back at this Disk, so it has to outlive the last
    // write. The tests stop a capture before its Disk goes away.
    RecordingFileWriter::TargetWrap wrap()
    {
        return [this](std::unique_ptr<RecordingFileWriter::Target> file) { return std::make_unique<Target>(*this, std::move(file)); };
    }
};

// What a side reported of its file, from whichever thread.
struct FileErrors
{
    std::mutex lock;
    QStringList seen;
    // The callback holds `this`, so the object must stay alive and in place while a capture can
    // still report.
    std::function<void(const QString &)> receiver()
    {
        return [this](const QString &e) {
            std::lock_guard guard(lock);
            seen << e;
        };
    }
    // Returns a copy made under the lock, so the caller can go through it while another report
    // comes in.
    QStringList list()
    {
        std::lock_guard guard(lock);
        return seen;
    }
};

class CaptureTest : public TempDirTest
{
protected:
    void SetUp() override
    {
        // The base goes first: the defaults file below needs the temporary folder.
        TempDirTest::SetUp();
        // One source of each kind: a built-in microphone, a monitor that is no microphone, and a
        // nameless input at 44100 Hz, a rate that sets it apart from the 48000 Hz of the others.
        backend.sourceList = {
            source(1, "alsa_input.pci-0000_00_1f.3.analog-stereo", "Built-in Audio Analog Stereo", true),
            source(2, "speakers.monitor", "Monitor of Speakers", false, true),
            source(3, "mic", "", false, false, 44100),
        };
        defaults = std::make_unique<UserDefaults>(tempFile(QStringLiteral("defaults.ini")));
    }

    FakeAudioBackend backend;
    // A pointer because its file path is known only once SetUp() has made the folder.
    std::unique_ptr<UserDefaults> defaults;
};

} // namespace

TEST_F(CaptureTest, InputDevicesLeaveOutMonitorsAndNameTheNameless)
{
    const auto devices = AudioInputDevice::allInputDevices(backend);
    ASSERT_EQ(devices.size(), 2u);
    EXPECT_EQ(devices[0].uid, QStringLiteral("alsa_input.pci-0000_00_1f.3.analog-stereo"));
    EXPECT_TRUE(devices[0].isBuiltIn);
    EXPECT_EQ(devices[1].uid, QStringLiteral("mic"));
    EXPECT_EQ(devices[1].name, QStringLiteral("Unknown microphone"));
    // Index 2 exists in the backend, but it is the monitor, so looking it up as an input finds
    // nothing.
    EXPECT_FALSE(AudioInputDevice::device(2, backend));
    EXPECT_EQ(AudioInputDevice::defaultInputDevice(backend)->uid, QStringLiteral("mic"));
}

TEST_F(CaptureTest, AutomaticChoiceAndResolution)
{
    struct Case { const char *what; QString defaultSource; std::vector<AudioSource> sources; QString expected; };
    const auto builtIn = source(1, "builtin", "Built-in", true);
    const auto builtIn2 = source(4, "builtin2", "Built-in 2", true);
    const auto usb = source(5, "usb", "USB headset", false);
    // "gone" names a default that is not connected and is treated like no default at all. An empty
    // expected uid means that no device is chosen.
    const Case cases[] = {
        {"the default input wins", QStringLiteral("builtin"), {builtIn, usb}, QStringLiteral("builtin")},
        {"no default: a headset before the built-in one", QStringLiteral(""), {builtIn, usb}, QStringLiteral("usb")},
        {"only built-in, no default: the first", QStringLiteral("gone"), {builtIn, builtIn2}, QStringLiteral("builtin")},
        {"nothing connected", QStringLiteral(""), {}, QStringLiteral("")},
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
    backend.info->defaultSourceName = QStringLiteral("builtin");
    // From here on the same stored uid is resolved against a changing source list; each call must
    // look at the list as it is now.
    AudioInputPreference::setSelection(*defaults, AudioInputPreference::Selection::device(QStringLiteral("usb")));
    EXPECT_EQ(AudioInputPreference::resolvedDevice(AudioInputPreference::storedDeviceUID(*defaults), backend)->uid, QStringLiteral("usb"));
    backend.sourceList = {builtIn};
    EXPECT_EQ(AudioInputPreference::resolvedDevice(AudioInputPreference::storedDeviceUID(*defaults), backend)->uid, QStringLiteral("builtin"));
    backend.sourceList = {builtIn, usb};
    EXPECT_EQ(AudioInputPreference::resolvedDevice(AudioInputPreference::storedDeviceUID(*defaults), backend)->uid, QStringLiteral("usb"));
    // Reads the raw setting: falling back to the built-in device above must not have overwritten
    // the user's choice.
    EXPECT_EQ(defaults->stringValue(QString::fromUtf8(AudioInputPreference::key)).value, QStringLiteral("usb"));

    // The empty string stands for a key that is absent, not for a stored empty value; both it and
    // "auto" must mean the automatic choice.
    for (const char *stored : {"auto", ""}) {
        if (*stored)
            defaults->setString(QString::fromUtf8(AudioInputPreference::key), QString::fromUtf8(stored));
        else
            defaults->remove(QString::fromUtf8(AudioInputPreference::key));
        EXPECT_FALSE(AudioInputPreference::storedDeviceUID(*defaults)) << stored;
        EXPECT_TRUE(AudioInputPreference::selection(*defaults).isAuto());
    }
}

TEST_F(CaptureTest, BandLevelsMeasureWholeBucketsOfTheFirstChannel)
{
    // Fewer frames than bands: each bucket holds one frame, so the first 10 bands are measured and
    // the other 14 stay at 0. A steady 0.1 gives 0.1 * 4 = 0.4.
    const std::vector<float> ten(10, 0.1f);
    const auto small = AudioRecorder::bandLevels(ten.data(), ten.size(), 24);
    ASSERT_EQ(small.size(), 24u);
    for (int i = 0; i < 24; ++i)
        EXPECT_FLOAT_EQ(small[std::size_t(i)], i < 10 ? 0.4f : 0.0f) << i;

    // 1000 frames: buckets of 41, the last 16 frames are not measured.
    std::vector<float> frames(1000, 0.05f);
    // 24 * 41 = 984, so the loud frames lie just past the last whole bucket. If they were
    // measured, a band would rise above 0.05 * 4 = 0.2.
    for (std::size_t i = 984; i < 1000; ++i)
        frames[i] = 1.0f;
    const auto levels = AudioRecorder::bandLevels(frames.data(), frames.size(), 24);
    for (float l : levels)
        EXPECT_FLOAT_EQ(l, 0.2f);

    // 0.9 * 4 would be 3.6; levels are capped at 1.
    const std::vector<float> loud(240, 0.9f);
    for (float l : AudioRecorder::bandLevels(loud.data(), loud.size(), 24))
        EXPECT_FLOAT_EQ(l, 1.0f);
    // A null pointer with no frames has to give silence, without being read.
    for (float l : AudioRecorder::bandLevels(nullptr, 0, 24))
        EXPECT_EQ(l, 0.0f);
}

// Follows one second of sound from the fake server through the conversion to both the live stream
// and the file, and checks that the two agree.
TEST_F(CaptureTest, MicrophoneStreamsSixteenKilohertzAndWritesMeWav)
{
    // The default input "mic" runs at 44100 Hz; the stored choice is unplugged.
    defaults->setString(QString::fromUtf8(AudioInputPreference::key), QStringLiteral("usb-gone"));
    AudioRecorder recorder(backend, defaults.get());
    std::size_t streamed = 0;
    int levelCalls = 0;
    std::int64_t lastStamp = -1;
    recorder.onLevels = [&](std::vector<float> l) { ++levelCalls; EXPECT_EQ(l.size(), 24u); };
    // The counters are read right after each delivery below, with no wait, so the callbacks have
    // to have run by the time deliver() returns.
    recorder.onSamples16k = [&](std::vector<float> s, std::int64_t t) { streamed += s.size(); lastStamp = t; EXPECT_FALSE(s.empty()); };
    const QString path = tempFile(QStringLiteral("me.wav"));
    recorder.start(path);
    ASSERT_TRUE(recorder.isRunning());
    EXPECT_FALSE(recorder.lastError());
    // With the stored device unplugged no device is bound, yet the request below still asks for
    // the default input's own rate of 44100 Hz.
    EXPECT_EQ(recorder.boundDevice(), QString());
    ASSERT_EQ(backend.lastRequest->format.sampleRate, 44100u);

    recorder.start(path); // running: no second stream
    EXPECT_EQ(backend.openStreamCount(), 1);

    // One second in 441-frame blocks.
    const auto second = tone(44100, 440, 44100);
    // 441 frames at 44100 Hz are 10 ms, and the stamps move on by 10'000 per block, so they count
    // microseconds.
    for (int b = 0; b < 100; ++b)
        backend.deliver(QStringLiteral("mic"), std::vector<float>(second.begin() + b * 441, second.begin() + (b + 1) * 441), 1'000'000 + b * 10'000);
    EXPECT_EQ(levelCalls, 100);
    EXPECT_EQ(lastStamp, 1'000'000 + 99 * 10'000);
    // One second comes out as about 16000 samples; the margin of 64 is 4 ms at that rate, room for
    // what the conversion holds back.
    EXPECT_NEAR(double(streamed), 16000.0, 64.0);

    // A whole second is delivered while paused. It must reach neither the levels nor the file,
    // whose length is compared with `streamed` below.
    recorder.isPaused = true;
    backend.deliver(QStringLiteral("mic"), second);
    EXPECT_EQ(levelCalls, 100);
    recorder.isPaused = false;

    // The file is read only after stop(), which closes the stream and leaves a finished header.
    recorder.stop();
    EXPECT_EQ(backend.openStreamCount(), 0);
    const auto wav = WAVReader::read(path);
    ASSERT_TRUE(wav);
    EXPECT_TRUE(wav->headerFinalized);
    EXPECT_EQ(wav->sampleRate, 16000u);
    EXPECT_EQ(wav->samples.size(), streamed); // the file and the stream are the same audio
    // The tone survived the conversion: its amplitude is still about 0.5.
    int peak = 0;
    // Skips the first 1000 samples, 62.5 ms, so that the conversion's start does not count towards
    // the peak.
    for (std::size_t i = 1000; i < wav->samples.size(); ++i)
        peak = std::max(peak, std::abs(int(wav->samples[i])));
    // Half of full scale in 16 bits is 0.5 * 32767 = 16383; the margin of 800 is about 5 percent.
    EXPECT_NEAR(peak, 16383, 800);
}

TEST_F(CaptureTest, MicrophoneFailuresLandInLastError)
{
    {
        // No file can be made, but capture runs without one.
        AudioRecorder recorder(backend, defaults.get());
        int calls = 0;
        recorder.onSamples16k = [&](std::vector<float>, std::int64_t) { ++calls; };
        // The folders in this path do not exist. The recorder must go on feeding recognition, and
        // here it leaves lastError empty.
        recorder.start(tempFile(QStringLiteral("missing/folder/me.wav")));
        EXPECT_TRUE(recorder.isRunning());
        EXPECT_FALSE(recorder.lastError());
        backend.deliver(QStringLiteral("mic"), tone(4410, 300, 44100));
        EXPECT_EQ(calls, 1);
    }
    {
        backend.openError = AudioBackendError{6, QStringLiteral("connect record stream: No such entity")};
        AudioRecorder recorder(backend, defaults.get());
        recorder.start(std::nullopt);
        EXPECT_FALSE(recorder.isRunning());
        ASSERT_TRUE(recorder.lastError());
        // The backend's message is kept whole behind a prefix that names the step which failed.
        EXPECT_EQ(*recorder.lastError(), QStringLiteral("engine start: connect record stream: No such entity"));
        recorder.stop(); // never started: nothing happens
        // The access check depends on the same backend, so it is refused while opening fails and
        // granted once the error is cleared.
        EXPECT_FALSE(AudioRecorder::checkAccess(backend).granted);
        backend.openError.reset();
        EXPECT_TRUE(AudioRecorder::checkAccess(backend).granted);
    }
}

TEST_F(CaptureTest, StoredMicrophoneIsRecordedWhenConnected)
{
    AudioInputPreference::setSelection(*defaults, AudioInputPreference::Selection::device(QStringLiteral("alsa_input.pci-0000_00_1f.3.analog-stereo")));
    AudioRecorder recorder(backend, defaults.get());
    recorder.start(std::nullopt);
    EXPECT_EQ(backend.lastRequest->device, QStringLiteral("alsa_input.pci-0000_00_1f.3.analog-stereo"));
    // The request takes the chosen source's rate, 48000, and not the 44100 of the default input.
    EXPECT_EQ(backend.lastRequest->format.sampleRate, 48000u);
}

TEST_F(CaptureTest, SystemAudioGoesToThemWavAtTheOutputRateAndFollowsTheDefaultOutput)
{
    SystemAudioCapture capture(backend);
    std::size_t streamed = 0;
    std::vector<float> levels;
    capture.onLevel = [&](float l) { levels.push_back(l); };
    capture.onSamples16k = [&](std::vector<float> s, std::int64_t) { streamed += s.size(); };
    // These calls return an error if there is one, so false means success. Preparing must come
    // before start(), which otherwise fails.
    ASSERT_FALSE(capture.createTapAndAggregateDevice());
    const QString path = tempFile(QStringLiteral("them.wav"));
    ASSERT_FALSE(capture.start(path));
    // start() does not set this itself; the caller does once the start has worked, and the failure
    // test checks that it is still false after start().
    capture.isRunning = true;
    EXPECT_TRUE(backend.lastRequest->followDefaultSinkMonitor);

    // Half a second from the first output. The other half comes from the second output, so
    // together they make the one second checked below.
    backend.deliver(QStringLiteral("speakers.monitor"), tone(24000, 500, 48000, 0.1f));
    backend.setDefaultSink(QStringLiteral("headphones"), QStringLiteral("headphones.monitor"));
    backend.deliver(QStringLiteral("speakers.monitor"), tone(4800, 500, 48000)); // the old output: no longer recorded
    backend.deliver(QStringLiteral("headphones.monitor"), tone(24000, 500, 48000, 0.1f));
    capture.isPaused = true;
    backend.deliver(QStringLiteral("headphones.monitor"), tone(48000, 500, 48000));
    capture.isPaused = false;

    // Two levels for four deliveries: the block from the old output and the paused one must leave
    // no trace.
    ASSERT_EQ(levels.size(), 2u);
    // The level is four times the root mean square, which for a sine is its amplitude over the
    // root of 2: 0.1 / 1.414 * 4 is about 0.28.
    EXPECT_NEAR(levels[0], 0.1 / std::sqrt(2.0) * 4, 0.01);
    EXPECT_NEAR(double(streamed), 16000.0, 64.0);
    capture.stop();
    // A second stop must be harmless and leave the finished file as it is.
    capture.stop();
    const auto wav = WAVReader::read(path);
    ASSERT_TRUE(wav);
    // This side's file keeps the output's rate, unlike the microphone's, which is written at 16000
    // Hz. Recognition still gets 16000 Hz from the stream.
    EXPECT_EQ(wav->sampleRate, 48000u);
    // Exactly 2 * 24000 frames: nothing is converted on the way to the file, so no margin is
    // needed.
    EXPECT_EQ(wav->samples.size(), 48000u);
    EXPECT_TRUE(wav->headerFinalized);
}

TEST_F(CaptureTest, SystemAudioStartFailures)
{
    // `arrange` breaks the backend in one way. An empty startContext means that start() is
    // expected to succeed.
    struct Case { const char *what; std::function<void()> arrange; bool createFails; QString startContext; };
    const Case cases[] = {
        {"no sound server", [this] { backend.info.reset(); }, true, {}},
        {"no default output", [this] { backend.info->defaultSinkMonitorName.clear(); }, true, {}},
        {"stream cannot open", [this] { backend.openError = AudioBackendError{3, QStringLiteral("refused")}; }, false, QStringLiteral("start device")},
        {"poll times out: start goes on", [this] { backend.openTimesOut = true; }, false, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The backend is shared by the cases, so it is put back in order before each one;
        // otherwise the error of one case would carry over to the next.
        backend.info = AudioServerInfo{QStringLiteral("mic"), QStringLiteral("speakers"), QStringLiteral("speakers.monitor"), 48000};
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
        // A failed start must not leave a stream open, and a poll that timed out must still leave
        // its one stream running.
        EXPECT_EQ(backend.openStreamCount(), started ? 0 : 1);
        EXPECT_FALSE(capture.isRunning);
    }
    // Skips the preparing step, so start() has no stream format to work with and must return an
    // error instead of opening anything.
    SystemAudioCapture unprepared(backend);
    const auto e = unprepared.start(tempFile(QStringLiteral("x.wav")));
    ASSERT_TRUE(e && e->hal);
    EXPECT_EQ(e->hal->context, QStringLiteral("missing tap stream description"));
}

TEST_F(CaptureTest, CaptureGoesOnWhileTheDiskStallsAndTheStallIsReported)
{
    // Both sides, each with a backlog of one second before a stalled disk.
    struct Side
    {
        const char *name;
        std::function<void(Disk &, FileErrors &, const QString &, std::size_t &)> start;
        std::function<void(const std::vector<float> &)> deliver;
        std::function<void()> stop;
        std::function<std::optional<QString>()> lastError;
        std::uint32_t fileRate;
    };
    AudioRecorder recorder(backend, defaults.get());
    SystemAudioCapture system(backend);
    const Side sides[] = {
        {"microphone",
         [&](Disk &disk, FileErrors &errors, const QString &path, std::size_t &streamed) {
             // The wrapper, the backlog and the error callback are set before start(), so they are
             // in place when the file is made.
             recorder.wrapFile = disk.wrap();
             recorder.fileBacklog = std::chrono::seconds(1);
             recorder.onFileError = errors.receiver();
             recorder.onSamples16k = [&streamed](std::vector<float> s, std::int64_t) { streamed += s.size(); };
             recorder.start(path);
             // An ASSERT inside a lambda leaves the lambda and not the test, so the steps after
             // start() would still run.
             ASSERT_TRUE(recorder.isRunning());
         },
         [&](const std::vector<float> &block) { backend.deliver(QStringLiteral("mic"), block); }, [&] { recorder.stop(); },
         [&] { return recorder.lastError(); }, 16000},
        {"system audio",
         [&](Disk &disk, FileErrors &errors, const QString &path, std::size_t &streamed) {
             system.wrapFile = disk.wrap();
             system.fileBacklog = std::chrono::seconds(1);
             system.onFileError = errors.receiver();
             system.onSamples16k = [&streamed](std::vector<float> s, std::int64_t) { streamed += s.size(); };
             ASSERT_FALSE(system.createTapAndAggregateDevice());
             ASSERT_FALSE(system.start(path));
             system.isRunning = true;
         },
         [&](const std::vector<float> &block) { backend.deliver(QStringLiteral("speakers.monitor"), block); }, [&] { system.stop(); },
         [] { return std::optional<QString>(); }, 48000},
    };
    for (const Side &side : sides) {
        SCOPED_TRACE(side.name);
        Disk disk;
        // Stalled before the capture starts, so the very first write is already held.
        disk.stalled = true;
        FileErrors errors;
        std::size_t streamed = 0;
        const QString path = tempFile(QString::fromLatin1(side.name) + QStringLiteral(".wav"));
        side.start(disk, errors, path, streamed);

        // Three seconds at the source's rate while nothing reaches the disk:
        // every block still reaches recognition, and the full queue is said once.
        const std::uint32_t rate = side.fileRate == 16000 ? 44100 : 48000;
        const auto block = tone(rate / 100, 440, rate);
        // A few blocks go first, and the test waits until the writer is stuck in one. From then on
        // the rest can only pile up in the queue.
        for (int b = 0; b < 5; ++b)
            side.deliver(block);
        ASSERT_TRUE(disk.waitForHeldWrite());
        for (int b = 5; b < 300; ++b)
            side.deliver(block);
        // 300 blocks of 10 ms are 3 seconds, or 48000 samples at 16000 Hz. Recognition gets them
        // in full although the file cannot.
        EXPECT_NEAR(double(streamed), 48000.0, 200.0);
        // Some two seconds of blocks find the queue full, yet there is a single report and not one
        // for each lost block.
        ASSERT_EQ(errors.list().size(), 1);
        EXPECT_TRUE(errors.list().front().contains(QStringLiteral("fell behind")));
        // Only the recorder has a lastError to look at; the other side's lambda returns an empty
        // value.
        if (side.fileRate == 16000) {
            ASSERT_TRUE(side.lastError());
            EXPECT_TRUE(side.lastError()->startsWith(QStringLiteral("write WAV: ")));
        }

        // The disk comes back: what the queue held is in the file, whole.
        disk.release();
        side.stop();
        const auto wav = WAVReader::read(path);
        ASSERT_TRUE(wav);
        EXPECT_TRUE(wav->headerFinalized);
        // The file must hold about the one second of backlog: for the microphone more than 14400
        // samples and at most 16000 + 441. The upper limit shows that the queue is bounded.
        EXPECT_GT(wav->samples.size(), std::size_t(side.fileRate * 9 / 10));
        EXPECT_LE(wav->samples.size(), std::size_t(side.fileRate + block.size()));
    }
}

TEST_F(CaptureTest, AFailedWriteOfEitherFileIsReportedAndTheAudioBeforeItKept)
{
    Disk micDisk, systemDisk;
    // Ten blocks reach each file; the remaining 40 of the 50 delivered below fail.
    micDisk.failAfter = systemDisk.failAfter = 10;
    FileErrors micErrors, systemErrors;
    AudioRecorder recorder(backend, defaults.get());
    recorder.wrapFile = micDisk.wrap();
    recorder.onFileError = micErrors.receiver();
    const QString mePath = tempFile(QStringLiteral("me.wav"));
    recorder.start(mePath);
    // Both captures run at once on the same backend, each with its own disk, so a report that went
    // to the wrong side would show.
    SystemAudioCapture system(backend);
    system.wrapFile = systemDisk.wrap();
    system.onFileError = systemErrors.receiver();
    ASSERT_FALSE(system.createTapAndAggregateDevice());
    const QString themPath = tempFile(QStringLiteral("them.wav"));
    ASSERT_FALSE(system.start(themPath));
    system.isRunning = true;

    for (int b = 0; b < 50; ++b) {
        backend.deliver(QStringLiteral("mic"), tone(441, 300, 44100));
        backend.deliver(QStringLiteral("speakers.monitor"), tone(480, 300, 48000));
    }
    // Both are stopped before anything is checked, so that neither the reports nor the files can
    // still change.
    recorder.stop();
    system.stop();
    // One report per run of failures, however many writes failed.
    EXPECT_EQ(micErrors.list(), QStringList{QStringLiteral("write side.wav: No space left on device")});
    EXPECT_EQ(systemErrors.list(), QStringList{QStringLiteral("write side.wav: No space left on device")});
    ASSERT_TRUE(recorder.lastError());
    // The callback gets the bare message, while lastError puts the failed step in front of it.
    EXPECT_EQ(*recorder.lastError(), QStringLiteral("write WAV: write side.wav: No space left on device"));
    const auto me = WAVReader::read(mePath);
    const auto them = WAVReader::read(themPath);
    ASSERT_TRUE(me && them);
    // The headers must be finished in spite of the failed writes, or the audio kept before them
    // would lack a valid length.
    EXPECT_TRUE(me->headerFinalized && them->headerFinalized);
    // 441 frames at 44100 Hz become 160 at 16000, so ten blocks are about 1600 samples, with a
    // margin for the conversion.
    EXPECT_NEAR(double(me->samples.size()), 10 * 160.0, 100.0);
    // Without conversion the ten blocks that were written come to exactly 4800 samples.
    EXPECT_EQ(them->samples.size(), 10u * 480u);
}
