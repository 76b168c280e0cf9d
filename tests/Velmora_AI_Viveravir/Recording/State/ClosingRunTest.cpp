/*
 * Drives the closing of a recording, from the lines held at the stop to the settled transcript,
 * its file and the fate of the two recordings. The tests of settling call a plain function on
 * hand-made lines. The others build a closer over two scripted sides, pass it a run, and pump
 * events until the finished hook has filled the shared result, then look at the session folder,
 * the telemetry and the sides. A closing passed in while a tick is in flight waits for a second
 * call to begin it.
 */
#include "support/RecordingFakes.h"

#include "Recording/State/ClosingRun.h"
#include "Recording/State/SideTranscriber.h"
#include "Recording/Transcription/TranscriptionEngine.h"

#include <QJsonDocument>
#include <QSignalSpy>

namespace {

// Speakers and times are dropped here, so a comparison of these lists checks wording and order
// only.
QStringList texts(const QList<Segment> &lines)
{
    QStringList out;
    for (const Segment &s : lines)
        out << s.text;
    return out;
}

// Both sides on scripted recognisers, a session folder with both recordings.
class ClosingRunTest : public TempDirTest
{
protected:
    void SetUp() override
    {
        TempDirTest::SetUp();
        defaults = std::make_unique<UserDefaults>(tempFile(QStringLiteral("defaults.ini")));
        me = std::make_unique<SideTranscriber>(Speaker::me, [s = meScript] { return std::make_unique<PuppetRecognizer>(s); });
        them = std::make_unique<SideTranscriber>(Speaker::them, [s = themScript] { return std::make_unique<PuppetRecognizer>(s); });
        // The result is taken here so that each test starts with both sides loaded; no value means
        // no error.
        ASSERT_EQ(me->load(QStringLiteral("/m")).result(), std::nullopt);
        ASSERT_EQ(them->load(QStringLiteral("/m")).result(), std::nullopt);
        const auto made = Session::create(QDateTime(QDate(2026, 3, 14), QTime(9, 0), Qt::UTC), tempFile(QStringLiteral("sessions")));
        ASSERT_TRUE(made.ok());
        session = made.value();
        // The content of the recordings is plain zero bytes, since the tests ask only whether the
        // files still exist.
        writeFile(QStringLiteral("sessions/%1/me.wav").arg(session.id), QByteArray(44, '\0'));
        writeFile(QStringLiteral("sessions/%1/them.wav").arg(session.id), QByteArray(44, '\0'));
    }

    // The hooks write into the fixture and the closer refers to its sides, defaults and telemetry,
    // so a closer must not outlive the fixture. The live answer is fixed for the closer's whole
    // life, whichever run it is asked about.
    std::unique_ptr<SessionCloser> closer(bool live, bool releaseModels = false)
    {
        SessionCloser::Hooks hooks;
        hooks.isLive = [live](const ClosingRun &) { return live; };
        hooks.writingFile = [this](const ClosingRun &) { ++writing; };
        // This is the signal the tests wait for. A second closing in the same test must clear the
        // result first, or the wait would end at once on the old one.
        hooks.finished = [this](const ClosingRun &, const ClosingTranscript &t) { result = t; };
        hooks.currentLines = [this] {
            ++linesAsked;
            return liveLines;
        };
        return std::make_unique<SessionCloser>(*me, *them, hooks, defaults.get(), releaseModels, telemetry);
    }

    // The session is copied into the run, so a test can clear the run's session and still look in
    // the fixture's folder.
    ClosingRun run(QList<Segment> lines) const
    {
        ClosingRun r;
        r.session = session;
        r.stopMs = 9000;
        r.lines = std::move(lines);
        return r;
    }

    QString file(const QString &name) const { return QDir(session.directory).filePath(name); }

