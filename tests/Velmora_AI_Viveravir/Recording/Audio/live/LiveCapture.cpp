// Capture from a real PulseAudio server (scripts/test starts one with the
// sinks "speakers" and "micsink" and the source "mic" over micsink's monitor).
#include "ClickPlayer.h"
#include "Speech.h"

#include "Platform/Audio/AudioBackend.h"
#include "Recording/Audio/AudioInputDevice.h"
#include "Recording/Audio/AudioRecorder.h"
#include "Recording/Audio/SoundEffect.h"
#include "Recording/Audio/SystemAudioCapture.h"
#include "Recording/Audio/WAVReader.h"
#include "EchoCanceller.h"
#include "Resampler.h"
#include "support/TempDir.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QThread>

#include <cmath>
#include <mutex>

namespace {

const QString kMeText = QStringLiteral("please open the window and turn on the light");
const QString kThemText = QStringLiteral("the weather today is sunny and warm");

class LiveAudioTest : public TempDirTest
{
protected:
    void SetUp() override
    {
        TempDirTest::SetUp();
        if (!qEnvironmentVariableIsSet("VELMORA_TEST_PULSE"))
            GTEST_SKIP() << "no PulseAudio test server (VELMORA_TEST_PULSE unset): run through scripts/test";
        QString why;
        if (!Speech::available(&why))
            GTEST_SKIP() << why.toStdString();
    }

    static int run(const QString &program, const QStringList &args, QString *out = nullptr)
    {
        QProcess p;
        p.start(program, args);
        if (!p.waitForFinished(30000))
            return -1;
        if (out)
            *out = QString::fromUtf8(p.readAllStandardOutput()).trimmed();
        return p.exitCode();
    }

    QString speechFile(const char *name, const QString &voice, const QString &text)
    {
        const QString path = tempFile(QString::fromLatin1(name));
        const auto samples = Speech::synthesize(voice, text);
        EXPECT_FALSE(samples.empty());
        EXPECT_TRUE(Speech::writeWav(path, samples));
        return path;
    }

    static std::vector<std::int16_t> toInt16(const std::vector<float> &v)
    {
        std::vector<std::int16_t> out(v.size());
        for (std::size_t i = 0; i < v.size(); ++i)
            out[i] = WAVWriter::floatToInt16(v[i]);
        return out;
    }

    static std::vector<std::int16_t> to16k(const WAVReader::Contents &c)
    {
        std::vector<float> f(c.samples.size());
        for (std::size_t i = 0; i < f.size(); ++i)
            f[i] = float(c.samples[i]) / 32768.0f;
        SpeexAEC::Resampler r(c.sampleRate, 16000);
        return toInt16(r.process(f));
    }

    // Waits (bounded) for a condition that the capture thread brings about.
    template <typename F>
    static bool waitFor(F done, int ms = 5000)
    {
        QElapsedTimer t;
        t.start();
        while (!done() && t.elapsed() < ms)
            QThread::msleep(20);
        return done();
    }
};

struct Collected
{
    std::mutex lock;
    std::vector<float> samples;
    std::vector<std::int64_t> stamps;
    void add(std::vector<float> s, std::int64_t t)
    {
        std::lock_guard g(lock);
        samples.insert(samples.end(), s.begin(), s.end());
        stamps.push_back(t);
    }
};

} // namespace

