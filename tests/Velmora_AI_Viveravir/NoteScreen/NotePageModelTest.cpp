/*
 * Drives NotePageModel against a NotesStore kept in a temporary folder, a fake recording session,
 * a hand-moved timer clock and callbacks that record copies, opened links and tracked events. A
 * test puts values into the session or the store, lets the page know through touch(), setStatus(),
 * refresh() or the store's own signal, and then checks what the page publishes, saves, sends or
 * shows as a toast. Pages come in two kinds: the live one follows the session, a ready one follows
 * a saved note and keeps the host's copy to fall back on. Pages in a test share one session, store
 * and toast, so a change made for one can reach another.
 */
#include "Mocks/FakeNoteSession.h"

#include "Design/AnimationStep.h"
#include "Design/DesignTimer.h"
#include "Foundation/AppLog.h"
#include "Foundation/UserDefaults.h"
#include "NoteData/NotesStore.h"
#include "NoteData/ParticipantsIndex.h"
#include "NoteData/ParticipantsStore.h"
#include "NoteData/UserNameStore.h"
#include "NoteScreen/NotePageModel.h"
#include "support/TempDir.h"

#include <QAbstractItemModelTester>
#include <QFile>
#include <QSignalSpy>
#include <QUrlQuery>
#include <gtest/gtest.h>

using Status = RecordingState::Status;
using Kind = RecordingSummarizationPhase::Kind;
using Phase = NotePageModel::Phase;
using Tab = NotePageModel::NoteTab;

namespace {

// Times are in milliseconds from the start of the recording: 4'005'000 is 4005 seconds and shows
// as 66:45 further down.
Segment seg(Speaker speaker, const QString &text, qint64 start, qint64 end) { return {speaker, text, start, end}; }

// A file that can't be opened gives the same empty array as an empty file, so comparing two reads
// doesn't tell these apart.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The length of 12 min differs from the 31 min of storeNote() and from the lengths the session
// captures, so a label tells which source it came from. The body has one heading with one point,
// which is enough to compare the markdown unchanged.
NoteSummary summaryTitled(const QString &title)
{
    NoteSummary s;
    s.title = title;
    s.durationLabel = QStringLiteral("12 min");
    s.markdownBody = QStringLiteral("## Decisions\n- Ship it");
    return s;
}

} // namespace

// The members are declared in the order they depend on each other. C++ destroys them in reverse,
// so the page goes before the session, toast, store and defaults it was given pointers or
// references to. A test that adds such an object to the fixture has to declare it above page.
class NotePageModelTest : public TempDirTest
{
protected:
    // One call of the page's track callback, kept with its properties so that a test can check
    // both the name and what was sent along.
    struct Event
    {
        QString name;
        QVariantMap properties;
    };

    // The order matters: the store takes a reference to the defaults, the toast takes the timers,
    // and makePage() hands the raw pointers of the store and the toast to the page. Making the
    // page earlier would give it null pointers.
    void SetUp() override
    {
        TempDirTest::SetUp();
        defaults = std::make_unique<UserDefaults>(tempFile(QStringLiteral("defaults.ini")));
        notes = std::make_unique<NotesStore>(NotesStore::Locations{tempPath(), tempFile(QStringLiteral("Trash"))}, *defaults,
                                             [this] { return now; });
        toast = std::make_unique<ToastState>(timers);
        page = makePage(NotePageModel::Mode::live);
    }

    // The callbacks capture the fixture and write into its members, so a page made here must not
    // outlive the test. Each call makes a new page on the same session, store and toast, which
    // means the live page from SetUp() stays connected while a test works with a ready page.
    std::unique_ptr<NotePageModel> makePage(NotePageModel::Mode mode)
    {
        auto p = std::make_unique<NotePageModel>();
        NotePageServices s;
        // Counting the copies lets a test tell a copied empty text from no copy at all, which the
        // clipboard string can't show by itself.
        s.copyText = [this](const QString &text) { clipboard = text; ++copies; };
        // The address is recorded before the answer is given, so opened holds the attempts,
        // including those that openSucceeds makes fail.
        s.openUrl = [this](const QUrl &url) {
            opened.push_back(url);
            return openSucceeds;
        };
        s.track = [this](const QString &name, const QVariantMap &props) { events.push_back({name, props}); };
        // Read at the time of the call, so a test that moves now changes what the page sees
        // without making a new page.
        s.now = [this] { return now; };
        p->setServices(std::move(s));
        // A fixed locale and time zone keep labels such as "Mon, Mar 9 · 2:05 PM" the same on a
        // machine with other settings.
        p->setDateContext({QLocale(QLocale::English, QLocale::UnitedStates), QTimeZone::utc()});
        p->setMode(mode);
        p->setNotesStore(notes.get());
        p->setToast(toast.get());
        p->setSession(&session);
        return p;
    }

    // Returns the copy made before later changes in the store; tests use that difference to see
    // whether a page reads the store or the host's copy. The note goes in at the top, so
    // notes->notes().first() is the newest one stored. No transcript and an empty transcript are
    // different inputs here: leaving the argument out gives the former, an empty list the latter.
    Sample::Note storeNote(const QString &title, std::optional<QList<Segment>> transcript = std::nullopt)
    {
        Sample::Note n;
        n.id = QUuid::createUuid();
        n.title = title;
        n.savedAt = QDateTime(QDate(2026, 3, 9), QTime(14, 5), Qt::UTC);
        n.time = NotesStore::timeLabel(n.savedAt, now);
        n.duration = QStringLiteral("31 min");
        n.transcript = transcript;
        notes->insertNoteAtTop(n);
        // No folder: the database has it, the note.json half reports the missing folder.
        (void)notes->persist(n, NotesStore::allContent);
        return n;
    }

    // The page gets its own copy of the note. It shows the store's version while the store has
    // that id and this copy once it doesn't.
    std::unique_ptr<NotePageModel> readyPage(const Sample::Note &note)
    {
        auto p = makePage(NotePageModel::Mode::ready);
        p->setModeNote(note);
        return p;
    }

    // Returns copies in the order they were sent, so back() is the newest. The result is empty if
    // no event has that name; check the size before taking an element where that can happen.
    std::vector<Event> eventsNamed(const QString &name) const
    {
        std::vector<Event> out;
        for (const auto &e : events)
            if (e.name == name)
                out.push_back(e);
        return out;
    }

    // Tuesday, one day and about an hour after the savedAt of storeNote(). The date labels and the
    // start time in the snapshot test are worked out from this value.
    QDateTime now = QDateTime(QDate(2026, 3, 10), QTime(15, 7), Qt::UTC);
    ManualClock timers;
    std::unique_ptr<UserDefaults> defaults;
    std::unique_ptr<NotesStore> notes;
    std::unique_ptr<ToastState> toast;
    FakeNoteSession session;
    std::unique_ptr<NotePageModel> page;
    std::vector<Event> events;
    std::vector<QUrl> opened;
    // The answer openUrl gives the page; set to false, it stands for a browser that didn't start.
    bool openSucceeds = true;
    QString clipboard;
    int copies = 0;
};

