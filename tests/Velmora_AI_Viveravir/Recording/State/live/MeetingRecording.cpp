// A two-sided meeting recorded through the recording state on a real sound
// server (scripts/test starts one with the sinks "speakers" and "micsink" and
// the source "mic" over micsink's monitor): "me" speaks into the microphone,
// "them" plays through the speakers and, in two of the three conditions,
// quieter and later into the microphone as echo; in the third the turns
// also overlap.
#include "support/RecordingFakes.h"
#include "FliteSpeech.h"
#include "MeetingScript.h"
#include "SpeechAudio.h"
#include "TrackPlayer.h"

#include "Platform/Audio/AudioBackend.h"
#include "Recording/State/RecordingSetup.h"
#include "Recording/Transcription/BleedGate.h"
#include "Recording/Transcription/TranscriptionEngine.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QElapsedTimer>
#include <QStandardPaths>
#include <QTimer>

#include <map>

using namespace std::chrono_literals;

namespace {

const QString modelDir = QStringLiteral(VELMORA_POCKETSPHINX_MODEL_DIR);

const QList<MeetingTurn> &meeting = meetingScript();

struct Condition
{
    const char *name;
    float echoLevel;        // "them" in the microphone 80 ms later at this share of its level
    double overlapSeconds;  // each turn starts this long before the last one ends
    bool busyWindow = false; // the main thread kept busy 50 ms of every 100 ms, as by a window restyling a large note
};

class MeetingRecordingTest : public TempDirTest, public testing::WithParamInterface<Condition>
{
protected:
    void SetUp() override
    {
        TempDirTest::SetUp();
        if (!qEnvironmentVariableIsSet("VELMORA_TEST_PULSE"))
            GTEST_SKIP() << "no PulseAudio test server (VELMORA_TEST_PULSE unset): run through scripts/test";
        if (!FliteSpeech::available()
            || QStandardPaths::findExecutable(QStringLiteral("parec")).isEmpty()
            || QStandardPaths::findExecutable(QStringLiteral("pocketsphinx_continuous")).isEmpty())
            GTEST_SKIP() << "flite, parec or pocketsphinx_continuous is not installed";
    }

    // Each side's clean speech is the same in every condition, so it is decoded once.
    QString batchDecode(Speaker side, const std::vector<float> &samples)
    {
        static std::map<Speaker, QString> decoded;
        if (const auto known = decoded.find(side); known != decoded.end())
            return known->second;
        const QString wav = tempFile(speakerRawValue(side) + QStringLiteral("-clean.wav"));
        EXPECT_TRUE(SpeechAudio::writeWav(wav, samples));
        const std::optional<QString> heard = batchDecodeWav(wav, modelDir);
        EXPECT_TRUE(heard.has_value());
        if (heard)
            decoded[side] = *heard;
        return heard.value_or(QString());
    }

    void recordMeeting(const Condition &condition);
};

// Records the meeting and checks its transcript.
void MeetingRecordingTest::recordMeeting(const Condition &condition)
{
    const float echoLevel = condition.echoLevel;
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
        pad(track, cursor + clip->size());
        for (size_t i = 0; i < clip->size(); ++i)
            track[cursor + i] += (*clip)[i];
        SpeechAudio::append(me ? meClean : themClean, *clip);
        SpeechAudio::append(me ? meClean : themClean, SpeechAudio::silence(0.5));
        if (!me && echoLevel > 0) {
            const size_t echoAt = cursor + size_t(0.08 * SpeechAudio::sampleRate);
            pad(meTrack, echoAt + clip->size());
            for (size_t i = 0; i < clip->size(); ++i)
                meTrack[echoAt + i] += echoLevel * (*clip)[i];
        }
        cursor += clip->size();
        cursor = condition.overlapSeconds > 0 ? cursor - size_t(condition.overlapSeconds * SpeechAudio::sampleRate)
                                              : cursor + size_t(1.6 * SpeechAudio::sampleRate);
    }
    const size_t end = std::max({cursor, meTrack.size(), themTrack.size()}) + size_t(SpeechAudio::sampleRate);
    pad(meTrack, end);
    pad(themTrack, end);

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