    // Each script is shared with the recogniser made from it, so a test can change what is said
    // after the side has loaded.
    std::shared_ptr<PuppetScript> meScript = std::make_shared<PuppetScript>();
    std::shared_ptr<PuppetScript> themScript = std::make_shared<PuppetScript>();
    std::unique_ptr<UserDefaults> defaults;
    std::unique_ptr<SideTranscriber> me;
    std::unique_ptr<SideTranscriber> them;
    FakeTelemetry telemetry;
    Session session;
    int writing = 0;
    int linesAsked = 0;
    QList<Segment> liveLines;
    std::optional<ClosingTranscript> result;
};

TEST_F(ClosingRunTest, SettlingSortsDropsEchoesAndLabelsTheSpeakers)
{
    // The lines go in out of order. The user's line at 1100 to 4100 repeats the far end's at 1000
    // to 4000 but for case and the full stop, so it is dropped as an echo. The two left are sorted
    // by start, 1000 before 5000, and the furthest end, 6000 ms, gives 6.0 seconds.
    const ClosingTranscript t = ClosingTranscript::settle({
        {Speaker::me, QStringLiteral("Sounds good to me."), 5000, 6000},
        {Speaker::them, QStringLiteral("We will release the new build on Friday."), 1000, 4000},
        {Speaker::me, QStringLiteral("we will release the new build on friday"), 1100, 4100},
    });
    EXPECT_EQ(texts(t.lines), (QStringList{QStringLiteral("We will release the new build on Friday."), QStringLiteral("Sounds good to me.")}));
    EXPECT_EQ(t.echoesRemoved, 1);
    EXPECT_DOUBLE_EQ(t.durationSeconds, 6.0);
    EXPECT_EQ(t.text, QStringLiteral("Them: We will release the new build on Friday.\n\nMe: Sounds good to me."));
    EXPECT_DOUBLE_EQ(ClosingTranscript::settle({}).durationSeconds, 0.0);
}

// The file's duration is the recording's length: what the stop captured,
// silence after the last line included; never shorter than the lines.
TEST_F(ClosingRunTest, TheDurationIsTheCapturedLength)
{
    // The line that starts last is not the one that ends last: the far end's starts at 140000 and
    // ends at 150600, while the user's starts at 120000 and ends at 152000. With no captured
    // length the duration must therefore be 152.0, not 150.6.
    const QList<Segment> lines = {
        {Speaker::them, QStringLiteral("Late reply."), 140000, 150600},
        {Speaker::me, QStringLiteral("A long answer."), 120000, 152000},
    };
    struct Case
    {
        const char *what;
        QList<Segment> lines;
        double captured;
        double duration;
    };
    const Case cases[] = {
        {"quiet minutes after the last line", lines, 194.0, 194.0},
        {"nothing counted: the furthest end", lines, 0.0, 152.0},
        {"a silent recording", {}, 12.5, 12.5},
        {"nothing at all", {}, 0.0, 0.0},
    };
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(ClosingTranscript::settle(c.lines, c.captured).durationSeconds, c.duration) << c.what;
}

TEST_F(ClosingRunTest, TheLastWordsJoinTheTranscriptFileAndTheRecordingsGo)
{
    auto c = closer(/*live=*/true, /*releaseModels=*/true);
    QSignalSpy meLines(me.get(), &SideTranscriber::linesCommitted);
    // The live side has seen only part of the sentence; the last word is in the script alone, so
    // it can reach the transcript only if the closing asks the recogniser again.
    them->ingest(QStringLiteral("Great, see you"), 8000);
    themScript->say(QStringLiteral("Great, see you then"));
    // Held while a live tick runs; its lines are taken when the closing begins.
    c->close(run({}), /*tickInFlight=*/true);
    EXPECT_EQ(linesAsked, 0);
    // Set after the close call on purpose: a closing that took its lines when it was handed over,
    // and not when it began, would lack this one.
    liveLines = {{Speaker::me, QStringLiteral("Earlier line."), 100, 900}};
    c->beginHeld();
    EXPECT_EQ(linesAsked, 1);
    c->beginHeld(); // nothing held any more
    EXPECT_EQ(linesAsked, 1);
    ASSERT_TRUE(pumpUntil([&] { return result.has_value(); }));

    EXPECT_EQ(texts(result->lines), (QStringList{QStringLiteral("Earlier line."), QStringLiteral("Great, see you then")}));
    EXPECT_EQ(result->lines.last().speaker, Speaker::them);
    EXPECT_EQ(writing, 1);
    EXPECT_FALSE(them->speaking()); // the live side shows the flush
    EXPECT_EQ(meLines.count(), 0);  // nothing left on "me"

    const auto stored = Transcript::fromJson(QJsonDocument::fromJson(readFile(file(QStringLiteral("transcript.json")))).object());
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->sessionID, session.id);
    EXPECT_EQ(stored->segments, result->lines);
    EXPECT_DOUBLE_EQ(stored->durationSeconds, double(result->lines.last().endMs) / 1000.0);
    EXPECT_FALSE(QFile::exists(file(QStringLiteral("me.wav"))));
    EXPECT_FALSE(QFile::exists(file(QStringLiteral("them.wav"))));
    EXPECT_TRUE(telemetry.logged(QStringLiteral("deleted audio them.wav (keep-audio off)")));
    EXPECT_TRUE(telemetry.logged(QStringLiteral("transcription models released after transcript completion")));
    EXPECT_EQ(me->engine().loadedFolder().result(), QString());
}

