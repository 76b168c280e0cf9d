// A recording the process did not live to close: its folder is found at the
// next start and transcribed from its WAV files by the real recogniser and
// pause detector.
#include "support/FileSizeLimit.h"
#include "support/RecordingFakes.h"
#include "FliteSpeech.h"
#include "SpeechAudio.h"

#include "Platform/Speech/PocketSphinxRecognizer.h"
#include "Recording/State/ClosingRun.h"
#include "Recording/Audio/WAVWriter.h"
#include "Recording/State/SessionRecovery.h"

#include <QFile>
#include <QSignalSpy>

using namespace std::chrono_literals;

namespace {

// The path comes in as a compile-time macro. The test that needs the real model checks for
// en-us.lm.bin in this folder and skips when it is absent.
const QString modelDir = QStringLiteral(VELMORA_POCKETSPHINX_MODEL_DIR);

// Says how many samples each stretch had, and raises `stopAfter` once it has
// finished that many stretches (a quit in the middle of a recovery).
class SampleCounter final : public StreamingSpeechRecognizer
{
public:
    // Both references are kept, not copied, so the flag and the counter must outlive the
    // recogniser. A stopAfter of -1 never matches the finish count, which only goes up from 1, and
    // so means "run to the end".
    SampleCounter(std::atomic<bool> &stop, int stopAfter, qint64 &heard) : m_stop(stop), m_stopAfter(stopAfter), m_heard(heard) {}
    std::optional<SpeechRecognizerError> loadModels(const QString &) override { return std::nullopt; }
    std::optional<SpeechRecognizerError> append(std::span<const float> samples) override
    {
        // Two totals are kept: m_stretch goes back to zero at reset(), while m_heard belongs to
        // the caller and keeps adding up over the whole run.
        m_stretch += qint64(samples.size());
        m_heard += qint64(samples.size());
        return std::nullopt;
    }
    std::optional<SpeechRecognizerError> processBufferedAudio() override { return std::nullopt; }
    QString currentText() override { return {}; }
    std::variant<QString, SpeechRecognizerError> finish() override
    {
        // The equality holds at one finish only. With stopAfter 20 the flag goes up during the
        // twentieth finish, and that finish still returns its text.
        if (++m_finished == m_stopAfter)
            m_stop = true;
        // The sample count is put into the text so that comparing two transcripts also compares
        // how much audio each line was given. A stretch of 16000 samples reads "heard 16000".
        return QStringLiteral("heard %1").arg(m_stretch);
    }
    // m_finished is left alone, since stopAfter counts finishes over the recogniser's whole life
    // and not since the last reset.
    void reset() override { m_stretch = 0; }

private:
    std::atomic<bool> &m_stop;
    int m_stopAfter;
    qint64 &m_heard;
    qint64 m_stretch = 0;
    int m_finished = 0;
};

SessionRecovery::DetectorFactory loudnessDetector()
{
    // Each call builds a new detector, so no state from one recovery run carries over into the
    // next.
    return []() -> std::variant<std::shared_ptr<VoiceActivityDetector>, QString> {
        return std::make_shared<VoiceActivityDetector>(std::make_shared<LoudnessProbability>());
    };
}

class SessionRecoveryTest : public TempDirTest
{
protected:
    // Each entry of files is "name:size": "me.wav:4000" makes a file of 4000 bytes. The bytes are
    // all 'x' and form no WAV header, so tests that fill folders this way can only be about names,
    // sizes and links. With an empty list the folder is made bare, and the caller writes real
    // audio into it.
    QString folder(const QString &name, const QStringList &files)
    {
        const QString path = QDir(tempPath()).filePath(QStringLiteral("sessions/") + name);
        QDir().mkpath(path);
        for (const QString &file : files) {
            QFile out(QDir(path).filePath(file.section(u':', 0, 0)));
            EXPECT_TRUE(out.open(QIODevice::WriteOnly));
            out.write(QByteArray(file.section(u':', 1, 1).toInt(), 'x'));
        }
        return path;
    }
};

TEST_F(SessionRecoveryTest, FoldersWithAudioAndNoNoteAreFound)
{
    folder(QStringLiteral("2026-03-14T09-05-07Z"), {QStringLiteral("me.wav:4000"), QStringLiteral("them.wav:4000")});
    // The "-2" suffix still has to count as a session folder, and its start time is read from the
    // part before the suffix.
    folder(QStringLiteral("2026-03-14T09-05-07Z-2"), {QStringLiteral("them.wav:4000")});
    // There is enough audio here, but the note.json beside it means the folder is not unfinished.
    folder(QStringLiteral("2026-03-14T10-00-00Z"), {QStringLiteral("me.wav:4000"), QStringLiteral("note.json:10")});
    folder(QStringLiteral("2026-03-14T11-00-00Z"), {QStringLiteral("me.wav:44")}); // killed before the first buffer
    folder(QStringLiteral("2026-03-14T12-00-00Z"), {});
    // By its contents this folder would qualify. It is left out only because its path is passed as
    // already known.
    const QString known = folder(QStringLiteral("2026-03-14T13-00-00Z"), {QStringLiteral("me.wav:4000")});

    const QList<Session> found = SessionRecovery::unfinishedSessions(QDir(tempPath()).filePath(QStringLiteral("sessions")), {known});
    QStringList names;
    for (const Session &s : found)
        names << s.id;
    // The list comparison also fixes the order: the plain name comes before the one with the
    // suffix.
    EXPECT_EQ(names, (QStringList{QStringLiteral("2026-03-14T09-05-07Z"), QStringLiteral("2026-03-14T09-05-07Z-2")}));
    ASSERT_FALSE(found.isEmpty());
    // The folder name holds the time in UTC with dashes for colons, so 09-05-07Z must come back as
    // 09:05:07 UTC.
    EXPECT_EQ(found[0].startedAt, QDateTime(QDate(2026, 3, 14), QTime(9, 5, 7), Qt::UTC));
    EXPECT_EQ(found[1].startedAt, found[0].startedAt) << "a second session of the same second";

    // A name that is no timestamp, and one with a month 13, both give an invalid QDateTime rather
    // than a guessed one.
    EXPECT_FALSE(SessionRecovery::startOfFolder(QStringLiteral("notes")).isValid());
    EXPECT_FALSE(SessionRecovery::startOfFolder(QStringLiteral("2026-13-14T09-05-07Z")).isValid());
}

// Recovery writes into a session folder and deletes its recordings: a link
// out of the sessions folder (to a folder or a recording elsewhere) is not one.
TEST_F(SessionRecoveryTest, LinksOutOfTheSessionsFolderAreNotSessions)
{
    // The target lies beside the sessions folder and holds recordings of 4000 bytes, a size that
    // counts as sound elsewhere. Only the link can therefore be the reason for leaving it out.
    const QString elsewhere = QDir(tempPath()).filePath(QStringLiteral("elsewhere"));
    QDir().mkpath(elsewhere);
    for (const QString &name : {QStringLiteral("me.wav"), QStringLiteral("them.wav")}) {
        QFile out(QDir(elsewhere).filePath(name));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(QByteArray(4000, 'x'));
    }
    folder(QStringLiteral("2026-03-14T09-05-07Z"), {QStringLiteral("me.wav:4000")});
    const QString sessions = QDir(tempPath()).filePath(QStringLiteral("sessions"));
    // First kind of link: the session folder itself, under a name that would parse as a start
    // time.
    ASSERT_TRUE(QFile::link(elsewhere, QDir(sessions).filePath(QStringLiteral("2026-03-14T10-00-00Z"))));
    // Second kind: the folder is real, but the me.wav inside it is a link to a recording
    // elsewhere.
    const QString linkedFiles = folder(QStringLiteral("2026-03-14T11-00-00Z"), {});
    ASSERT_TRUE(QFile::link(QDir(elsewhere).filePath(QStringLiteral("me.wav")), QDir(linkedFiles).filePath(QStringLiteral("me.wav"))));

    QStringList names;
    for (const Session &s : SessionRecovery::unfinishedSessions(sessions, {}))
        names << s.id;
    EXPECT_EQ(names, QStringList{QStringLiteral("2026-03-14T09-05-07Z")});
}

// A folder with a real recording on each side: the note's lines come back
// with the times the speech has in the files, and the audio goes once the
// transcript is written and the note stored.
TEST_F(SessionRecoveryTest, FoldersOfRecordingsWithoutSoundAreRemoved)
{
    // Killed in the first moment: the headers were written, no sound yet.
    const QString killed = folder(QStringLiteral("2026-03-14T09-05-07Z"), {QStringLiteral("me.wav:44"), QStringLiteral("them.wav:44")});
    const QString bare = folder(QStringLiteral("2026-03-14T09-06-00Z"), {});
    // Kept: sound on one side, notes typed, a note's own folder, a folder
    // that is a link to one elsewhere.
    const QString sound = folder(QStringLiteral("2026-03-14T09-07-00Z"), {QStringLiteral("me.wav:44"), QStringLiteral("them.wav:4000")});
    // The audio is as empty as in the killed folder; the note.json alone must save this one.
    const QString typed = folder(QStringLiteral("2026-03-14T09-08-00Z"), {QStringLiteral("me.wav:44"), QStringLiteral("note.json:10")});
    // Its recording has no bytes at all, so only being in the list of owned folders passed below
    // keeps it.
    const QString owned = folder(QStringLiteral("2026-03-14T09-09-00Z"), {QStringLiteral("me.wav:0")});
    const QString outside = QDir(tempPath()).filePath(QStringLiteral("elsewhere"));
    ASSERT_TRUE(QDir().mkpath(outside));
    // Opening the temporary QFile for writing creates an empty me.wav, and its destructor closes
    // it. An empty file is the harder case: cleanup that followed the link would see nothing worth
    // keeping.
    QFile(QDir(outside).filePath(QStringLiteral("me.wav"))).open(QIODevice::WriteOnly);
    const QString link = QDir(tempPath()).filePath(QStringLiteral("sessions/2026-03-14T09-10-00Z"));
    ASSERT_TRUE(QFile::link(outside, link));

    // The result is the number of folders removed: the header-only one and the bare one.
    EXPECT_EQ(RecordingsCleanup::removeEmptySessions(QDir(tempPath()).filePath(QStringLiteral("sessions")), {owned}), 2);
    EXPECT_FALSE(QFileInfo::exists(killed));
    EXPECT_FALSE(QFileInfo::exists(bare));
    // isDir() follows links, so for the link this checks that both the link and the folder it
    // points to are still there.
    for (const QString &kept : {sound, typed, owned, link})
        EXPECT_TRUE(QFileInfo(kept).isDir()) << kept.toStdString();
    EXPECT_TRUE(QFileInfo::exists(QDir(outside).filePath(QStringLiteral("me.wav"))));
}

TEST_F(SessionRecoveryTest, AKilledRecordingIsTranscribedFromItsFiles)
{
    if (!FliteSpeech::available() || !QFileInfo::exists(modelDir + QStringLiteral("/en-us.lm.bin")))
        GTEST_SKIP() << "flite or the pocketsphinx en-us model is not installed";
    const auto me = FliteSpeech::speakFloat(QStringLiteral("slt"), QStringLiteral("Good morning everyone, thanks for joining the planning meeting."));
    const auto them = FliteSpeech::speakFloat(QStringLiteral("rms"), QStringLiteral("Let us review the budget for next quarter."));
    ASSERT_TRUE(me && them);
    // Me speaks after 1.5 s, them after me has finished; nothing closes the files.
    std::vector<float> meTrack = SpeechAudio::silence(1.5);
    SpeechAudio::append(meTrack, *me);
    // The far end starts one second after the user's last sample. If the user's speech lasts 3 s,
    // its track is 4.5 s long and themAt is 5.5.
    const double themAt = double(meTrack.size()) / SpeechAudio::sampleRate + 1.0;
    std::vector<float> themTrack = SpeechAudio::silence(themAt);
    SpeechAudio::append(themTrack, *them);
    // The trailing silence makes the "them" track end after its speech, so the length checked
    // below is that of the file and not of the last line.
    SpeechAudio::append(themTrack, SpeechAudio::silence(0.5));
    const QString path = folder(QStringLiteral("2026-03-14T09-05-07Z"), {});
    ASSERT_TRUE(SpeechAudio::writeWav(QDir(path).filePath(QStringLiteral("me.wav")), meTrack));
    ASSERT_TRUE(SpeechAudio::writeWav(QDir(path).filePath(QStringLiteral("them.wav")), themTrack));

    FakeClock clock;
    FakeTelemetry telemetry;
    UserDefaults defaults(QDir(tempPath()).filePath(QStringLiteral("defaults.ini")));
    // No makeDetector is set here, unlike in scriptedRecoveryDependencies, where a factory that
    // yields no detector is put in.
    RecordingState::Dependencies deps;
    deps.makeRecognizer = PocketSphinxRecognizer::factory();
    deps.speechModelFolder = [] { return modelDir; };
    deps.sessionsRoot = QDir(tempPath()).filePath(QStringLiteral("sessions"));
    deps.defaults = &defaults;
    deps.clock = &clock;
    deps.telemetry = &telemetry;
    // The state is given plain pointers to clock, telemetry and defaults. They are declared before
    // it, so they are destroyed after it.
    RecordingState state(std::move(deps));

    const QList<Session> found = SessionRecovery::unfinishedSessions(QDir(tempPath()).filePath(QStringLiteral("sessions")), {});
    ASSERT_EQ(found.size(), 1);
    std::optional<Transcript> stored;
    // The spy is attached before the recovery starts, so the signal cannot be missed.
    QSignalSpy recovered(&state, &RecordingState::sessionRecovered);
    // The callback stands for storing the note, and its result says whether that worked. It
    // captures locals by reference, so they have to live until the signal has come.
    state.recoverSessions(found, [&](const Session &s, const Transcript &t) {
        EXPECT_EQ(s.directory, path);
        stored = t;
        return true;
    });
    // The real recogniser decodes both tracks here, which is why the wait may last up to two
    // minutes.
    ASSERT_TRUE(pumpUntil([&] { return recovered.count() > 0; }, 120s));
    // The signal's second argument tells whether the meeting came back.
    EXPECT_TRUE(recovered.first().at(1).toBool());
    ASSERT_TRUE(stored);

    const double themSeconds = double(themTrack.size()) / SpeechAudio::sampleRate;
    EXPECT_NEAR(stored->durationSeconds, themSeconds, 0.01) << "the longer recording's length";
    QString meHeard, themHeard;
    for (const Segment &line : stored->segments) {
        EXPECT_GE(line.endMs - line.startMs, 1000) << line.text.toStdString();
        (line.speaker == Speaker::me ? meHeard : themHeard) += line.text.toLower() + u' ';
        if (line.speaker == Speaker::me) {
            EXPECT_GE(line.startMs, 1000) << "the silence before the speech is not part of the line";
        } else {
            // The line may begin up to 300 ms before the first sample of speech. With themAt at
            // 5.5 the earliest start allowed is 5200 ms.
            EXPECT_GE(line.startMs, qint64(themAt * 1000) - 300);
            EXPECT_LE(line.endMs, qint64(themSeconds * 1000));
        }
    }
    // One of two expected words is enough, because a real recogniser may mishear the other.
    EXPECT_TRUE(meHeard.contains(QStringLiteral("morning")) || meHeard.contains(QStringLiteral("planning"))) << meHeard.toStdString();
    EXPECT_TRUE(themHeard.contains(QStringLiteral("budget")) || themHeard.contains(QStringLiteral("quarter"))) << themHeard.toStdString();
    ASSERT_FALSE(stored->segments.isEmpty());
    EXPECT_EQ(stored->segments.front().speaker, Speaker::me) << "in start order";

    const std::optional<Transcript> onDisk = TranscriptFile::read(path);
    ASSERT_TRUE(onDisk);
    // What the callback was handed and what was written to the session folder must be the same
    // transcript.
    EXPECT_EQ(*onDisk, *stored);
    EXPECT_FALSE(QFileInfo::exists(QDir(path).filePath(QStringLiteral("me.wav"))));
    EXPECT_FALSE(QFileInfo::exists(QDir(path).filePath(QStringLiteral("them.wav"))));
}

// A recovery stopped part way (the application quit) goes on at the next
// start from where it was, not from the start, and ends with the same lines.
TEST_F(SessionRecoveryTest, AStoppedRecoveryResumesWhereItWas)
{
    // Four minutes of "me": a second of speech every ten.
    std::vector<float> track;
    // Each round adds 9 s of silence and 1 s of sound, so 24 rounds make 240 s with 24 separate
    // stretches.
    for (int i = 0; i < 24; ++i) {
        SpeechAudio::append(track, SpeechAudio::silence(9.0));
        SpeechAudio::append(track, std::vector<float>(std::size_t(SpeechAudio::sampleRate), 0.8f));
    }
    const QString whole = folder(QStringLiteral("2026-03-14T09-05-07Z"), {});
    const QString stopped = folder(QStringLiteral("2026-03-14T10-05-07Z"), {});
    for (const QString &path : {whole, stopped})
        ASSERT_TRUE(SpeechAudio::writeWav(QDir(path).filePath(QStringLiteral("me.wav")), track));
    // Each run has its own stop flag and recogniser, so whatever a second run knows of the first
    // must come from the session folder. The call returns only when the run is over, so the flag
    // outlives the recogniser that refers to it.
    auto run = [&](const QString &path, int stopAfter, qint64 &heard) {
        std::atomic<bool> stop{false};
        return SessionRecovery::transcribe(
            Session{QFileInfo(path).fileName(), path, {}},
            [&stop, stopAfter, &heard] { return std::make_unique<SampleCounter>(stop, stopAfter, heard); }, QString(),
            loudnessDetector(), stop);
    };

    qint64 heardWhole = 0;
    // The uninterrupted run gives the lines, length and sample count that the resumed one is
    // measured against.
    const auto expected = run(whole, -1, heardWhole);
    ASSERT_TRUE(std::holds_alternative<SessionRecovery::Outcome>(expected));
    const QList<Segment> lines = std::get<SessionRecovery::Outcome>(expected).transcript.segments;
    ASSERT_EQ(lines.size(), 24);

    qint64 heardBefore = 0, heardAfter = 0;
    // The flag goes up at the twentieth finish of 24, so most of the file is done and a few
    // stretches remain.
    const auto quit = run(stopped, 20, heardBefore);
    // A stopped run answers with the QString alternative, not with an Outcome holding a partial
    // transcript.
    ASSERT_TRUE(std::holds_alternative<QString>(quit));
    const auto resumed = run(stopped, -1, heardAfter);
    ASSERT_TRUE(std::holds_alternative<SessionRecovery::Outcome>(resumed));
    const Transcript &transcript = std::get<SessionRecovery::Outcome>(resumed).transcript;
    // As each text carries its sample count, equality also shows that the stretches after the
    // resume were cut to the same lengths, with nothing lost or heard twice at the join.
    EXPECT_EQ(transcript.segments, lines);
    EXPECT_DOUBLE_EQ(transcript.durationSeconds, std::get<SessionRecovery::Outcome>(expected).transcript.durationSeconds);
    // About 4 of 24 stretches are left after the stop, roughly a sixth of the audio, so half
    // leaves ample room for some overlap.
    EXPECT_LT(heardAfter, heardWhole / 2) << "it started over";

    // The run before this completed, yet the next one can read me.wav again: transcribe itself
    // leaves the recording in place.
    SessionRecovery::forgetProgress(stopped);
    qint64 heardAgain = 0;
    ASSERT_TRUE(std::holds_alternative<SessionRecovery::Outcome>(run(stopped, -1, heardAgain)));
    EXPECT_EQ(heardAgain, heardWhole) << "progress forgotten: from the start";
}

// A header that capture never writes (a rate of 1 Hz, two channels, "me" at
// another rate than speech) fails the folder at once and leaves it as it is,
// rather than being believed.
TEST_F(SessionRecoveryTest, RatesAndChannelsCaptureNeverWritesAreRefused)
{
    struct Case
    {
        const char *file;
        std::uint32_t rate;
        std::uint16_t channels;
        bool accepted;
    };
    // The user's side is accepted only at 16000 Hz mono. The far end may have another rate, such
    // as 44100, but not 1 or 4000000, and two channels are refused on either side.
    const Case cases[] = {{"me.wav", 1, 1, false},        {"me.wav", 48000, 1, false},   {"me.wav", 16000, 2, false},
                          {"them.wav", 1, 1, false},      {"them.wav", 48000, 2, false}, {"them.wav", 4000000, 1, false},
                          {"them.wav", 44100, 1, true},   {"me.wav", 16000, 1, true}};
    int n = 0;
    for (const Case &c : cases) {
        // The counter is padded to two digits and used as the seconds, from 00 to 07, so each case
        // gets a folder of its own and no progress or audio from another.
        const QString path = folder(QStringLiteral("2026-03-14T09-05-%1Z").arg(n++, 2, 10, QLatin1Char('0')), {});
        std::array<std::uint8_t, WAVWriter::headerSize> header = WAVWriter::writeHeader(0, c.rate);
        // In a WAV header the channel count is a little-endian 16-bit field at offset 22, so for
        // counts below 256 changing the low byte is enough.
        header[22] = std::uint8_t(c.channels);
        QFile out(QDir(path).filePath(QLatin1String(c.file)));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(reinterpret_cast<const char *>(header.data()), qint64(header.size()));
        out.write(QByteArray(64000, '\x10'));
        // Closing flushes QFile's buffer; without it transcribe could find a file shorter than
        // what was written.
        out.close();
        std::atomic<bool> stop{false};
        qint64 heard = 0;
        const auto result = SessionRecovery::transcribe(
            Session{QFileInfo(path).fileName(), path, {}}, [&] { return std::make_unique<SampleCounter>(stop, -1, heard); },
            QString(), loudnessDetector(), stop);
        EXPECT_EQ(std::holds_alternative<SessionRecovery::Outcome>(result), c.accepted) << c.file << " " << c.rate << " Hz";
        if (!c.accepted) {
            // A refusal has to come from the header alone, before a single sample reaches the
            // recogniser.
            EXPECT_EQ(heard, 0) << c.file << " " << c.rate << " Hz";
        }
    }
}

// A recording state for recoveries over scripted recognisers: no voice
// detector (each file is one stretch), a model folder that is never read.
RecordingState::Dependencies scriptedRecoveryDependencies(FakeClock &clock, FakeTelemetry &telemetry)
{
    // The recogniser factories are left unset, so each test must fill in makeRecognizer before it
    // builds the state.
    RecordingState::Dependencies deps;
    // Returning the QString alternative is how the factory says that there is no detector.
    deps.makeDetector = []() -> std::variant<std::shared_ptr<VoiceActivityDetector>, QString> { return QStringLiteral("none"); };
    deps.speechModelFolder = [] { return QStringLiteral("/models/speech"); };
    deps.clock = &clock;
    deps.telemetry = &telemetry;
    return deps;
}

// A recovered recording is heard by the recogniser made for recoveries
// (the thorough search), not by a live side's.
TEST_F(SessionRecoveryTest, ARecoveredRecordingIsHeardByTheRecoveryRecogniser)
{
    // The session is handed to recoverSessions directly and not found by a scan, so its folder
    // name need not be a timestamp.
    const QString path = folder(QStringLiteral("recovery-recogniser"), {});
    ASSERT_TRUE(SpeechAudio::writeWav(QDir(path).filePath(QStringLiteral("me.wav")), SpeechAudio::tone(1.0, 440, 0.3f)));
    // The two scripts say different words, so the text of the recovered line tells which factory
    // was used.
    auto live = std::make_shared<PuppetScript>();
    live->say(QStringLiteral("the live side"));
    auto recovery = std::make_shared<PuppetScript>();
    recovery->say(QStringLiteral("the recovery"));
    FakeClock clock;
    FakeTelemetry telemetry;
    RecordingState::Dependencies deps = scriptedRecoveryDependencies(clock, telemetry);
    deps.makeRecognizer = [live] { return std::make_unique<PuppetRecognizer>(live); };
    deps.makeRecoveryRecognizer = [recovery] { return std::make_unique<PuppetRecognizer>(recovery); };
    RecordingState state(std::move(deps));
    QSignalSpy recovered(&state, &RecordingState::sessionRecovered);
    QStringList heard;
    state.recoverSessions({Session{QFileInfo(path).fileName(), path, {}}}, [&](const Session &, const Transcript &t) {
        for (const Segment &line : t.segments)
            heard.append(line.text);
        return true;
    });
    ASSERT_TRUE(pumpUntil([&] { return recovered.count() > 0; }));
    // The script says "the recovery"; the capital is added on the way to the transcript.
    EXPECT_EQ(heard, QStringList{QStringLiteral("The recovery")});
}

// Without the speech model, or when the note cannot be stored, the audio stays for a later start.
TEST_F(SessionRecoveryTest, TheAudioStaysUnlessTheMeetingCameBack)
{
    struct Case
    {
        const char *what;
        bool modelLoads;
        bool noteStored;
    };
    for (const Case &c : {Case{"no speech model", false, true}, Case{"the note was refused", true, false}}) {
        // The description doubles as the folder name, with dashes for spaces: "no speech model"
        // becomes "no-speech-model".
        const QString path = folder(QString::fromLatin1(c.what).replace(u' ', u'-'), {});
        ASSERT_TRUE(SpeechAudio::writeWav(QDir(path).filePath(QStringLiteral("me.wav")), SpeechAudio::tone(1.0, 440, 0.3f)));
        auto script = std::make_shared<PuppetScript>();
        script->failLoad = !c.modelLoads;
        script->say(QStringLiteral("hello there"));
        FakeClock clock;
        FakeTelemetry telemetry;
        RecordingState::Dependencies deps = scriptedRecoveryDependencies(clock, telemetry);
        // No makeRecoveryRecognizer is set, and the recovery then uses this factory, as the line
        // expected in the second case shows.
        deps.makeRecognizer = [script] { return std::make_unique<PuppetRecognizer>(script); };
        RecordingState state(std::move(deps));
        QSignalSpy recovered(&state, &RecordingState::sessionRecovered);
        int asked = 0;
        state.recoverSessions({Session{QFileInfo(path).fileName(), path, {}}}, [&](const Session &, const Transcript &t) {
            ++asked;
            EXPECT_EQ(t.segments.size(), 1) << c.what;
            return c.noteStored;
        });
        ASSERT_TRUE(pumpUntil([&] { return recovered.count() > 0; })) << c.what;
        EXPECT_FALSE(recovered.first().at(1).toBool()) << c.what;
        // When the model does not load there is no transcript to store, so the callback must not
        // be called. When it loads, the callback is asked once and its refusal is final for this
        // run.
        EXPECT_EQ(asked, c.modelLoads ? 1 : 0) << c.what;
        EXPECT_TRUE(QFileInfo::exists(QDir(path).filePath(QStringLiteral("me.wav")))) << c.what;
    }
}

} // namespace