TEST_F(LiveAudioTest, BothSidesAreCapturedIntoTheirFilesAndStreamsAndAreRecognisable)
{
    AudioBackend &backend = AudioBackend::system();
    const auto inputs = AudioInputDevice::allInputDevices(backend);
    ASSERT_TRUE(std::any_of(inputs.begin(), inputs.end(), [](const AudioInputDevice &d) { return d.uid == QStringLiteral("mic"); }));
    for (const AudioInputDevice &d : inputs)
        EXPECT_FALSE(d.uid.endsWith(QLatin1String(".monitor"))) << d.uid.toStdString();
    EXPECT_TRUE(AudioRecorder::checkAccess(backend).granted);

    const QString meSpeech = speechFile("me-speech.wav", QStringLiteral("slt"), kMeText);
    const QString themSpeech = speechFile("them-speech.wav", QStringLiteral("rms"), kThemText);

    AudioRecorder recorder(backend);
    SystemAudioCapture system(backend);
    Collected me, them;
    std::atomic<int> levelCalls{0};
    recorder.onLevels = [&](std::vector<float> l) { levelCalls += l.size() == 24 ? 1 : 0; };
    recorder.onSamples16k = [&](std::vector<float> s, std::int64_t t) { me.add(std::move(s), t); };
    system.onSamples16k = [&](std::vector<float> s, std::int64_t t) { them.add(std::move(s), t); };

    const QString meWav = tempFile(QStringLiteral("me.wav"));
    const QString themWav = tempFile(QStringLiteral("them.wav"));
    recorder.start(meWav);
    ASSERT_TRUE(recorder.isRunning()) << recorder.lastError().value_or(QString()).toStdString();
    ASSERT_FALSE(system.createTapAndAggregateDevice());
    ASSERT_FALSE(system.start(themWav));
    system.isRunning = true;
    const std::uint32_t outputRate = system.tapStreamDescription()->sampleRate;

    // Both sides at once: the microphone hears only its own speech.
    QProcess playMe, playThem;
    playMe.start(QStringLiteral("paplay"), {QStringLiteral("-d"), QStringLiteral("micsink"), meSpeech});
    playThem.start(QStringLiteral("paplay"), {QStringLiteral("-d"), QStringLiteral("speakers"), themSpeech});
    ASSERT_TRUE(playMe.waitForFinished(30000));
    ASSERT_TRUE(playThem.waitForFinished(30000));
    recorder.stop();
    system.stop();
    EXPECT_GT(levelCalls.load(), 0);

    const auto meFile = WAVReader::read(meWav);
    const auto themFile = WAVReader::read(themWav);
    ASSERT_TRUE(meFile && themFile);
    EXPECT_TRUE(meFile->headerFinalized && themFile->headerFinalized);
    EXPECT_EQ(meFile->sampleRate, 16000u);
    EXPECT_EQ(themFile->sampleRate, outputRate);
    EXPECT_EQ(meFile->channels, 1);
    EXPECT_EQ(themFile->channels, 1);

    const QStringList heardMeFile = Speech::recognize(meFile->samples);
    const QStringList heardMeStream = Speech::recognize(toInt16(me.samples));
    const QStringList heardThemFile = Speech::recognize(to16k(*themFile));
    const QStringList heardThemStream = Speech::recognize(toInt16(them.samples));
    SCOPED_TRACE(QString(QStringLiteral("me: ") + heardMeFile.join(u' ') + QStringLiteral(" | them: ") + heardThemFile.join(u' ')).toStdString());
    EXPECT_GE(Speech::wordRecall(kMeText, heardMeFile), 0.6);
    EXPECT_GE(Speech::wordRecall(kMeText, heardMeStream), 0.6);
    EXPECT_GE(Speech::wordRecall(kThemText, heardThemFile), 0.6);
    EXPECT_GE(Speech::wordRecall(kThemText, heardThemStream), 0.6);
    EXPECT_LT(Speech::wordRecall(QStringLiteral("weather sunny warm"), heardMeFile), 0.5);
    EXPECT_LT(Speech::wordRecall(QStringLiteral("window light"), heardThemFile), 0.5);

    // The stamps run forward on one clock.
    ASSERT_GT(them.stamps.size(), 2u);
    for (std::size_t i = 1; i < them.stamps.size(); ++i)
        ASSERT_GT(them.stamps[i], them.stamps[i - 1]);
}

TEST_F(LiveAudioTest, TheChimeReachesTheDefaultOutput)
{
    AudioBackend &backend = AudioBackend::system();
    SystemAudioCapture system(backend);
    std::atomic<float> loudest{0};
    system.onLevel = [&](float l) { if (l > loudest) loudest = l; };
    ASSERT_FALSE(system.createTapAndAggregateDevice());
    ASSERT_FALSE(system.start(tempFile(QStringLiteral("them.wav"))));
    system.isRunning = true;
    SoundEffectPlayer player(backend);
    player.play(SoundEffect::introOpenLogo, 1.0f);
    EXPECT_TRUE(waitFor([&] { return loudest.load() > 0.1f; })) << "loudest level " << loudest.load();
    system.stop();
}

