// A two-sided meeting recorded through the recording state on a real sound
// server (scripts/test starts one with the sinks "speakers" and "micsink" and
// the source "mic" over micsink's monitor): "me" speaks into the microphone,
// "them" plays through the speakers and, quieter and later, into the
// microphone as echo.
#include "support/RecordingFakes.h"
#include "FliteSpeech.h"
#include "MeetingScript.h"
#include "SpeechAudio.h"

#include "Platform/Audio/AudioBackend.h"
#include "Recording/State/RecordingSetup.h"
#include "Recording/Transcription/BleedGate.h"
#include "Recording/Transcription/TranscriptionEngine.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QStandardPaths>

using namespace std::chrono_literals;

namespace {

const QString modelDir = QStringLiteral(VELMORA_POCKETSPHINX_MODEL_DIR);

const QList<MeetingTurn> &meeting = meetingScript();

class MeetingRecordingTest : public TempDirTest
{
protected:
    void SetUp() override
    {
        TempDirTest::SetUp();
        if (!qEnvironmentVariableIsSet("VELMORA_TEST_PULSE"))
            GTEST_SKIP() << "no PulseAudio test server (VELMORA_TEST_PULSE unset): run through scripts/test";
        if (!FliteSpeech::available()
            || QStandardPaths::findExecutable(QStringLiteral("paplay")).isEmpty()
            || QStandardPaths::findExecutable(QStringLiteral("pocketsphinx_continuous")).isEmpty())
            GTEST_SKIP() << "flite, paplay or pocketsphinx_continuous is not installed";
    }

    QString batchDecode(const std::vector<float> &samples, const QString &name)
    {
        const QString wav = tempFile(name);
        EXPECT_TRUE(SpeechAudio::writeWav(wav, samples));
        const std::optional<QString> heard = batchDecodeWav(wav, modelDir);
        EXPECT_TRUE(heard.has_value());
        return heard.value_or(QString());
    }