// Live phase over recording status × summary phase × summary.
TEST_F(NotePageModelTest, LivePhaseFollowsStatusSummaryPhaseAndSummary)
{
    struct Case
    {
        Status status;
        Kind phase;
        bool hasSummary;
        Phase expected;
    };
    // While summarizing, a summary or a skipped one makes the page ready, and otherwise it is
    // processing, a failed summary included. In the other statuses the summary is ignored:
    // recording with a summary that is done still shows the recording, as it would when an earlier
    // result is left in the session.
    const Case cases[] = {
        {Status::idle, Kind::idle, false, Phase::recording},
        {Status::scheduled, Kind::idle, false, Phase::scheduled},
        {Status::scheduled, Kind::skipped, true, Phase::scheduled},
        {Status::preparing, Kind::idle, false, Phase::recording},
        {Status::recording, Kind::done, true, Phase::recording},
        {Status::paused, Kind::idle, false, Phase::recording},
        {Status::summarizing, Kind::skipped, false, Phase::ready},
        {Status::summarizing, Kind::skipped, true, Phase::ready},
        {Status::summarizing, Kind::failed, false, Phase::processing},
        {Status::summarizing, Kind::loadingModel, false, Phase::processing},
        {Status::summarizing, Kind::generating, true, Phase::ready},
        {Status::summarizing, Kind::done, true, Phase::ready},
        {Status::summarizing, Kind::idle, false, Phase::processing},
    };
    for (const Case &c : cases) {
        // Plain field writes send no signal. That is enough here because computePhase() reads the
        // session at the time of the call.
        session.statusValue = c.status;
        session.phaseValue = c.phase;
        // Wrapping the summary in std::optional gives both branches a common type; a bare
        // NoteSummary and std::nullopt have none.
        session.summary = c.hasSummary ? std::optional(summaryTitled(QStringLiteral("Roadmap"))) : std::nullopt;
        const auto p = page->computePhase();
        EXPECT_EQ(NotePageModel::phaseOf(p.kind), c.expected) << int(c.status) << "/" << int(c.phase) << "/" << c.hasSummary;
        // The snapshot is looked into for the ready phase alone, so the processing and recording
        // rows of the table don't reach through a snapshot they may not have.
        if (NotePageModel::phaseOf(p.kind) == Phase::ready) {
            EXPECT_TRUE(p.snapshot->isLive);
        }
    }
}

TEST_F(NotePageModelTest, LiveSnapshotsCarryTheSessionsValues)
{
    session.statusValue = Status::summarizing;
    session.title = QStringLiteral("Standup");
    session.notes = QStringLiteral("my notes");
    session.directory = QStringLiteral("/tmp/s1");
    session.segments = {seg(Speaker::them, QStringLiteral("Hello"), 0, 900)};

    // Summarizing with a skipped summary is ready without a summary, so there is a snapshot and
    // its values have to come from the session.
    session.phaseValue = Kind::skipped;
    // No summary to carry a length: the chip shows what the stop captured.
    for (const auto &[captured, label] : {std::pair{194.0, "3 min"}, std::pair{42.4, "42 sec"}, std::pair{0.0, "—"}}) {
        // Seconds: 194 is a little over 3 minutes and shows as "3 min", 42.4 stays below a minute
        // and shows as "42 sec", and 0 shows as a dash instead of a length.
        session.captured = captured;
        // Copied out of the phase, because computePhase() returns a temporary that is gone after
        // this statement; a reference into it would dangle.
        const auto shown = *page->computePhase().snapshot;
        EXPECT_EQ(shown.durationLabel, QString::fromUtf8(label)) << captured;
        EXPECT_EQ(shown.summary.durationLabel, QString::fromUtf8(label)) << captured;
    }
    auto skipped = *page->computePhase().snapshot;
    EXPECT_EQ(skipped.title, QStringLiteral("Standup"));
    EXPECT_TRUE(skipped.summary.sections.isEmpty());
    EXPECT_TRUE(skipped.summaryMarkdown.isEmpty());
    EXPECT_EQ(skipped.userNotes, QStringLiteral("my notes"));
    // Dated as the saved note is, by the recording's start, not the clock
    // at the moment the page is looked at.
    EXPECT_EQ(skipped.dateLabel, QStringLiteral("Tue, Mar 10 · 3:07 PM"));
    // 25 minutes before the fixture's 3:07 PM is 2:42 PM, so the new label can't come from the
    // current time.
    session.startedAt = now.addSecs(-25 * 60);
    EXPECT_EQ(page->computePhase().snapshot->dateLabel, QStringLiteral("Tue, Mar 10 · 2:42 PM"));
    session.phaseValue = Kind::generating;
    // Needed after the direct writes above: dateLabel() is a published value, brought up to date
    // by refresh(), while computePhase() works the phase out anew.
    page->refresh();
    EXPECT_EQ(page->dateLabel(), QStringLiteral("Tue, Mar 10 · 2:42 PM"));
    session.phaseValue = Kind::skipped;
    // skipped is the copy taken before the session was changed, so it still has the values of that
    // moment.
    EXPECT_EQ(skipped.sessionDirectory, QStringLiteral("/tmp/s1"));
    EXPECT_EQ(skipped.transcriptEntries.size(), 1);
    EXPECT_FALSE(skipped.starred);

    // The page's own draft wins over the recording's.
    page->setTitleDraft(QStringLiteral("  Weekly sync "));
    // Generating counts as ready here because a summary is already present, as the table of the
    // phase test shows.
    session.phaseValue = Kind::generating;
    session.summary = summaryTitled(QStringLiteral("From the model"));
    auto withSummary = *page->computePhase().snapshot;
    // The draft is trimmed and wins over the title that came with the summary.
    EXPECT_EQ(withSummary.title, QStringLiteral("Weekly sync"));
    // session.captured is still 0 from the end of the loop above, which by itself would show a
    // dash. The summary's own length takes precedence.
    EXPECT_EQ(withSummary.durationLabel, QStringLiteral("12 min"));
    EXPECT_EQ(withSummary.summaryMarkdown, QStringLiteral("## Decisions\n- Ship it"));
}

TEST_F(NotePageModelTest, SavedNotePhaseAndSnapshot)
{
    // One line of transcript is what later makes transcribeDone true; the note called "Empty"
    // differs from this one in that respect.
    auto note = storeNote(QStringLiteral("Planning"), QList<Segment>{seg(Speaker::me, QStringLiteral("Hi"), 1000, 2000)});
    auto ready = readyPage(note);

    // No summary is running for this note, so the phase doesn't depend on the session's status,
    // and the labels come from the stored note: 14:05 UTC shows as 2:05 PM.
    auto p = ready->computePhase();
    ASSERT_EQ(NotePageModel::phaseOf(p.kind), Phase::ready);
    EXPECT_EQ(p.snapshot->title, QStringLiteral("Planning"));
    EXPECT_EQ(p.snapshot->dateLabel, QStringLiteral("Mon, Mar 9 · 2:05 PM"));
    EXPECT_EQ(p.snapshot->durationLabel, QStringLiteral("31 min"));
    EXPECT_FALSE(p.snapshot->isLive);

    // Another note being summarised again: still ready.
    session.summarizingNote = QUuid::createUuid();
    EXPECT_EQ(NotePageModel::phaseOf(ready->computePhase().kind), Phase::ready);

    // This note: detached processing, done once it has lines.
    session.summarizingNote = note.id;
    // The phase has to be taken again, since p is a value and doesn't follow the session.
    p = ready->computePhase();
    ASSERT_EQ(NotePageModel::phaseOf(p.kind), Phase::processingDetached);
    EXPECT_EQ(p.detached->title, QStringLiteral("Planning"));
    EXPECT_TRUE(p.detached->transcribeDone);

    // An empty list: the note has a transcript, but without lines, so its transcription doesn't
    // count as done.
    auto empty = storeNote(QStringLiteral("Empty"), QList<Segment>{});
    auto emptyPage = readyPage(empty);
    session.summarizingNote = empty.id;
    EXPECT_FALSE(emptyPage->computePhase().detached->transcribeDone);
}