TEST_F(LiveAudioTest, EchoOfTheOtherSideIsRemovedFromTheMicrophone)
{
    // The other side plays on the speakers; the microphone hears it 10 dB
    // quieter, 30 ms later and through a clock 50 ppm fast, then the user
    // speaks alone.
    const auto far = Speech::synthesize(QStringLiteral("rms"), QStringLiteral(
        "The quarterly numbers look good and the team shipped the new release on time. "
        "Next week we will review the budget for the coming year."), 0.0);
    const auto near = Speech::synthesize(QStringLiteral("slt"), QStringLiteral("I agree, let us meet on Tuesday morning."), 0.5);
    ASSERT_FALSE(far.empty() || near.empty());
    std::vector<float> farF(far.size());
    for (std::size_t i = 0; i < far.size(); ++i)
        farF[i] = float(far[i]) / 32768.0f;
    SpeexAEC::Resampler skew(160000, 160008);
    const auto echo = skew.process(farF);
    const std::size_t delay = 480, nearStart = far.size() + 8000;
    std::vector<std::int16_t> micMix(nearStart + near.size(), 0);
    for (std::size_t i = 0; i < echo.size() && i + delay < micMix.size(); ++i)
        micMix[i + delay] = WAVWriter::floatToInt16(0.3f * echo[i]);
    for (std::size_t i = 0; i < near.size(); ++i)
        micMix[nearStart + i] = WAVWriter::floatToInt16(float(micMix[nearStart + i] + near[i]) / 32768.0f);
    std::vector<std::int16_t> farPadded = far;
    farPadded.resize(micMix.size(), 0);
    const QString micFile = tempFile(QStringLiteral("mic-mix.wav"));
    const QString farFile = tempFile(QStringLiteral("far.wav"));
    ASSERT_TRUE(Speech::writeWav(micFile, micMix));
    ASSERT_TRUE(Speech::writeWav(farFile, farPadded));

    AudioBackend &backend = AudioBackend::system();
    AudioRecorder recorder(backend);
    SystemAudioCapture system(backend);
    // The canceller runs on one thread at a time: here the test's, as the
    // recording state runs it on the main thread.
    struct Timed { std::vector<float> s; std::int64_t t; bool far; };
    std::mutex lock;
    std::vector<Timed> arrivals;
    recorder.onSamples16k = [&](std::vector<float> s, std::int64_t t) { std::lock_guard g(lock); arrivals.push_back({std::move(s), t, false}); };
    system.onSamples16k = [&](std::vector<float> s, std::int64_t t) { std::lock_guard g(lock); arrivals.push_back({std::move(s), t, true}); };
    recorder.start(std::nullopt);
    ASSERT_TRUE(recorder.isRunning());
    ASSERT_FALSE(system.createTapAndAggregateDevice());
    ASSERT_FALSE(system.start(tempFile(QStringLiteral("them.wav"))));
    system.isRunning = true;
    QProcess playMic, playFar;
    playFar.start(QStringLiteral("paplay"), {QStringLiteral("-d"), QStringLiteral("speakers"), farFile});
    playMic.start(QStringLiteral("paplay"), {QStringLiteral("-d"), QStringLiteral("micsink"), micFile});
    ASSERT_TRUE(playFar.waitForFinished(30000));
    ASSERT_TRUE(playMic.waitForFinished(30000));
    recorder.stop();
    system.stop();

    EchoCanceller aec;
    std::vector<float> raw, cleaned;
    for (const Timed &a : arrivals) {
        if (a.far) {
            aec.feedFar(a.s, a.t);
        } else {
            raw.insert(raw.end(), a.s.begin(), a.s.end());
            const auto out = aec.process(a.s, a.t);
            cleaned.insert(cleaned.end(), out.begin(), out.end());
        }
    }
    // Where the played file begins in the microphone stream.
    std::size_t onset = 0;
    while (onset < raw.size() && std::fabs(raw[onset]) < 0.01f)
        ++onset;
    onset = onset > delay ? onset - delay : 0;
    const auto energy = [](const std::vector<float> &v, std::size_t from, std::size_t to) {
        double e = 0;
        for (std::size_t i = from; i < std::min(to, v.size()); ++i)
            e += double(v[i]) * v[i];
        return std::max(e, 1e-12);
    };
    const std::size_t echoFrom = onset + 24000, echoTo = onset + far.size() - 1600;
    const std::size_t nearFrom = onset + nearStart + 800, nearTo = onset + nearStart + near.size() - 8000;
    ASSERT_GT(cleaned.size(), nearTo) << "the microphone stream is shorter than the played file";
    const double echoLoss = 10 * std::log10(energy(raw, echoFrom, echoTo) / energy(cleaned, echoFrom, echoTo));
    const double nearLoss = 10 * std::log10(energy(raw, nearFrom, nearTo) / energy(cleaned, nearFrom, nearTo));
    std::printf("echo loss %.1f dB, near-end loss %.1f dB\n", echoLoss, nearLoss);
    EXPECT_GE(echoLoss, 15.0);
    EXPECT_LE(nearLoss, 6.0);
}