    void recordMeeting(float echoLevel);
};

// The share of the line's significant words found in the text.
double overlap(const QString &line, const QString &text)
{
    const QStringList words = BleedGate::significantWords(line);
    const QStringList known = BleedGate::significantWords(text);
    if (words.isEmpty())
        return 0;
    int found = 0;
    for (const QString &w : words)
        found += known.contains(w) ? 1 : 0;
    return double(found) / double(words.size());
}

// Records the meeting and checks its transcript. With an echo level, "them"
// also reaches the microphone 80 ms later at that share of its level.
void MeetingRecordingTest::recordMeeting(float echoLevel)
{
    // The two tracks, turn after turn with a pause between.
    std::vector<float> meTrack, themTrack, meClean, themClean;
    const auto pad = [](std::vector<float> &track, size_t length) {
        if (track.size() < length)
            track.resize(length, 0.0f);
    };
    size_t cursor = size_t(SpeechAudio::sampleRate); // one second of lead-in
    for (const MeetingTurn &turn : meeting) {
        const bool me = turn.speaker == Speaker::me;
        const auto clip = FliteSpeech::speakFloat(me ? QStringLiteral("slt") : QStringLiteral("rms"), turn.text);
        ASSERT_TRUE(clip && !clip->empty());
        std::vector<float> &track = me ? meTrack : themTrack;
        pad(track, cursor);
        track.insert(track.begin() + qsizetype(cursor), clip->begin(), clip->end());
        track.resize(std::max(track.size(), cursor + clip->size()));
        SpeechAudio::append(me ? meClean : themClean, *clip);
        SpeechAudio::append(me ? meClean : themClean, SpeechAudio::silence(0.5));
        if (!me && echoLevel > 0) {
            const size_t echoAt = cursor + size_t(0.08 * SpeechAudio::sampleRate);
            pad(meTrack, echoAt + clip->size());
            for (size_t i = 0; i < clip->size(); ++i)
                meTrack[echoAt + i] += echoLevel * (*clip)[i];
        }
        cursor += clip->size() + size_t(1.6 * SpeechAudio::sampleRate);
    }
    pad(meTrack, cursor);
    pad(themTrack, cursor);
    meTrack.resize(cursor);
    themTrack.resize(cursor);
    const QString mePlay = tempFile(QStringLiteral("me-track.wav"));
    const QString themPlay = tempFile(QStringLiteral("them-track.wav"));
    ASSERT_TRUE(SpeechAudio::writeWav(mePlay, meTrack));
    ASSERT_TRUE(SpeechAudio::writeWav(themPlay, themTrack));

    // The recogniser proves a model folder once per process in a forked
    // child; that is done here, before the sound server's threads run, since
    // a fork while they allocate can leave the child stuck.
    {
        TranscriptionEngine warmUp;
        ASSERT_EQ(warmUp.load(modelDir).result(), std::nullopt);
    }

    UserDefaults defaults(tempFile(QStringLiteral("defaults.ini")));
    FakeTelemetry telemetry;
    RecordingState::Dependencies deps =
        systemRecordingDependencies(tempPath(), &defaults, [] { return modelDir; }, AudioBackend::system());
    deps.telemetry = &telemetry;
    RecordingState state(std::move(deps));
    bool closed = false;
    QObject::connect(&state, &RecordingState::afterStopFinished, [&] { closed = true; });
    struct Load
    {
        bool recognizers = false;
        bool detector = false;
        QString failure;
    };
    std::optional<Load> loaded;
    QObject::connect(&state, &RecordingState::liveModelsLoaded, [&](bool recognizers, bool detector, const QString &failure) {
        loaded = Load{recognizers, detector, failure};
    });

    state.startRecording(RecordingState::RecordingEntryPoint::mainWindow);
    ASSERT_TRUE(pumpUntil([&] { return loaded && state.status() == RecordingState::Status::recording; }, 60s))
        << telemetry.messages().join(u'\n').toStdString();
    ASSERT_TRUE(loaded->recognizers && loaded->detector) << loaded->failure.toStdString();
    ASSERT_TRUE(telemetry.logged(QStringLiteral("system-audio capture started"))) << telemetry.messages().join(u'\n').toStdString();

    QProcess playMe, playThem;
    playMe.start(QStringLiteral("paplay"), {QStringLiteral("-d"), QStringLiteral("micsink"), mePlay});
    playThem.start(QStringLiteral("paplay"), {QStringLiteral("-d"), QStringLiteral("speakers"), themPlay});
    ASSERT_TRUE(pumpUntil([&] { return playMe.state() == QProcess::NotRunning && playThem.state() == QProcess::NotRunning; }, 120s));
    // The last words are still being decoded; they are in once both sides have settled.
    pumpUntil([&] { return !state.meSpeaking() && !state.themSpeaking(); }, 4s);
    const QString folder = state.activeSessionDirectory();
    state.stopRecording(RecordingState::RecordingEntryPoint::mainWindow);
    ASSERT_TRUE(pumpUntil([&] { return closed; }, 60s));

    QFile file(QDir(folder).filePath(QStringLiteral("transcript.json")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const auto transcript = Transcript::fromJson(QJsonDocument::fromJson(file.readAll()).object());
    ASSERT_TRUE(transcript);
    const QList<Segment> lines = transcript->segments;
    QStringList shown;
    for (const Segment &s : lines)
        shown << QStringLiteral("%1 %2-%3 %4").arg(speakerRawValue(s.speaker)).arg(s.startMs).arg(s.endMs).arg(s.text);
    const std::string all = shown.join(u'\n').toStdString();
    ASSERT_GE(lines.size(), 6) << all;
    EXPECT_TRUE(std::is_sorted(lines.begin(), lines.end(), [](const Segment &a, const Segment &b) { return a.startMs < b.startMs; })) << all;

    // Each line belongs to the turn it overlaps most, with that turn's speaker,
    // in turn order. The one exception allowed: while the canceller is still
    // learning the echo path during the first "them" turn, a fragment of that
    // turn may come through the microphone; it is counted, not hidden.
    const int firstThemTurn = 1;
    int lastTurn = -1;
    int earlyEchoes = 0;
    QList<Segment> scored;
    for (const Segment &line : lines) {
        int best = 0;
        for (int i = 1; i < meeting.size(); ++i)
            if (overlap(line.text, meeting[i].text) > overlap(line.text, meeting[best].text))
                best = i;
        const bool placed = BleedGate::significantWords(line.text).size() >= 2 && overlap(line.text, meeting[best].text) >= 0.5;
        if (placed && best == firstThemTurn && line.speaker == Speaker::me && earlyEchoes == 0) {
            ++earlyEchoes;
            continue;
        }
        scored << line;
        if (!placed)
            continue; // too garbled to place
        EXPECT_EQ(line.speaker, meeting[best].speaker) << line.text.toStdString() << "\n" << all;
        EXPECT_GE(best, lastTurn) << line.text.toStdString() << "\n" << all;
        lastTurn = std::max(lastTurn, best);
        // No "them" sentence comes back as a "me" line.
        if (line.speaker == Speaker::me) {
            for (const MeetingTurn &turn : meeting) {
                if (turn.speaker == Speaker::them) {
                    EXPECT_LT(overlap(line.text, turn.text), 0.7) << "echoed: " << line.text.toStdString() << "\n" << all;
                }
            }
        }
    }
    RecordProperty("early_echo_lines", earlyEchoes);

    // Per side, as accurate as the batch decoder on the clean speech, within 10 points.
    for (const Speaker side : {Speaker::me, Speaker::them}) {
        QStringList reference, heard;
        for (const MeetingTurn &turn : meeting)
            if (turn.speaker == side)
                reference << turn.text;
        for (const Segment &line : scored)
            if (line.speaker == side)
                heard << line.text;
        const QString batch = batchDecode(side == Speaker::me ? meClean : themClean, speakerRawValue(side) + QStringLiteral("-clean.wav"));
        const double liveWer = SpeechAudio::wordErrorRate(reference.join(u' '), heard.join(u' '));
        const double batchWer = SpeechAudio::wordErrorRate(reference.join(u' '), batch);
        RecordProperty(speakerRawValue(side).toStdString() + "_live_wer", std::to_string(liveWer));
        RecordProperty(speakerRawValue(side).toStdString() + "_batch_wer", std::to_string(batchWer));
        EXPECT_LE(liveWer, batchWer + 10.0) << speakerRawValue(side).toStdString() << " live: " << heard.join(u' ').toStdString()
                                            << "\nbatch: " << batch.toStdString();
    }
    EXPECT_FALSE(QFile::exists(QDir(folder).filePath(QStringLiteral("me.wav"))));
}

TEST_F(MeetingRecordingTest, BothSidesBecomeTheirOwnLinesInTimeOrder)
{
    recordMeeting(0.0f);
}

TEST_F(MeetingRecordingTest, TheEchoOfTheOtherSideDoesNotComeBackAsOwnLines)
{
    recordMeeting(0.25f);
}

} // namespace