TEST_F(NotePageModelTest, SavedNoteFollowsTheStoreAndSurvivesRemoval)
{
    auto note = storeNote(QStringLiteral("Before"));
    auto ready = readyPage(note);
    (void)notes->renameNote(note.id, QStringLiteral("After"));
    EXPECT_EQ(ready->title(), QStringLiteral("After")); // refreshed on the store's change signal

    // A note gone from the store still shows from the host's copy.
    ASSERT_TRUE(notes->deleteNote(note.id).ok());
    // The title is the one from before the rename. Renaming changes the store's note and leaves
    // the copy handed to the page as it was.
    EXPECT_EQ(ready->computePhase().snapshot->title, QStringLiteral("Before"));
}

TEST_F(NotePageModelTest, TitleResolution)
{
    struct Case
    {
        QString draft;
        QString expected;
    };
    // The draft is trimmed first and then compared with "Untitled meeting", with case counting: "
    // Untitled meeting  " falls back to the stored title, while "untitled meeting" is taken as
    // typed. The fallback is returned as it was given, so " Stored " keeps its spaces; trimming it
    // as well would break three of these rows.
    const Case cases[] = {
        {QStringLiteral(""), QStringLiteral(" Stored ")},
        {QStringLiteral("  Untitled meeting  "), QStringLiteral(" Stored ")},
        {QStringLiteral("untitled meeting"), QStringLiteral("untitled meeting")},
        {QStringLiteral("  Weekly sync \n"), QStringLiteral("Weekly sync")},
        {QStringLiteral("   "), QStringLiteral(" Stored ")},
    };
    for (const auto &c : cases) {
        page->setTitleDraft(c.draft);
        EXPECT_EQ(page->resolvedTitle(QStringLiteral(" Stored ")), c.expected) << c.draft.toStdString();
    }
}

TEST_F(NotePageModelTest, StarredOverrideWinsOverTheStore)
{
    auto note = storeNote(QStringLiteral("Starred"));
    // The star is set after note was copied, so the true below comes from the store and not from
    // the copy the page was given.
    notes->toggleStar(note.id);
    auto ready = readyPage(note);
    EXPECT_TRUE(ready->starred());
    // Toggling starts from the value shown, which is on, and so turns it off. A toggle that
    // started from the host's unstarred copy would turn it on again.
    ready->toggleStar();
    EXPECT_FALSE(ready->starred());
    EXPECT_EQ(ready->starredOverride(), false);
}

TEST_F(NotePageModelTest, TranscriptRowsAndTheirMemo)
{
    // The key is built from the number of lines and the times at the two ends, so an empty
    // transcript has zero in all three places.
    EXPECT_EQ(TranscriptEntriesMemo::key({}), QStringLiteral("0-0-0"));
    EXPECT_TRUE(page->transcriptEntries({}).isEmpty());

    const QList<Segment> a{seg(Speaker::me, QStringLiteral("one"), 4'005'000, 4'006'000), seg(Speaker::them, QStringLiteral("two"), 4'010'000, 4'020'000)};
    // Has other words, and another speaker in the second line, but the same count, first start and
    // last end as a. The memo can't tell the two apart.
    const QList<Segment> b{seg(Speaker::me, QStringLiteral("other"), 4'005'000, 4'006'000), seg(Speaker::me, QStringLiteral("text"), 4'010'000, 4'020'000)};
    const auto rows = page->transcriptEntries(a);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].time, QStringLiteral("66:45")); // minutes are not folded into hours
    EXPECT_TRUE(rows[0].isMe);
    // Ids are positions counted from 0, which lets the rows of unfinished lines carry on the
    // numbering in the live list.
    EXPECT_EQ(rows[1].id, 1);
    // Same count and boundary times: the memo's rows.
    EXPECT_EQ(page->transcriptEntries(b), rows);
}

TEST_F(NotePageModelTest, LiveRowsAppendThePartialsThemFirst)
{
    session.segments = {seg(Speaker::me, QStringLiteral("done"), 0, 1000)};
    // Seconds, unlike the milliseconds of a segment. The unfinished rows have no start of their
    // own and take this as their time: 65 shows as "01:05".
    session.elapsed = 65;
    session.partialMe = QStringLiteral(" mine ");
    session.partialThem = QStringLiteral("theirs");
    auto rows = page->liveTranscriptEntries();
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[1].text, QStringLiteral("theirs"));
    EXPECT_FALSE(rows[1].isMe);
    EXPECT_EQ(rows[1].time, QStringLiteral("01:05"));
    EXPECT_EQ(rows[2].text, QStringLiteral("mine"));
    // The finished line has id 0, the other side's words 1 and the user's own 2, so ids stay
    // distinct across both kinds of row.
    EXPECT_EQ(rows[2].id, 2);

    // A partial of blanks gives no row, which leaves the finished line and the user's own words.
    session.partialThem = QStringLiteral(" \n ");
    EXPECT_EQ(page->liveTranscriptEntries().size(), 2);
}

TEST_F(NotePageModelTest, ElapsedLabels)
{
    // Under an hour the minutes have two digits; from 3600 on an hour is put in front without a
    // leading zero, so 3725 = 3600 + 2 * 60 + 5 gives "1:02:05". Transcript times go another way
    // and let the minutes run past 59.
    const std::pair<int, const char *> cases[] = {{0, "00:00"},       {59, "00:59"},      {3599, "59:59"},
                                                  {3600, "1:00:00"}, {3725, "1:02:05"}, {36000, "10:00:00"}};
    for (const auto &[s, label] : cases)
        EXPECT_EQ(NotePageModel::elapsedLabelFor(s), QString::fromUtf8(label)) << s;
}