TEST_F(LiveAudioTest, ThemFollowsTheDefaultOutputWhenItChanges)
{
    QString module;
    ASSERT_EQ(run(QStringLiteral("pactl"), {QStringLiteral("load-module"), QStringLiteral("module-null-sink"), QStringLiteral("sink_name=headset")}, &module), 0);
    struct Restore
    {
        QString module;
        ~Restore()
        {
            QProcess::execute(QStringLiteral("pactl"), {QStringLiteral("set-default-sink"), QStringLiteral("speakers")});
            QProcess::execute(QStringLiteral("pactl"), {QStringLiteral("unload-module"), module});
        }
    } restore{module};

    AudioBackend &backend = AudioBackend::system();
    SystemAudioCapture system(backend);
    std::atomic<std::size_t> streamed{0};
    system.onSamples16k = [&](std::vector<float> s, std::int64_t) { streamed += s.size(); };
    const QString themWav = tempFile(QStringLiteral("them.wav"));
    ASSERT_FALSE(system.createTapAndAggregateDevice());
    ASSERT_EQ(system.tapDevice(), QStringLiteral("speakers.monitor"));
    ASSERT_FALSE(system.start(themWav));
    system.isRunning = true;
    ASSERT_TRUE(waitFor([&] { return streamed.load() > 1600; })) << "no audio from the monitor";

    ASSERT_EQ(run(QStringLiteral("pactl"), {QStringLiteral("set-default-sink"), QStringLiteral("headset")}), 0);
    // The sound server itself says where the recording stream now reads from.
    QString sources;
    ASSERT_EQ(run(QStringLiteral("pactl"), {QStringLiteral("list"), QStringLiteral("short"), QStringLiteral("sources")}, &sources), 0);
    QString headsetMonitor;
    for (const QString &line : sources.split(u'\n'))
        if (line.section(u'\t', 1, 1) == QStringLiteral("headset.monitor"))
            headsetMonitor = line.section(u'\t', 0, 0);
    ASSERT_FALSE(headsetMonitor.isEmpty()) << sources.toStdString();
    const auto recordingHeadset = [&] {
        QString outputs;
        if (run(QStringLiteral("pactl"), {QStringLiteral("list"), QStringLiteral("short"), QStringLiteral("source-outputs")}, &outputs) != 0)
            return false;
        for (const QString &line : outputs.split(u'\n'))
            if (line.section(u'\t', 1, 1) == headsetMonitor)
                return true;
        return false;
    };
    ASSERT_TRUE(waitFor(recordingHeadset)) << "the capture did not move to the new default output";

    const QString speech = speechFile("them-speech.wav", QStringLiteral("rms"), kThemText);
    ASSERT_EQ(run(QStringLiteral("paplay"), {QStringLiteral("-d"), QStringLiteral("headset"), speech}), 0);
    system.stop();

    const auto file = WAVReader::read(themWav);
    ASSERT_TRUE(file);
    const QStringList heard = Speech::recognize(to16k(*file));
    SCOPED_TRACE(heard.join(u' ').toStdString());
    EXPECT_GE(Speech::wordRecall(kThemText, heard), 0.6);
}