    QTimer busy;
    busy.setTimerType(Qt::PreciseTimer);
    busy.setInterval(100);
    QObject::connect(&busy, &QTimer::timeout, [] {
        QElapsedTimer spin;
        spin.start();
        while (spin.elapsed() < 50) {
        }
    });
    if (condition.busyWindow)
        busy.start();
    // With no echo the microphone holds only the user's voice: what the
    // server delivered of it is recorded beside the recording state, so the
    // batch decoder can be scored on the very audio the live side heard.
    const bool micHoldsOnlyTheUser = condition.echoLevel == 0 && condition.overlapSeconds == 0;
    const QString heardWav = tempFile(QStringLiteral("mic-as-delivered.wav"));
    QProcess recordMic;
    if (micHoldsOnlyTheUser)
        recordMic.start(QStringLiteral("parec"), {QStringLiteral("-d"), QStringLiteral("mic"), QStringLiteral("--rate=16000"), QStringLiteral("--channels=1"),
                                                   QStringLiteral("--format=s16le"), QStringLiteral("--file-format=wav"), heardWav});
    // The echo is baked into the microphone's track 80 ms after the far
    // end's words, as a room would return it: the two tracks start together.
    TrackPlayer player;
    ASSERT_TRUE(player.connected());
    ASSERT_TRUE(player.add("micsink", meTrack));
    ASSERT_TRUE(player.add("speakers", themTrack));
    ASSERT_TRUE(player.start());
    ASSERT_TRUE(pumpUntil([&] { return player.finished(); }, 120s));
    // The last words are still being decoded; they are in once both sides have settled.
    pumpUntil([&] { return !state.meSpeaking() && !state.themSpeaking(); }, 4s);
    busy.stop();
    if (recordMic.state() != QProcess::NotRunning) {
        recordMic.terminate();
        recordMic.waitForFinished(5000);
    }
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
    // With the turns overlapping, neither side's track has a pause: a side may be one line.
    ASSERT_GE(lines.size(), condition.overlapSeconds > 0 ? 2 : 6) << all;
    EXPECT_TRUE(std::is_sorted(lines.begin(), lines.end(), [](const Segment &a, const Segment &b) { return a.startMs < b.startMs; })) << all;