TEST_F(ClosingRunTest, TheRecordingsStayWhenKeptOrWhenTheTranscriptCouldNotBeWritten)
{
    {
        // The transcript is written in this half, so the setting alone is what keeps the
        // recordings.
        defaults->setBool(QStringLiteral("debug.keepAudio.v1"), true);
        auto c = closer(true);
        c->close(run({}), false);
        ASSERT_TRUE(pumpUntil([&] { return result.has_value(); }));
        EXPECT_TRUE(QFile::exists(file(QStringLiteral("transcript.json"))));
        EXPECT_TRUE(QFile::exists(file(QStringLiteral("me.wav"))));
        EXPECT_TRUE(QFile::exists(file(QStringLiteral("them.wav"))));
    }
    // With the setting off again, only the failed write can be the reason the recordings stay.
    defaults->setBool(QStringLiteral("debug.keepAudio.v1"), false);
    // The first closing left a file at this path, and a folder cannot be made while it is there.
    ASSERT_TRUE(QFile::remove(file(QStringLiteral("transcript.json"))));
    ASSERT_TRUE(QDir().mkpath(file(QStringLiteral("transcript.json")))); // a folder in the file's place
    result.reset();
    auto c = closer(true);
    c->close(run({{Speaker::me, QStringLiteral("Keep this."), 0, 800}}), false);
    ASSERT_TRUE(pumpUntil([&] { return result.has_value(); }));
    ASSERT_EQ(telemetry.systemLines.size(), 1);
    EXPECT_TRUE(telemetry.systemLines[0].startsWith(QStringLiteral("[RecordingState] failed to write transcript.json: ")));
    EXPECT_TRUE(QFile::exists(file(QStringLiteral("me.wav"))));
    EXPECT_TRUE(QFile::exists(file(QStringLiteral("them.wav"))));
    EXPECT_TRUE(telemetry.logged(QStringLiteral("kept me.wav and them.wav: transcript.json was not written")));
    // The failed write does not cost the caller the transcript: the finished hook still gets the
    // line.
    EXPECT_EQ(result->lines.size(), 1);
}

TEST_F(ClosingRunTest, ASessionNoLongerLiveLeavesTheSidesAloneAndWithoutAFolderNothingIsWritten)
{
    auto c = closer(/*live=*/false);
    // The side's partial text is shorter than what its recogniser will say, so a closing that
    // touched the side would show in the partial text or as a committed line.
    me->ingest(QStringLiteral("Half a"), 500);
    meScript->say(QStringLiteral("Half a thought"));
    QSignalSpy committed(me.get(), &SideTranscriber::linesCommitted);
    ClosingRun r = run({});
    // Without a session the run has no folder to write to, so the writing hook is not called and
    // the recordings stay, though this test never turns the keep setting on.
    r.session.reset();
    c->close(r, false);
    ASSERT_TRUE(pumpUntil([&] { return result.has_value(); }));
    EXPECT_EQ(texts(result->lines), QStringList{QStringLiteral("Half a thought")});
    EXPECT_EQ(committed.count(), 0);
    EXPECT_EQ(me->partial(), QStringLiteral("Half a")); // the next session's side is not touched
    EXPECT_EQ(writing, 0);
    EXPECT_FALSE(QFile::exists(file(QStringLiteral("transcript.json"))));
    EXPECT_TRUE(QFile::exists(file(QStringLiteral("me.wav"))));
}

} // namespace