// Each side's stamps say when the server played what was captured, so the
// two sides line up on the same moment: the microphone ("mic", over
// whatever plays on "micsink") and the other side (the monitor of
// "speakers") each hear clicks whose play times the players' own clocks
// give. A recording starts either before the meeting's sound (idle outputs:
// a monitor's first audio then comes only once its output has played what
// it had rendered ahead) or while the meeting's app already plays.
//
// An output that still holds what was played before (earlier tests, or a
// player already running) can hand its monitor the audio hundreds of
// milliseconds after its play time, and the server reports none of that
// wait (the record stream's source and sink latencies stay at a few ms), so
// no stamp can say it. Where a side's audio came promptly its stamps must
// tell the play time and the sides must agree; where it came late, its
// stamps must still never be earlier than the play time (as they were when
// the wait for a monitor's first audio counted as latency).
TEST_F(LiveAudioTest, BothSidesStampTheirAudioWithWhenItPlayed)
{
    struct Case
    {
        const char *name;
        bool outputsAlreadyPlaying;
    };
    for (const Case &c : {Case{"idle outputs", false}, Case{"outputs already playing", true}}) {
        SCOPED_TRACE(c.name);
        // Declared first so the captures, which write into them, stop before they go.
        std::mutex lock;
        StampedStream me, them;
        AudioBackend &backend = AudioBackend::system();
        AudioRecorder recorder(backend);
        SystemAudioCapture system(backend);
        recorder.onSamples16k = [&](std::vector<float> s, std::int64_t t) { std::lock_guard g(lock); me.add(s, t); };
        system.onSamples16k = [&](std::vector<float> s, std::int64_t t) { std::lock_guard g(lock); them.add(s, t); };
        ClickPlayer player;
        ASSERT_TRUE(player.connected());
        const std::vector<double> meClicks{1.6, 2.6, 3.6}, themClicks{1.9, 2.9, 3.9};
        int meTrack = -1, themTrack = -1;
        const auto play = [&] {
            meTrack = player.play("micsink", meClicks, 4.5);
            themTrack = player.play("speakers", themClicks, 4.5);
        };
        if (c.outputsAlreadyPlaying) {
            play();
            QThread::msleep(500);
        }
        recorder.start(std::nullopt);
        ASSERT_TRUE(recorder.isRunning());
        ASSERT_FALSE(system.createTapAndAggregateDevice());
        ASSERT_FALSE(system.start(tempFile(QStringLiteral("them.wav"))));
        system.isRunning = true;
        if (!c.outputsAlreadyPlaying)
            play();
        ASSERT_GE(meTrack, 0);
        ASSERT_GE(themTrack, 0);
        ASSERT_TRUE(player.waitUntilPlayed());
        QThread::msleep(200);
        recorder.stop();
        system.stop();

        const std::vector<double> mePlayed = player.playTimesUs(meTrack), themPlayed = player.playTimesUs(themTrack);
        std::lock_guard g(lock);
        const std::vector<double> meHeard = me.clickTimesUs(), themHeard = them.clickTimesUs();
        ASSERT_EQ(meHeard.size(), meClicks.size()) << me.samples.size() << " samples, peak " << me.peak();
        ASSERT_EQ(themHeard.size(), themClicks.size()) << them.samples.size() << " samples, peak " << them.peak();
        ASSERT_EQ(mePlayed.size(), meClicks.size());
        ASSERT_EQ(themPlayed.size(), themClicks.size());
        constexpr double kToleranceMs = 50;
        for (std::size_t i = 0; i < meClicks.size(); ++i) {
            const double meOff = (meHeard[i] - mePlayed[i]) / 1000, themOff = (themHeard[i] - themPlayed[i]) / 1000;
            const double meArrived = (me.arrivalOfUs(meHeard[i]) - mePlayed[i]) / 1000, themArrived = (them.arrivalOfUs(themHeard[i]) - themPlayed[i]) / 1000;
            std::printf("%s, click %zu: stamp - play: me %+.1f ms, them %+.1f ms (arrived - play %+.1f, %+.1f)\n", c.name, i, meOff, themOff, meArrived, themArrived);
            SCOPED_TRACE(testing::Message() << "click " << i);
            EXPECT_GE(meOff, -kToleranceMs);
            EXPECT_GE(themOff, -kToleranceMs);
            const bool mePrompt = meArrived < kToleranceMs, themPrompt = themArrived < kToleranceMs;
            if (mePrompt) {
                EXPECT_LE(meOff, kToleranceMs);
            }
            if (themPrompt) {
                EXPECT_LE(themOff, kToleranceMs);
            }
            // Even prompt audio can come some tens of ms late, unreported;
            // the sides are held together only where neither did. On a busy
            // two-core machine the two streams' reported latencies were seen
            // 36 ms apart with both sides prompt, so they are held to the
            // same bound as each side's own stamps.
            if (meArrived < 20 && themArrived < 20) {
                EXPECT_NEAR(meOff, themOff, kToleranceMs);
            }
        }
    }
}