TEST_F(NotePageModelTest, PublishedValuesSignalOnlyOnChangeAndRowsAreRowLevel)
{
    // The tester listens to the model's signals and aborts the test when rows and signals
    // disagree, for instance when a row is added without being announced.
    QAbstractItemModelTester tester(page->transcriptRows(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    session.statusValue = Status::recording;
    // Brings the page to the recording status before the spies are attached, so that this change
    // isn't counted by them.
    session.touch();
    QSignalSpy phase(page.get(), &NotePageModel::phaseChanged);
    QSignalSpy elapsed(page.get(), &NotePageModel::elapsedLabelChanged);
    QSignalSpy inserted(page->transcriptRows(), &QAbstractItemModel::rowsInserted);
    QSignalSpy changed(page->transcriptRows(), &QAbstractItemModel::dataChanged);

    session.elapsed = 5;
    page->refresh();
    // The second refresh finds the same value and must stay silent, or each refresh would redraw
    // bindings that have nothing new to show.
    page->refresh();
    EXPECT_EQ(elapsed.count(), 1);
    EXPECT_EQ(page->elapsedLabel(), QStringLiteral("00:05"));
    EXPECT_EQ(phase.count(), 0);

    // The words of an unfinished utterance grow in the speaking bubble, row
    // by row; the transcript rows change only when a line is finished.
    QAbstractItemModelTester speakingTester(page->speaking(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    QSignalSpy speakingInserted(page->speaking(), &QAbstractItemModel::rowsInserted);
    QSignalSpy speakingChanged(page->speaking(), &QAbstractItemModel::dataChanged);
    session.meTalking = true;
    session.partialMe = QStringLiteral("hel");
    session.touch();
    session.partialMe = QStringLiteral("hello");
    session.touch();
    // "hel" adds the row and "hello" changes it in place. A model reset or a removed and re-added
    // row would give other counts and lose the row's state in the view.
    EXPECT_EQ(speakingInserted.count(), 1);
    EXPECT_EQ(speakingChanged.count(), 1);
    EXPECT_EQ(page->transcriptRows()->count(), 0);

    session.segments = {seg(Speaker::me, QStringLiteral("hello there"), 0, 1200)};
    // Cleared before the same touch() that brings the finished line, so the page doesn't see the
    // words both as finished and as still being spoken.
    session.partialMe.clear();
    session.touch();
    session.segments.append(seg(Speaker::them, QStringLiteral("hi"), 1500, 2000));
    session.touch();
    // Two updates, one row added by each. No dataChanged means that the first row isn't written
    // again when the second arrives.
    EXPECT_EQ(inserted.count(), 2);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(page->transcriptRows()->count(), 2);
}

// On the page's running step, the session's new words and clock reach the
// page at the step's next beat, in the frame it draws anyway: the words of
// several updates in one change; a change held when the step stops shows then.
TEST_F(NotePageModelTest, OnThePageStepTheSessionsChangesShowAtTheNextBeat)
{
    session.statusValue = Status::recording;
    session.touch();
    // A local that ends before the fixture's page does, which is why the test takes it off the
    // page in its last line.
    AnimationStep step(timers);
    page->setStep(&step);
    EXPECT_EQ(page->step(), &step);
    // Changes are held back while the step is running; in the other tests no step is set and
    // touch() shows at once.
    step.setRunning(true);
    QSignalSpy inserted(page->speaking(), &QAbstractItemModel::rowsInserted);
    QSignalSpy changed(page->speaking(), &QAbstractItemModel::dataChanged);
    QSignalSpy elapsed(page.get(), &NotePageModel::elapsedLabelChanged);
    const auto shownText = [this] {
        return page->speaking()->data(page->speaking()->index(0), SpeakingIndicatorsModel::TextRole).toString();
    };

    session.meTalking = true;
    session.partialMe = QStringLiteral("hel");
    session.touch();
    session.partialMe = QStringLiteral("hello");
    session.elapsed = 3;
    session.touch();
    // Two updates have come in by now, and neither the words nor the clock has reached the page.
    EXPECT_EQ(inserted.count(), 0);
    EXPECT_EQ(elapsed.count(), 0);
    // Moves the manual clock by exactly one beat, which hands over what has been gathered.
    timers.advance(AnimationStep::interval);
    // One row is added and none changed: it appears with "hello" already in it, and "hel" is not
    // shown at any time.
    EXPECT_EQ(inserted.count(), 1);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(shownText(), QStringLiteral("hello"));
    EXPECT_EQ(page->elapsedLabel(), QStringLiteral("00:03"));

    session.partialMe = QStringLiteral("hello there");
    session.touch();
    EXPECT_EQ(changed.count(), 0);
    // No time passes here, so stopping itself has to hand over the held change; without that the
    // last words would stay unseen until some later update.
    step.setRunning(false);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(shownText(), QStringLiteral("hello there"));
    // Must come before step is destroyed, or the page would keep a pointer to an object that no
    // longer exists.
    page->setStep(nullptr);
}

// ---- Reactions ---------------------------------------------------------------

TEST_F(NotePageModelTest, StatusChangesMoveTheTabAndSeedTheTitle)
{
    // Starts on a tab that none of the status changes leads to, so that each move can be seen.
    page->setActiveTab(Tab::notes);
    session.title = QStringLiteral("Calendar title");
    session.setStatus(Status::preparing);
    // The title is taken over when the recording is being prepared, so the page's draft and the
    // calendar's title agree before anything is typed.
    EXPECT_EQ(page->titleDraft(), QStringLiteral("Calendar title"));
    session.setStatus(Status::recording);
    EXPECT_EQ(page->activeTab(), Tab::transcript);
    session.setStatus(Status::paused);
    // Pausing leaves the tab where recording had put it.
    EXPECT_EQ(page->activeTab(), Tab::transcript);
    session.setStatus(Status::summarizing);
    EXPECT_EQ(page->activeTab(), Tab::summary);
}

TEST_F(NotePageModelTest, LiveTitleDraftIsSharedWithTheRecording)
{
    page->setTitleDraft(QStringLiteral("Typed"));
    EXPECT_EQ(session.title, QStringLiteral("Typed"));

    auto note = storeNote(QStringLiteral("Saved"));
    auto ready = readyPage(note);
    // A marker set after the page is made: a saved note's page that wrote its draft into the
    // session would replace it. Otherwise typing in an old note would rename the running
    // recording.
    session.title = QStringLiteral("unchanged");
    ready->setTitleDraft(QStringLiteral("Other"));
    EXPECT_EQ(session.title, QStringLiteral("unchanged"));
}

TEST_F(NotePageModelTest, NotesTabSendsOneEventPerChange)
{
    // Traced: notes sends one, notes again nothing, transcript and summary nothing, and the return
    // to notes the second.
    page->setActiveTab(Tab::notes);
    page->setActiveTab(Tab::notes);
    page->setActiveTab(Tab::transcript);
    page->setActiveTab(Tab::summary);
    page->setActiveTab(Tab::notes);
    EXPECT_EQ(eventsNamed(QStringLiteral("Dranivo Manual Note Viewed")).size(), 2u);
    // The total equals the count for the notes tab, so the other tabs send no event under any
    // other name either.
    EXPECT_EQ(events.size(), 2u);
}

TEST_F(NotePageModelTest, AppearAndDisappearOfASavedNote)
{
    auto note = storeNote(QStringLiteral("Opened"), QList<Segment>{seg(Speaker::me, QStringLiteral("x"), 0, 1)});
    // Takes the note out of the hydrated ones first, so that finding it there later is the work of
    // appear().
    notes->dehydrateNote(note.id);
    auto ready = readyPage(note);
    ready->appear();
    EXPECT_EQ(ready->titleDraft(), QStringLiteral("Opened"));
    EXPECT_EQ(eventsNamed(QStringLiteral("Dranivo Note Viewed")).size(), 1u);
    // Checked with an ASSERT because the next line reaches into the value.
    ASSERT_TRUE(session.openNote);
    EXPECT_EQ(session.openNote->id, note.id);
    EXPECT_TRUE(notes->hydratedNoteIds().contains(note.id));
    EXPECT_TRUE(notes->lastOpenedAt().contains(note.id));

    // Undoes what appear() set up: the session no longer has an open note and the content is
    // released. Hosts have to pair the two calls, or a closed note would stay marked as open.
    ready->disappear();
    EXPECT_FALSE(session.openNote);
    EXPECT_FALSE(notes->hydratedNoteIds().contains(note.id));

    // A live page sends nothing and leaves the open note alone.
    events.clear();
    page->appear();
    EXPECT_TRUE(events.empty());
}

// ---- Actions -------------------------------------------------------------------

TEST_F(NotePageModelTest, RecordCommandsReachTheSession)
{
    page->startRecording();
    page->pauseResume();
    page->stopRecording();
    // Comparing the whole list also checks the order and that no command reached the session
    // twice.
    EXPECT_EQ(session.calls, (std::vector<QString>{QStringLiteral("start"), QStringLiteral("pause"), QStringLiteral("stop")}));
}

TEST_F(NotePageModelTest, SummaryRequests)
{
    // Live: manual without a summary, regenerate with one; always accepted.
    page->requestSummary();
    session.summary = summaryTitled(QStringLiteral("x"));
    page->requestSummary();
    // The word before the colon is the session call and the one after it the trigger. The presence
    // of a summary decides the trigger.
    EXPECT_EQ(session.calls, (std::vector<QString>{QStringLiteral("retry:manual"), QStringLiteral("retry:regenerate")}));
    EXPECT_EQ(toast->title(), QStringLiteral("Generating summary"));
    EXPECT_EQ(toast->subtitle(), QStringLiteral("This will appear when it's ready."));

    // Saved: an empty section list still means regenerate.
    auto note = storeNote(QStringLiteral("Saved"));
    Sample::Note withSections = note;
    // A list that is present but empty. It differs from the absent one that storeNote() leaves,
    // and it is the presence that decides between manual and regenerate.
    withSections.summarySections = QList<NoteSummary::Section>{};
    auto ready = readyPage(withSections);
    (void)notes->deleteNote(note.id); // the host's copy carries the sections
    // Drops the two live requests, so that the list below holds the saved note's request alone.
    session.calls.clear();
    ready->requestSummary();
    EXPECT_EQ(session.calls, (std::vector<QString>{QStringLiteral("regenerate:regenerate")}));

    // Refused: a toast and no event.
    events.clear();
    // The session refuses, and the page has to go by this answer: the event is sent for an
    // accepted request and not for an attempt.
    session.regenerateAnswer = false;
    ready->requestSummary();
    EXPECT_EQ(toast->title(), QStringLiteral("Can't regenerate"));
    EXPECT_EQ(toast->icon(), QStringLiteral("exclamationmark.triangle"));
    EXPECT_EQ(toast->subtitle(), QStringLiteral("No transcript available for this note."));
    EXPECT_TRUE(events.empty());

    // Called on the spot, so that its page is gone before the results are checked. The session has
    // to accept again first, or no event would be sent. The returned events are copies and don't
    // depend on that page.
    const auto requested = [&] {
        session.regenerateAnswer = true;
        auto plain = storeNote(QStringLiteral("No sections"));
        auto p = readyPage(plain);
        p->requestSummary();
        return eventsNamed(QStringLiteral("Dranivo Summary Requested"));
    }();
    ASSERT_EQ(requested.size(), 1u);
    EXPECT_EQ(requested[0].properties.value(QStringLiteral("trigger")), QStringLiteral("manual"));
}

TEST_F(NotePageModelTest, CopyTranscript)
{
    page->copyTranscript();
    // The count is the proof that something was copied: the clipboard starts out empty and would
    // compare equal to "" without any copy.
    EXPECT_EQ(copies, 1);
    EXPECT_EQ(clipboard, QStringLiteral(""));
    EXPECT_EQ(toast->title(), QStringLiteral("Transcript copied"));
    EXPECT_EQ(toast->subtitle(), QStringLiteral("Plain text with timestamps."));

    session.segments = {seg(Speaker::me, QStringLiteral("Mine"), 3'725'000, 3'726'000), seg(Speaker::them, QStringLiteral("Theirs"), 3'726'000, 3'727'000)};
    page->copyTranscript();
    // 3'725'000 ms is 3725 seconds, or 62 * 60 + 5, and shows as 62:05 without an hour. Lines are
    // joined by a line break with none after the last.
    EXPECT_EQ(clipboard, QStringLiteral("[62:05] You: Mine\n[62:06] Others: Theirs"));
    EXPECT_TRUE(events.empty());
}

TEST_F(NotePageModelTest, StarToggles)
{
    // A live page without a note in the store: the star is kept by the page itself, which is why
    // the second toggle finds it set.
    page->toggleStar();
    EXPECT_EQ(toast->title(), QStringLiteral("Note starred"));
    EXPECT_EQ(toast->icon(), QStringLiteral("star.fill"));
    page->toggleStar();
    EXPECT_EQ(toast->title(), QStringLiteral("Star removed"));
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].name, QStringLiteral("Dranivo Note Starred"));
    EXPECT_EQ(events[1].name, QStringLiteral("Dranivo Note Unstarred"));
    EXPECT_EQ(events[1].properties.value(QStringLiteral("entry_point")), QStringLiteral("note"));

    // A saved note the store no longer holds.
    Sample::Note ghost;
    // The id is new and is not put into the store.
    ghost.id = QUuid::createUuid();
    ghost.title = QStringLiteral("Ghost");
    auto ready = readyPage(ghost);
    events.clear();
    ready->toggleStar();
    // The toggle has no stored note to star, so the result read back is unstarred and both toast
    // and event say so, although the page was asked to star it.
    EXPECT_EQ(toast->title(), QStringLiteral("Star removed"));
    EXPECT_EQ(events.at(0).name, QStringLiteral("Dranivo Note Unstarred"));

    auto stored = storeNote(QStringLiteral("Real"));
    auto realPage = readyPage(stored);
    realPage->toggleStar();
    // The note just stored is at the top of the list, so this checks that the star reached the
    // store and not just the page.
    EXPECT_TRUE(notes->notes().first().starred);
}

TEST_F(NotePageModelTest, SavingTitleNotesAndSummary)
{
    // Live without a note id: page and recording change, the store does not.
    auto note = storeNote(QStringLiteral("Stored"));
    // The session has no note id yet, so there is nothing in the store this edit could belong to.
    page->edits()->saveTitle(QStringLiteral("Live title"));
    EXPECT_EQ(page->titleDraft(), QStringLiteral("Live title"));
    EXPECT_EQ(session.title, QStringLiteral("Live title"));
    EXPECT_EQ(notes->notes().first().title, QStringLiteral("Stored"));

    // From here on the same live page also writes to the store, under this id. The page asks for
    // the id at the time of the edit, so no new page is needed.
    session.currentNote = note.id;
    page->edits()->saveTitle(QStringLiteral("Renamed live"));
    page->edits()->saveUserNotes(QStringLiteral("typed notes"));
    page->edits()->saveSummaryMarkdown(QStringLiteral("## Heading\n- point"));
    EXPECT_EQ(session.notes, QStringLiteral("typed notes"));
    // Reads the content through the store by id, which checks what it holds for the note and not
    // what the page shows.
    const auto content = notes->loadContent(note.id);
    EXPECT_EQ(notes->notes().first().title, QStringLiteral("Renamed live"));
    EXPECT_EQ(content.userNotes, QStringLiteral("typed notes"));
    ASSERT_TRUE(content.summarySections);
    // "## Heading" with its single point is read as one section.
    EXPECT_EQ(content.summarySections->size(), 1);

    auto ready = readyPage(notes->notes().first());
    ready->edits()->saveTitle(QStringLiteral("Ready title"));
    EXPECT_EQ(notes->notes().first().title, QStringLiteral("Ready title"));
}

TEST_F(NotePageModelTest, AnEditTheStoreCannotSaveIsToldAndKeptAndTheNextEditSavesIt)
{
    // A note with a folder, so that each save writes its note.json.
    const QUuid id = *notes->addQuickNote(QStringLiteral("Stored"));
    const Sample::Note note = notes->notes().first();
    ASSERT_EQ(note.id, id);
    const QString file = *note.sessionDirectory + QStringLiteral("/note.json");
    // Makes the live page and the ready page edit the same note, so that one file can be watched
    // for all the cases.
    session.currentNote = note.id;
    auto ready = readyPage(note);
    // The edit is kept as a function because it runs twice, first against a failing writer and
    // then against a working one. inTheList looks at the store's list in memory, separately from
    // the file.
    struct Case
    {
        const char *what;
        NotePageModel *page;
        std::function<void(NotePageModel &)> edit;
        std::function<bool()> inTheList;
    };
    const QList<Case> cases = {
        {"live title", page.get(), [](NotePageModel &p) { p.edits()->saveTitle(QStringLiteral("Renamed live")); },
         [&] { return notes->notes().first().title == QStringLiteral("Renamed live"); }},
        {"live notes", page.get(), [](NotePageModel &p) { p.edits()->saveUserNotes(QStringLiteral("typed notes")); },
         [&] { return notes->notes().first().userNotes == QStringLiteral("typed notes"); }},
        {"summary", page.get(), [](NotePageModel &p) { p.edits()->saveSummaryMarkdown(QStringLiteral("## Heading\n- point")); },
         [&] { return notes->notes().first().summaryMarkdown == QStringLiteral("## Heading\n- point"); }},
        {"saved note's title", ready.get(), [](NotePageModel &p) { p.edits()->saveTitle(QStringLiteral("Ready title")); },
         [&] { return notes->notes().first().title == QStringLiteral("Ready title"); }},
        {"saved note's notes", ready.get(), [](NotePageModel &p) { p.edits()->saveUserNotes(QStringLiteral("more notes")); },
         [&] { return notes->notes().first().userNotes == QStringLiteral("more notes"); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        toast->clear();
        // Read again for each case, because the case before it ended with a successful save that
        // changed the file.
        const QByteArray before = readAll(file);
        // Replaces the writing of the note files with one that fails, so the error comes up
        // through the store just as a full disk's would.
        notes->noteFiles().setWriter([](const QString &, const QByteArray &) -> DataStatus {
            return DataError{DataError::Kind::FileSystem, QStringLiteral("No space left on device")};
        });
        // A new spy per case starts at 0; the toast is shared and has to be cleared instead.
        QSignalSpy failed(c.page->edits(), &NoteEdits::saveFailed);
        c.edit(*c.page);
        // An ASSERT, since first() on an empty spy in the next line would be undefined behaviour.
        ASSERT_EQ(failed.count(), 1);
        EXPECT_EQ(failed.first().first().toString(), QStringLiteral("No space left on device"));
        EXPECT_EQ(toast->title(), QStringLiteral("Couldn't save your changes"));
        EXPECT_EQ(toast->icon(), QStringLiteral("exclamationmark.triangle"));
        // The failed edit stays in the list while the file keeps its old bytes: what was typed
        // isn't lost, and memory is ahead of the disk until the next save.
        EXPECT_TRUE(c.inTheList());
        EXPECT_EQ(readAll(file), before);

        // The store works again: the next edit saves it, with no failure told.
        notes->noteFiles().setWriter({});
        toast->clear();
        // The very same edit, with a value the list already has. A store that skipped saving
        // because nothing changed would leave the file behind for good.
        c.edit(*c.page);
        // Still the one failure from before, as the spy has been counting since the first edit.
        EXPECT_EQ(failed.count(), 1);
        EXPECT_TRUE(toast->title().isEmpty());
        EXPECT_NE(readAll(file), before);
    }
}

TEST_F(NotePageModelTest, TheNameCardShowsOnEachPageUntilAnsweredAndThePillFollowsTheNote)
{
    UserNameStore names(*defaults);
    ParticipantsIndex index(tempFile(QStringLiteral("participants_index.json")), false, [this] { return now; });
    ParticipantsStore people(names, index, tempFile(QStringLiteral("participants.json")), [this] { return now; });

    // No directory: no card.
    page->appear();
    EXPECT_FALSE(page->showsNamePrompt());
    page->disappear();

    page->setParticipants(&people);
    QSignalSpy shown(page.get(), &NotePageModel::showsNamePromptChanged);
    page->appear();
    EXPECT_TRUE(page->showsNamePrompt());
    // The recording's people until its note exists, then the note's.
    EXPECT_EQ(page->participantsNoteId(), QStringLiteral(""));
    const auto note = storeNote(QStringLiteral("Standup"));
    session.currentNote = note.id;
    session.touch();
    EXPECT_EQ(page->participantsNoteId(), uuidText(note.id));

    // Hidden for this page only: leaving unanswered brings it back.
    page->namePromptDone();
    EXPECT_FALSE(page->showsNamePrompt());
    page->disappear();
    page->appear();
    EXPECT_TRUE(page->showsNamePrompt());
    // The changes are: shown on appearing, hidden by namePromptDone(), shown on appearing again.
    // The disappear() in between finds the card already hidden and sends nothing.
    EXPECT_EQ(shown.count(), 3);

    // Answered once: no page shows it again, a saved note's neither.
    people.saveUserName(QStringLiteral("Dana"));
    page->namePromptDone();
    page->disappear();
    page->appear();
    EXPECT_FALSE(page->showsNamePrompt());
    auto ready = readyPage(note);
    ready->setParticipants(&people);
    ready->appear();
    EXPECT_FALSE(ready->showsNamePrompt());
    EXPECT_EQ(ready->participantsNoteId(), uuidText(note.id));
    // The user is the first participant of a note and has the name that was just saved.
    EXPECT_EQ(people.participants(note.id).first().name, QStringLiteral("Dana"));
}

TEST_F(NotePageModelTest, SmallToasts)
{
    page->showCopiedToast(QStringLiteral("Summary"));
    EXPECT_EQ(toast->title(), QStringLiteral("Summary copied"));
    EXPECT_EQ(toast->subtitle(), QStringLiteral("Pasted as markdown — ready to share."));
    EXPECT_EQ(toast->icon(), QStringLiteral("doc.on.doc"));
    page->showRenameHint();
    EXPECT_EQ(toast->title(), QStringLiteral("Tap the title to rename"));
    // The toast before it had a subtitle, so showing a new one must also remove the old second
    // line.
    EXPECT_FALSE(toast->hasSubtitle());
}

TEST_F(NotePageModelTest, AskContextAndBar)
{
    // Scheduled: no bar.
    session.setStatus(Status::scheduled);
    EXPECT_FALSE(page->askBar()->shown());
    // Recording without rows: none; with rows: a live bar.
    session.setStatus(Status::recording);
    EXPECT_FALSE(page->askBar()->shown());
    session.segments = {seg(Speaker::them, QStringLiteral("Hi"), 0, 500)};
    // Writing the field tells nobody; touch() sends the signal that makes the page offer the bar.
    session.touch();
    EXPECT_TRUE(page->askBar()->shown());
    EXPECT_TRUE(page->askBar()->isLive());
    EXPECT_EQ(page->askBar()->placeholder(), QStringLiteral("Ask about this meeting so far"));
    EXPECT_EQ(page->askBar()->shortcuts()->rowCount(), 3);

    // A live ready snapshot asks as a finished note.
    session.statusValue = Status::summarizing;
    session.summary = summaryTitled(QStringLiteral("Done"));
    session.setStatus(Status::summarizing);
    // The recording is over and a summary exists, so the page is ready. The bar goes by that and
    // not by the page being a live one, and so changes its words and offers five shortcuts instead
    // of three.
    EXPECT_FALSE(page->askBar()->isLive());
    EXPECT_EQ(page->askBar()->placeholder(), QStringLiteral("Ask about this note"));
    EXPECT_EQ(page->askBar()->shortcuts()->rowCount(), 5);
}

TEST(AskBarLayoutTest, FieldWidthAndTheSecondRow)
{
    // The picker counts with 10 more than its width: 720 - 44 - (96 + 10) - 46 = 524. On two rows
    // the last 46 is not taken off, so 652 - 44 - 120 = 488. With 100 offered the sum is -110, and
    // the width is held at 0 because a negative one can't be laid out.
    struct Case
    {
        double available, picker;
        bool multiline;
        double field;
    };
    // 652 offered, a 110 picker: 652 - 44 - 120 - 46 on one line, 46 more on two.
    for (const Case &c : {Case{652, 110, false, 442}, Case{652, 110, true, 488}, Case{720, 96, false, 524},
                          Case{100, 110, false, 0}, Case{0, 110, true, 0}})
        EXPECT_DOUBLE_EQ(AskBarLayout::fieldWidth(c.available, c.picker, c.multiline), c.field) << c.available << c.multiline;

    // The arguments are whether there is text, the height of one line and the height of the text.
    // A line height of 0 means no measurement yet, and comparing with it would make any text count
    // as two rows. 19 is exactly 17 + 2 and still one line; 34 is past it.
    EXPECT_FALSE(AskBarLayout::isMultiline(true, 0, 40));   // not measured yet
    EXPECT_FALSE(AskBarLayout::isMultiline(true, 17, 19));  // within 2 of one line
    EXPECT_TRUE(AskBarLayout::isMultiline(true, 17, 34));
    EXPECT_FALSE(AskBarLayout::isMultiline(false, 17, 34)); // blanks only

    EXPECT_DOUBLE_EQ(AskBarLayout::barWidth(true, 652, 186), 652);
    EXPECT_DOUBLE_EQ(AskBarLayout::barWidth(false, 652, 186), 186);
    // An offered width of 0 also comes before the first layout, and the bar then takes its own 186
    // instead of vanishing.
    EXPECT_DOUBLE_EQ(AskBarLayout::barWidth(true, 0, 186), 186);
}

TEST_F(NotePageModelTest, AskAISubmissionByLink)
{
    session.statusValue = Status::recording;
    session.segments = {seg(Speaker::me, QStringLiteral("We ship Friday"), 0, 500)};
    // A blank title falls back, so the question sent below names the "Untitled meeting".
    page->setTitleDraft(QStringLiteral("   "));
    // A blank question is allowed and isn't counted as a custom instruction; -1 means that no
    // shortcut was picked and is sent as "none".
    page->askBar()->submit(QStringLiteral("   "), QStringLiteral("chatGPT"), -1);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].host(), QStringLiteral("chatgpt.com"));
    // Decoded in full, since the query in the address is percent-encoded and the quotation marks
    // and spaces wouldn't match as plain text.
    EXPECT_TRUE(QUrlQuery(opened[0]).queryItemValue(QStringLiteral("q"), QUrl::FullyDecoded).startsWith(QStringLiteral("Meeting: \"Untitled meeting\"")));
    EXPECT_EQ(toast->title(), QStringLiteral("Opening in ChatGPT"));
    const auto submitted = eventsNamed(QStringLiteral("Dranivo Ask AI Request Submitted"));
    ASSERT_EQ(submitted.size(), 1u);
    // A reference into submitted, which is a named copy for that reason; referring into the
    // temporary result of eventsNamed() would dangle.
    const auto &p = submitted[0].properties;
    EXPECT_EQ(p.value(QStringLiteral("provider")), QStringLiteral("chatGPT"));
    EXPECT_EQ(p.value(QStringLiteral("custom_instruction")), false);
    EXPECT_EQ(p.value(QStringLiteral("shortcut")), QStringLiteral("none"));
    EXPECT_EQ(p.value(QStringLiteral("note_state")), QStringLiteral("live"));
    EXPECT_EQ(p.value(QStringLiteral("transcript_entries")), 1);
    EXPECT_EQ(p.value(QStringLiteral("mode")), QStringLiteral("deep_link"));
    EXPECT_GT(p.value(QStringLiteral("length")).toInt(), 0);
    // The seven properties checked above are all there is: the event has the length of the request
    // but not its words. A new property makes this fail, so it gets looked at before it is sent.
    EXPECT_EQ(p.size(), 7);

    // A preset of the current list, and an assistant that does not open.
    openSucceeds = false;
    page->askBar()->submit(AskShortcuts::livePresets().at(1).instruction, QStringLiteral("perplexity"), 1);
    EXPECT_EQ(eventsNamed(QStringLiteral("Dranivo Ask AI Request Submitted")).back().properties.value(QStringLiteral("shortcut")), QStringLiteral("Todos"));
    EXPECT_EQ(toast->title(), QStringLiteral("Couldn't open Perplexity"));
    EXPECT_EQ(toast->subtitle(), QStringLiteral("Check your default browser is set, then try again."));
    // Claude has no desktop application on Linux: its web page is what failed to open.
    EXPECT_FALSE(page->askBar()->submit(QStringLiteral("what did we decide about the launch"), QStringLiteral("claude"), -1)) << "the bar keeps the question";
    EXPECT_EQ(toast->title(), QStringLiteral("Couldn't open Claude"));
    EXPECT_TRUE(toast->subtitle().contains(QStringLiteral("claude.ai"))) << toast->subtitle().toStdString();
    EXPECT_FALSE(toast->subtitle().contains(QStringLiteral("Desktop"))) << toast->subtitle().toStdString();
    openSucceeds = true;
    // The return value tells the bar whether it may empty its field: true once the assistant's
    // page has opened, false above when it didn't.
    EXPECT_TRUE(page->askBar()->submit(QStringLiteral("hi"), QStringLiteral("claude"), -1));

    // Neither the question nor the transcript, nor the address holding them, is logged.
    for (const AppLog::Entry &entry : AppLog::sharedBuffer().snapshot())
        for (const char *secret : {"decided about the launch", "We ship Friday", "ship%20Friday"})
            EXPECT_FALSE(entry.message.contains(QLatin1String(secret))) << entry.message.toStdString();
}

TEST_F(NotePageModelTest, AskAIClipboardFallback)
{
    session.statusValue = Status::recording;
    // 5000 letters are more than the link to this assistant is allowed to hold, so the request has
    // to go another way.
    session.segments = {seg(Speaker::them, QString(5000, QChar(u'a')), 0, 500)};
    session.touch();
    QSignalSpy pending(page->askBar(), &AskBarModel::pendingFallbackChanged);
    page->askBar()->submit(QStringLiteral("Summarise"), QStringLiteral("perplexity"), -1);
    // Nothing is opened yet. The text is on the clipboard, and the page waits for the user to
    // confirm before leaving for the browser.
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(clipboard.contains(QString(5000, QChar(u'a'))));
    EXPECT_TRUE(page->askBar()->hasPendingFallback());
    EXPECT_EQ(page->askBar()->pendingFallbackProvider(), QStringLiteral("perplexity"));
    EXPECT_EQ(eventsNamed(QStringLiteral("Dranivo Ask AI Request Submitted")).back().properties.value(QStringLiteral("mode")), QStringLiteral("clipboard_fallback"));

    // A tap on the scrim closes it without opening anything.
    page->askBar()->dismissFallback();
    EXPECT_FALSE(page->askBar()->hasPendingFallback());
    EXPECT_TRUE(opened.empty());

    // Confirming opens the start page.
    page->askBar()->submit(QStringLiteral("Summarise"), QStringLiteral("perplexity"), -1);
    // Taken as a copy before confirming, since the pending request and its id are gone afterwards.
    const QString firstId = page->askBar()->pendingFallbackId();
    page->askBar()->confirmFallback();
    ASSERT_EQ(opened.size(), 1u);
    // The start page without the request in its address; the user pastes it from the clipboard.
    EXPECT_EQ(opened[0], AIHandoff::homeURL(AIProvider::perplexity));
    EXPECT_FALSE(page->askBar()->hasPendingFallback());
    // Two submissions set the pending request and the dismissal and the confirmation each clear
    // it, which makes four changes.
    EXPECT_EQ(pending.count(), 4);
    EXPECT_FALSE(firstId.isEmpty());
}

TEST_F(NotePageModelTest, AskAIEventsOfTheBar)
{
    session.statusValue = Status::recording;
    session.segments = {seg(Speaker::them, QStringLiteral("Hi"), 0, 500)};
    // The two events are sent from the bar's current state, so the session's line has to reach the
    // page first.
    session.touch();
    page->askBar()->trackOpened();
    page->askBar()->trackProviderChanged(QStringLiteral("perplexity"));
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].name, QStringLiteral("Dranivo Ask AI Opened"));
    EXPECT_EQ(events[0].properties.value(QStringLiteral("note_state")), QStringLiteral("live"));
    EXPECT_EQ(events[1].properties.value(QStringLiteral("provider")), QStringLiteral("perplexity"));
}