    // Each line belongs to the turn it overlaps most, with that turn's speaker,
    // in turn order. The one exception allowed: while the canceller is still
    // learning the echo path during the first "them" turn, a fragment of that
    // turn may come through the microphone; it is counted, not hidden.
    const int firstThemTurn = 1;
    int lastTurn = -1;
    int appendedLines = 0; // "me" lines carrying three or more words of a turn beside theirs
    int earlyEchoes = 0;
    QList<Segment> scored;
    for (const Segment &line : lines) {
        int best = 0;
        for (int i = 1; i < meeting.size(); ++i)
            if (wordShare(line.text, meeting[i].text) > wordShare(line.text, meeting[best].text))
                best = i;
        const bool placed = BleedGate::significantWords(line.text).size() >= 2 && wordShare(line.text, meeting[best].text) >= 0.5;
        if (placed && best == firstThemTurn && line.speaker == Speaker::me && earlyEchoes == 0) {
            ++earlyEchoes;
            continue;
        }
        scored << line;
        // No line grows without end, however long a side talks.
        EXPECT_LE(line.endMs - line.startMs, 20'000) << line.text.toStdString() << "\n" << all;
        if (!placed)
            continue; // too garbled to place
        EXPECT_EQ(line.speaker, meeting[best].speaker) << line.text.toStdString() << "\n" << all;
        EXPECT_GE(best, lastTurn) << line.text.toStdString() << "\n" << all;
        lastTurn = std::max(lastTurn, best);
        // No "them" sentence comes back as a "me" line, and no words of the
        // turns around it are appended to one (three in a row would be more
        // than a misheard word).
        if (line.speaker == Speaker::me) {
            for (const MeetingTurn &turn : meeting) {
                if (turn.speaker == Speaker::them) {
                    EXPECT_LT(wordShare(line.text, turn.text), 0.7) << "echoed: " << line.text.toStdString() << "\n" << all;
                }
            }
            for (const int neighbour : {best - 1, best + 1}) {
                if (neighbour < 0 || neighbour >= meeting.size())
                    continue;
                if (longestForeignRun(line.text, meeting[best].text, meeting[neighbour].text) < 3)
                    continue;
                ++appendedLines;
                ADD_FAILURE() << "the other side's words appended: " << line.text.toStdString() << "\n" << all;
                break;
            }
        }
    }
    RecordProperty("early_echo_lines", earlyEchoes);
    RecordProperty("appended_lines", appendedLines);

    // Per side, as accurate as the batch decoder on the clean speech, within
    // 10 points. Over the sound server a side still moves by a word or two
    // from run to run (where the speech falls on the recogniser's 10 ms
    // frames flips a few of pocketsphinx's words, the batch decoder's too):
    // across the conditions "me" came out between 11 and 22 % against the
    // batch decoder's 16 %. With the turns overlapping each side talks on
    // without a pause, and the user over the far end: 15 points there.
    for (const Speaker side : {Speaker::me, Speaker::them}) {
        const double allowedPoints = condition.overlapSeconds > 0 ? 15.0 : 10.0;
        QStringList reference, heard;
        for (const MeetingTurn &turn : meeting)
            if (turn.speaker == side)
                reference << turn.text;
        for (const Segment &line : scored)
            if (line.speaker == side)
                heard << line.text;
        const QString batch = batchDecode(side, side == Speaker::me ? meClean : themClean);
        const double liveWer = SpeechAudio::wordErrorRate(reference.join(u' '), heard.join(u' '));
        const double batchWer = SpeechAudio::wordErrorRate(reference.join(u' '), batch);
        RecordProperty(speakerRawValue(side).toStdString() + "_live_wer", std::to_string(liveWer));
        RecordProperty(speakerRawValue(side).toStdString() + "_batch_wer", std::to_string(batchWer));
        std::printf("%s live WER %.1f %% (batch %.1f %%)\n", qPrintable(speakerRawValue(side)), liveWer, batchWer);
        EXPECT_LE(liveWer, batchWer + allowedPoints) << speakerRawValue(side).toStdString() << " live: " << heard.join(u' ').toStdString()
                                            << "\nbatch: " << batch.toStdString();
        if (side == Speaker::me && micHoldsOnlyTheUser && QFileInfo(heardWav).size() > 44) {
            // The same comparison over what the server delivered: it moves
            // some words from run to run for both decoders alike.
            if (const std::optional<QString> delivered = batchDecodeWav(heardWav, modelDir)) {
                const double deliveredWer = SpeechAudio::wordErrorRate(reference.join(u' '), *delivered);
                RecordProperty("me_batch_delivered_wer", std::to_string(deliveredWer));
                std::printf("me batch WER on what the server delivered %.1f %%: %s\n", deliveredWer, qPrintable(*delivered));
            }
        }
    }
    EXPECT_FALSE(QFile::exists(QDir(folder).filePath(QStringLiteral("me.wav"))));
    std::printf("%s\n", all.c_str());
}

TEST_P(MeetingRecordingTest, BothSidesBecomeTheirOwnLinesInTimeOrderWithNoEcho) { recordMeeting(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Conditions, MeetingRecordingTest,
                         testing::Values(Condition{"Clean", 0.0f, 0.0}, Condition{"EchoInTheMicrophone", 0.25f, 0.0},
                                         Condition{"EchoAndOverlappingTurns", 0.25f, 1.5},
                                         Condition{"EchoWhileTheWindowIsBusy", 0.25f, 0.0, true}),
                         [](const testing::TestParamInfo<Condition> &info) { return std::string(info.param.name); });

} // namespace