// Each side's file holds the time it recorded, from its start to its stop,
// within a block: idle, and with the outputs already playing (a monitor's
// first audio then waits for what its output had rendered ahead).
TEST_F(LiveAudioTest, EachFileIsAsLongAsTheTimeRecorded)
{
    struct Case
    {
        const char *name;
        bool outputsAlreadyPlaying;
    };
    for (const Case &c : {Case{"idle outputs", false}, Case{"outputs already playing", true}}) {
        SCOPED_TRACE(c.name);
        AudioBackend &backend = AudioBackend::system();
        ClickPlayer player;
        ASSERT_TRUE(player.connected());
        if (c.outputsAlreadyPlaying) {
            ASSERT_GE(player.play("micsink", {0.5}, 5.0), 0);
            ASSERT_GE(player.play("speakers", {0.5}, 5.0), 0);
            QThread::msleep(500);
        }
        AudioRecorder recorder(backend);
        SystemAudioCapture system(backend);
        std::atomic<std::int64_t> firstStampUs{0}, lastEndUs{0};
        recorder.onSamples16k = [&](std::vector<float> s, std::int64_t t) {
            std::int64_t none = 0;
            firstStampUs.compare_exchange_strong(none, t);
            lastEndUs = t + std::int64_t(s.size()) * 1'000'000 / 16000;
        };
        const QString meWav = tempFile(QStringLiteral("me-length.wav"));
        const QString themWav = tempFile(QStringLiteral("them-length.wav"));
        const auto steadyUs = [] {
            return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
        };
        ASSERT_FALSE(system.createTapAndAggregateDevice());
        const std::int64_t startCalledUs = steadyUs();
        recorder.start(meWav);
        ASSERT_TRUE(recorder.isRunning());
        ASSERT_FALSE(system.start(themWav));
        const std::int64_t startedUs = steadyUs();
        system.isRunning = true;
        QThread::msleep(3000);
        const std::int64_t stopCalledUs = steadyUs();
        recorder.stop();
        system.stop();
        const std::int64_t stoppedUs = steadyUs();
        ASSERT_TRUE(player.waitUntilPlayed());

        const auto meFile = WAVReader::read(meWav);
        const auto themFile = WAVReader::read(themWav);
        ASSERT_TRUE(meFile && themFile);
        const double meSeconds = double(meFile->samples.size()) / meFile->sampleRate;
        const double themSeconds = double(themFile->samples.size()) / themFile->sampleRate;
        std::printf("%s: start took %.0f ms, stop %.0f ms; me.wav %.3f s, them.wav %.3f s for %.3f s; "
                    "first me audio %+.0f ms after the start, last ends %+.0f ms from the stop\n",
                    c.name, (startedUs - startCalledUs) / 1000.0, (stoppedUs - stopCalledUs) / 1000.0, meSeconds, themSeconds,
                    (stopCalledUs - startedUs) / 1e6, (firstStampUs - startCalledUs) / 1000.0, (lastEndUs - stopCalledUs) / 1000.0);
        // Between what the calls themselves took, give or take a block.
        constexpr double block = 0.05;
        for (const double seconds : {meSeconds, themSeconds}) {
            EXPECT_GE(seconds, (stopCalledUs - startedUs) / 1e6 - block);
            EXPECT_LE(seconds, (stoppedUs - startCalledUs) / 1e6 + block);
        }
    }
}