TEST_F(NotePageModelTest, Keys)
{
    auto note = storeNote(QStringLiteral("Keys"), QList<Segment>{seg(Speaker::me, QStringLiteral("x"), 0, 1)});
    auto ready = readyPage(note);
    QSignalSpy back(ready.get(), &NotePageModel::backRequested);
    QSignalSpy del(ready.get(), &NotePageModel::deleteRequested);
    QSignalSpy scroll(ready.get(), &NotePageModel::scrollRequested);

    // The last argument says whether a text field has the focus. Find works from inside a field,
    // while the keys below leave the field its own use of them.
    EXPECT_TRUE(ready->handleKey(Qt::Key_F, Qt::ControlModifier, true)); // also with a field focused
    EXPECT_EQ(ready->activeTab(), Tab::transcript);
    EXPECT_TRUE(ready->focusTranscriptSearch());

    // Returning false passes the key on, here to the focused field, and the page doesn't go back.
    EXPECT_FALSE(ready->handleKey(Qt::Key_Escape, 0, true));
    EXPECT_FALSE(ready->handleKey(Qt::Key_Escape, Qt::ShiftModifier, false));
    EXPECT_FALSE(ready->handleKey(Qt::Key_Backspace, Qt::AltModifier, false));
    EXPECT_FALSE(ready->handleKey(Qt::Key_Backspace, Qt::ControlModifier | Qt::ShiftModifier, false));
    // Deleting needs Ctrl alone and no focused field: the presses above with Alt or with Shift
    // added are refused, and in a field this combination belongs to text editing.
    EXPECT_FALSE(ready->handleKey(Qt::Key_Backspace, Qt::ControlModifier, true));
    EXPECT_EQ(del.count(), 0);
    EXPECT_TRUE(ready->handleKey(Qt::Key_Backspace, Qt::ControlModifier, false));
    EXPECT_EQ(del.count(), 1);

    EXPECT_TRUE(ready->handleKey(Qt::Key_Escape, 0, false));
    EXPECT_EQ(back.count(), 1);
    EXPECT_TRUE(ready->handleKey(Qt::Key_Down, 0, false));
    EXPECT_TRUE(ready->handleKey(Qt::Key_Up, 0, false));
    ASSERT_EQ(scroll.count(), 2);
    // A positive distance scrolls down. Both arrows use the same step of 120, so one press of each
    // returns to the same place.
    EXPECT_EQ(scroll.at(0).at(0).toDouble(), 120);
    EXPECT_EQ(scroll.at(1).at(0).toDouble(), -120);
    EXPECT_FALSE(ready->handleKey(Qt::Key_A, 0, false));

    // With a dialog open the page takes no Escape, which would otherwise leave the page behind the
    // dialog instead of closing the dialog.
    ready->setModalPresented(true);
    EXPECT_FALSE(ready->handleKey(Qt::Key_Escape, 0, false));

    // Live: no delete, no find outside the ready phase.
    session.statusValue = Status::recording;
    EXPECT_FALSE(page->handleKey(Qt::Key_Backspace, Qt::ControlModifier, false));
    EXPECT_FALSE(page->handleKey(Qt::Key_F, Qt::ControlModifier, false));
}

TEST_F(NotePageModelTest, TabRawValues)
{
    EXPECT_EQ(NotePageModel::tabFromRawValue(QStringLiteral("notes")), Tab::notes);
    // Raw values are in lower case and compared exactly. "Summary" is the label of a tab and gives
    // no tab, so labels can't be used where a raw value is expected.
    EXPECT_FALSE(NotePageModel::tabFromRawValue(QStringLiteral("Summary")));
    EXPECT_EQ(NotePageModel::tabLabel(Tab::transcript), QStringLiteral("Transcript"));
    EXPECT_EQ(NotePageModel::tabIcon(Tab::summary), QStringLiteral("checklist"));
}