// The recordings are deleted once the transcript is written: a disk that
// takes no more must say so, and leave the transcript that was there.
TEST_F(SessionRecoveryTest, ATranscriptTheDiskCannotTakeIsAFailure)
{
    const QString folder = tempPath();
    // The two transcripts differ only in duration, 12 against 60 seconds, so the length read back
    // at the end tells which of them is on disk.
    const Transcript first{QStringLiteral("2026-03-14T09-05-07Z"), 12, {}};
    // write returns an error text when it fails and nothing when it succeeds, so false here means
    // written.
    ASSERT_FALSE(TranscriptFile::write(folder, first));
    bool limited = false;
    std::optional<QString> failure;
    {
        // Nothing is printed meanwhile: the test's output may be a file.
        FileSizeLimit limit(16);
        // The result is copied out and asserted only after the block, once the limit is gone,
        // since a failing assertion prints.
        limited = limit.ok();
        failure = TranscriptFile::write(folder, Transcript{first.sessionID, 60, {}});
    }
    ASSERT_TRUE(limited);
    EXPECT_TRUE(failure);
    const std::optional<Transcript> onDisk = TranscriptFile::read(folder);
    ASSERT_TRUE(onDisk);
    // Still 12 and not 60: the failed write must neither replace nor truncate the earlier
    // transcript.
    EXPECT_EQ(onDisk->durationSeconds, 12);
}
