/*
 * Checks the note screen from its pure helpers up to the whole page: transcript search, the live
 * transcript's pinning and speaking bubbles, meeting links, then NotePageModel with the ready
 * phase's models on top. The first groups are mostly tables of input and expected output and share
 * no state. The page tests share a fixture with a fake session, a NotesStore in a temporary
 * folder, a fixed time and recorders for the clipboard, opened addresses and event names. Input
 * enters through the session, the store or a body's drafts, and results are read from the page,
 * the store or the recorders. Plain fields of the fake session are set first and then announced
 * with setStatus() or touch().
 */
#include "Mocks/FakeNoteSession.h"

#include "Design/DesignTimer.h"
#include "Foundation/UserDefaults.h"
#include "NoteData/NotesStore.h"
#include "NoteScreen/LiveTranscriptModels.h"
#include "NoteScreen/MeetingLink.h"
#include "NoteScreen/NotePageModel.h"
#include "NoteScreen/ReadyPhaseModel.h"
#include "NoteScreen/ReadyTranscriptTabModel.h"
#include "NoteScreen/TranscriptSearch.h"
#include "support/TempDir.h"
#include "support/Waiting.h"

#include <QAbstractItemModelTester>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace std::chrono_literals;

using Status = RecordingState::Status;
using Kind = RecordingSummarizationPhase::Kind;
using Phase = NotePageModel::Phase;
using Tab = NotePageModel::NoteTab;
using Entry = TranscriptPanel::Entry;
using TranscriptSearch::Range;

namespace {

// The list's size before each append supplies the id, the seconds of the label and the flag: the
// first row gets 0, "00:00" and true, the second 1, "00:01" and false. The label is padded to two
// digits.
QList<Entry> rowsOf(std::initializer_list<QString> texts)
{
    QList<Entry> rows;
    for (const auto &t : texts)
        rows.append({int(rows.size()), QStringLiteral("00:%1").arg(rows.size(), 2, 10, QLatin1Char('0')), t, rows.size() % 2 == 0});
    return rows;
}

QList<Entry> manyRows(int n)
{
    QList<Entry> rows;
    for (int i = 0; i < n; ++i)
        rows.append({i, TranscriptPanel::timeLabel(i * 4000), QStringLiteral("line %1 about the budget").arg(i), i % 2 == 0});
    return rows;
}

// Speakers alternate, starting with me. Each segment lasts 2500 and leaves a gap of 500: the
// second runs from 3000 to 5500 and the third starts at 6000.
QList<Segment> segments(int n)
{
    QList<Segment> s;
    for (int i = 0; i < n; ++i)
        s.append({i % 2 ? Speaker::them : Speaker::me, QStringLiteral("line %1").arg(i), i * 3000, i * 3000 + 2500});
    return s;
}

using Waiting::pumpUntil;

} // namespace

// ---- Search and highlighting ------------------------------------------------

TEST(TranscriptSearchTest, HighlightRanges)
{
    struct Case
    {
        QString text, query;
        QList<Range> expected;
    };
    // A range is a start and a length. Case is ignored, and a hit inside a longer word counts, as
    // in "planning" at 20. Hits don't overlap: the search goes on after the end of the last one,
    // so "aaaa" gives 0 and 2 but not 1, and "aaa" has one letter left over. The query is trimmed
    // before matching, which is why "  budget \t" marks 6 characters at 4, and a blank query marks
    // nothing.
    const QList<Case> cases{
        {QStringLiteral("the plan"), QStringLiteral(""), {}},
        {QStringLiteral("the plan"), QStringLiteral("   \t"), {}},
        {QStringLiteral("Plan the plan, PLAN planning"), QStringLiteral("Plan"), {{0, 4}, {9, 4}, {15, 4}, {20, 4}}},
        {QStringLiteral("aaaa"), QStringLiteral("aa"), {{0, 2}, {2, 2}}},
        {QStringLiteral("aaa"), QStringLiteral("aa"), {{0, 2}}},
        {QStringLiteral("our budget"), QStringLiteral("  budget \t"), {{4, 6}}},
        {QStringLiteral("nothing here"), QStringLiteral("xyz"), {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TranscriptSearch::highlightRanges(c.text, c.query), c.expected) << c.text.toStdString() << " / " << c.query.toStdString();
}

TEST(TranscriptSearchTest, MatchesFilterRowsByTextOnly)
{
    // rowsOf labels the café row "00:01", while the row that has "00:01" in its text is labelled
    // "00:02". A search that looked at labels as well would find two rows for that query instead
    // of one.
    const auto rows = rowsOf({QStringLiteral("The budget is fine"), QStringLiteral("café talk"), QStringLiteral("00:01 is a time"), QStringLiteral("nothing")});
    EXPECT_EQ(TranscriptSearch::matches(rows, QStringLiteral("Budget")).size(), 1);
    EXPECT_EQ(TranscriptSearch::matches(rows, QStringLiteral("BUDGET")).size(), 1);
    EXPECT_EQ(TranscriptSearch::matches(rows, QStringLiteral("cafe")).size(), 0); // accents must match
    EXPECT_EQ(TranscriptSearch::matches(rows, QStringLiteral("café")).size(), 1);
    // Time labels are never searched: only the third row says 00:01 in its text.
    EXPECT_EQ(TranscriptSearch::matches(rows, QStringLiteral("00:01")).size(), 1);
    // A blank query doesn't filter, so all four rows stay, although highlightRanges marks nothing
    // for such a query.
    EXPECT_EQ(TranscriptSearch::matches(rows, QStringLiteral("  ")).size(), rows.size());
}

TEST(TranscriptSearchTest, MarkupShowsTheLineAsTypedAndMarksMatches)
{
    // The line is shown literally: asterisks stay as they are and angle brackets are escaped, even
    // when there is no query to mark.
    EXPECT_EQ(TranscriptSearch::highlightedMarkup(QStringLiteral("**bold** <b>x</b>"), QStringLiteral("")), QStringLiteral("**bold** &lt;b&gt;x&lt;/b&gt;"));
    // The first hit lies between typed angle brackets. The opening bracket has to come out escaped
    // right before the highlight's span, so matching must see the typed text and escaping must not
    // swallow or split the hit.
    const QString marked = TranscriptSearch::highlightedMarkup(QStringLiteral("a <plan> Plan"), QStringLiteral("plan"));
    EXPECT_EQ(marked.count(QStringLiteral("background-color:#FFE58A")), 2);
    EXPECT_TRUE(marked.startsWith(QStringLiteral("a &lt;<span"))) << marked.toStdString();
    EXPECT_FALSE(marked.contains(QStringLiteral("<plan>")));
}

// ---- Live transcript ---------------------------------------------------------

TEST(LiveTranscriptTest, FollowerPinsNearTheEndAndWhileContentGrows)
{
    // One report to the follower and the state expected after it. Both numbers are needed: a
    // larger distance at the same height means the reader scrolled up, while a larger distance
    // with a larger height means new content arrived.
    struct Step
    {
        double distance, height;
        bool pinned;
    };
    // The limit of 160 is inclusive, as the last step of the first table shows. A distance of 400
    // appears with both results: false where the reader had already left the end, true where the
    // height went from 1000 to 1400 while pinned.
    const QList<QList<Step>> tables{
        // The reader scrolls up past 160 without new content: unpinned; back within 160: pinned.
        {{0, 1000, true}, {100, 1000, true}, {300, 1000, false}, {400, 1200, false}, {160, 1200, true}},
        // While pinned, a long line pushes the end 400 away: content grew, still pinned.
        {{0, 1000, true}, {400, 1400, true}, {0, 1400, true}},
        // Unpinned, content keeps growing below: stays unpinned.
        {{0, 1000, true}, {500, 1000, false}, {800, 1300, false}, {1100, 1600, false}},
    };
    for (const auto &table : tables) {
        // Each table needs a fresh follower, because a report is judged against the height and the
        // pin state left by the one before it.
        LiveTranscriptFollower follower;
        int i = 0;
        for (const auto &s : table) {
            follower.reportMetrics(s.distance, s.height);
            EXPECT_EQ(follower.pinnedToBottom(), s.pinned) << "step " << i;
            ++i;
        }
    }
}

TEST(LiveTranscriptTest, SpeakingIndicators)
{
    // A true first argument suppresses the bubbles altogether, even with both sides talking and
    // text present for both.
    EXPECT_TRUE(SpeakingIndicator::build(true, true, QStringLiteral("x"), true, QStringLiteral("y"), QStringLiteral("Ana")).isEmpty());
    // The guest comes before the user. Talking is enough for a bubble even while its text is still
    // empty, and a blank user name falls back to "Me".
    const auto both = SpeakingIndicator::build(false, true, QStringLiteral(""), true, QStringLiteral("hello"), QStringLiteral("  "));
    ASSERT_EQ(both.size(), 2);
    EXPECT_EQ(both[0].name, QStringLiteral("Guest"));
    EXPECT_FALSE(both[0].isMe);
    EXPECT_EQ(both[1].name, QStringLiteral("Me"));
    EXPECT_EQ(both[1].text, QStringLiteral("hello"));
    // With the guest silent the user's bubble is the first row, and the name is trimmed.
    EXPECT_EQ(SpeakingIndicator::build(false, false, QStringLiteral(""), true, QStringLiteral(""), QStringLiteral(" Ana ")).at(0).name, QStringLiteral("Ana"));

    SpeakingIndicatorsModel model;
    // The tester watches the row signals and aborts the run on a broken model contract, so the
    // setRows calls below are checked beyond the explicit expectations.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QSignalSpy texts(&model, &SpeakingIndicatorsModel::textsKeyChanged);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    // Only the user's row is there at first. Going to both rows then has to insert the guest above
    // it and keep the existing row, which a plain reset or a remove and insert would not do.
    model.setRows(SpeakingIndicator::build(false, false, QStringLiteral(""), true, QStringLiteral("a"), QStringLiteral("Ana")));
    model.setRows(both);
    ASSERT_EQ(model.count(), 2);
    EXPECT_EQ(model.data(model.index(0), SpeakingIndicatorsModel::SpeakerRole), QStringLiteral("them"));
    EXPECT_EQ(model.data(model.index(1), SpeakingIndicatorsModel::TextRole), QStringLiteral("hello"));
    EXPECT_EQ(removed.count(), 0); // the user's row moved, not replaced
    model.setRows({});
    EXPECT_EQ(model.count(), 0);
    // One signal for each setRows call, as each changed the texts: first "a", then the guest's row
    // and "hello", then nothing.
    EXPECT_EQ(texts.count(), 3);
}

// ---- Meeting links and the event's time --------------------------------------

TEST(MeetingLinkTest, ProviderByParsedHostAndOnlyWebAddressesOpen)
{
    using P = MeetingLink::Provider;
    // provider and openable are separate answers: an ordinary web address has no provider and can
    // still be opened.
    struct Case
    {
        QString url;
        std::optional<P> provider;
        bool openable;
    };
    const QList<Case> cases{
        {QStringLiteral("https://meet.google.com/abc-defg-hij"), P::googleMeet, true},
        {QStringLiteral("HTTPS://MEET.GOOGLE.COM/abc"), P::googleMeet, true},
        {QStringLiteral("https://us02web.zoom.us/j/123"), P::zoom, true},
        {QStringLiteral("https://zoom.com/j/1"), P::zoom, true},
        {QStringLiteral("https://teams.microsoft.com/l/meetup-join/x"), P::teams, true},
        {QStringLiteral("https://teams.live.com/meet/1"), P::teams, true},
        // Look-alikes that merely contain a provider's host.
        {QStringLiteral("https://zoom.us.example.com/j/1"), std::nullopt, true},
        {QStringLiteral("https://evilzoom.us/j/1"), std::nullopt, true},
        {QStringLiteral("https://example.com/?next=meet.google.com"), std::nullopt, true},
        {QStringLiteral("https://example.com/meet.google.com/x"), std::nullopt, true},
        // Not web addresses: never opened, never named.
        {QStringLiteral("javascript:alert('meet.google.com')"), std::nullopt, false},
        {QStringLiteral("file:///etc/passwd#zoom.us"), std::nullopt, false},
        {QStringLiteral("zoommtg://zoom.us/join?confno=1"), std::nullopt, false},
        {QStringLiteral("not a url"), std::nullopt, false},
    };
    for (const auto &c : cases) {
        const QUrl url(c.url);
        EXPECT_EQ(MeetingLink::provider(url), c.provider) << c.url.toStdString();
        EXPECT_EQ(MeetingLink::isOpenable(url), c.openable) << c.url.toStdString();
    }
}

TEST(MeetingLinkTest, InProgressIncludesBothEnds)
{
    const QDateTime ten(QDate(2026, 3, 10), QTime(10, 0), Qt::UTC);
    const QDateTime half = ten.addSecs(1800);
    struct Case
    {
        std::optional<QDateTime> start, end;
        QDateTime now;
        bool inProgress;
    };
    // With both ends given, 10:00:00 and 10:30:00 are inside and one second beyond either is
    // outside. Without an end the event counts as an hour long, so 3600 seconds after the start is
    // inside and 3601 is not. Without a start the answer is false, even with the end still ahead.
    const QList<Case> cases{
        {ten, half, ten.addSecs(-1), false}, {ten, half, ten, true},          {ten, half, half, true},
        {ten, half, half.addSecs(1), false}, {ten, std::nullopt, ten.addSecs(3600), true},
        {ten, std::nullopt, ten.addSecs(3601), false}, {std::nullopt, half, ten, false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(MeetingLink::isInProgress(c.start, c.end, c.now), c.inProgress) << c.now.toString().toStdString();
}

// ---- The page and its phase bodies --------------------------------------------

class NotePhaseBodiesTest : public TempDirTest
{
protected:
    // The base class goes first, as the lines after it already ask for paths in the temporary
    // folder.
    void SetUp() override
    {
        TempDirTest::SetUp();
        defaults = std::make_unique<UserDefaults>(tempFile(QStringLiteral("defaults.ini")));
        // The store's clock reads the fixture's now at each call and doesn't copy it, so a test
        // that moves now moves the store's time too.
        notes = std::make_unique<NotesStore>(NotesStore::Locations{tempPath(), tempFile(QStringLiteral("Trash"))}, *defaults,
                                             [this] { return now; });
        toast = std::make_unique<ToastState>(timers);
    }

    // Builds a page wired to the fixture. Services and date context go in before the mode, the
    // store and the session, so the page has its clock and recorders before it gets anything to
    // react to. The page receives plain pointers to the store, toast and session, so it must not
    // outlive the fixture; tests keep it in a local variable.
    std::unique_ptr<NotePageModel> makePage(NotePageModel::Mode mode)
    {
        auto p = std::make_unique<NotePageModel>();
        NotePageServices s;
        s.copyText = [this](const QString &text) { clipboard = text; };
        // Records the address and reports success, so no browser is started and a test can count
        // what would have been opened.
        s.openUrl = [this](const QUrl &url) {
            opened.push_back(url);
            return true;
        };
        // Event names are kept and their properties dropped, so tests can count events but not
        // check their data.
        s.track = [this](const QString &name, const QVariantMap &) { events.push_back(name); };
        s.now = [this] { return now; };
        p->setServices(std::move(s));
        // A fixed locale and time zone keep date texts the same on every machine.
        p->setDateContext({QLocale(QLocale::English, QLocale::UnitedStates), QTimeZone::utc()});
        p->setMode(mode);
        p->setNotesStore(notes.get());
        p->setToast(toast.get());
        p->setSession(&session);
        return p;
    }

    // Puts a note into the store's list and persists it with all its content. It is dated the day
    // before now. With lines at 0 the transcript is left untouched, which gives a note with
    // nothing to summarize. The returned note is a copy that later edits in the store don't reach,
    // so look the note up by its id to see them.
    Sample::Note storeNote(const QString &title, int lines, std::optional<QString> summary = std::nullopt,
                           std::optional<QString> userNotes = std::nullopt)
    {
        Sample::Note n;
        n.id = QUuid::createUuid();
        n.title = title;
        n.savedAt = QDateTime(QDate(2026, 3, 9), QTime(14, 5), Qt::UTC);
        n.time = NotesStore::timeLabel(n.savedAt, now);
        if (lines > 0)
            n.transcript = segments(lines);
        n.summaryMarkdown = summary;
        n.userNotes = userNotes;
        notes->insertNoteAtTop(n);
        (void)notes->persist(n, NotesStore::allContent);
        return n;
    }

    // A page in ready mode that is handed the note itself. The last test takes the other way in
    // and names the note by its id.
    std::unique_ptr<NotePageModel> readyPage(const Sample::Note &note)
    {
        auto p = makePage(NotePageModel::Mode::ready);
        p->setModeNote(note);
        return p;
    }

    int count(const QString &event) const { return int(std::count(events.begin(), events.end(), event)); }

    // Members are destroyed from the bottom up: the toast before the timers it was built on, the
    // store before the defaults and the time it was given. Keep this order when adding members.
    QDateTime now = QDateTime(QDate(2026, 3, 10), QTime(15, 7), Qt::UTC);
    ManualClock timers;
    std::unique_ptr<UserDefaults> defaults;
    std::unique_ptr<NotesStore> notes;
    std::unique_ptr<ToastState> toast;
    FakeNoteSession session;
    std::vector<QString> events;
    std::vector<QUrl> opened;
    QString clipboard;
};

TEST_F(NotePhaseBodiesTest, StartCarriesTheNotesWrittenWhileScheduled)
{
    auto page = makePage(NotePageModel::Mode::live);
    session.setStatus(Status::scheduled);
    session.setUserNotes(QStringLiteral("agenda: budget"));
    page->startRecording();
    // Comparing the whole list also proves that nothing else was asked of the session, neither
    // twice nor before the start.
    EXPECT_EQ(session.calls, std::vector<QString>{QStringLiteral("start")});
    EXPECT_EQ(session.startedWithNotes, QStringLiteral("agenda: budget"));
}

TEST_F(NotePhaseBodiesTest, RecordingNotesKeepTheirPicturesInTheSessionFolder)
{
    auto page = makePage(NotePageModel::Mode::live);
    session.directory = tempFile(QStringLiteral("sessions/2026-03-10T15-07-00Z"));
    session.setStatus(Status::recording);
    page->refresh();
    EXPECT_EQ(page->phase(), Phase::recording);
    EXPECT_EQ(page->sessionDirectory(), *session.directory);
    // Notes typed while recording go straight to the session.
    page->setRecordingNotes(QStringLiteral("# Agenda\n![[A.png]]\n"));
    // The text must arrive character for character, with the picture embed and the final newline.
    EXPECT_EQ(session.userNotes(), QStringLiteral("# Agenda\n![[A.png]]\n"));
}

TEST_F(NotePhaseBodiesTest, TheRecordingsErrorShowsOnTheLiveNoteThroughItsProcessing)
{
    auto page = makePage(NotePageModel::Mode::live);
    QSignalSpy changed(page.get(), &NotePageModel::recordingErrorChanged);
    session.setStatus(Status::recording);
    page->refresh();
    EXPECT_EQ(page->recordingError(), QString());
    session.fileError = QStringLiteral("Part of this recording couldn’t be saved (write me.wav: No space left on device).");
    session.touch();
    EXPECT_EQ(page->recordingError(), session.fileError);
    EXPECT_EQ(changed.count(), 1);
    // The error stays set in the session while the status moves on, so the page has to carry it
    // from one phase into the next.
    session.setStatus(Status::summarizing);
    page->refresh();
    EXPECT_EQ(page->phase(), Phase::processing);
    EXPECT_EQ(page->recordingError(), session.fileError);
    // Still 1: the error was announced when it appeared, and the change of phase with its refresh
    // must not announce the same text again.
    EXPECT_EQ(changed.count(), 1);
}

TEST_F(NotePhaseBodiesTest, ScheduledEventChipAndCheckedMeetingLink)
{
    auto page = makePage(NotePageModel::Mode::live);
    // The event started a minute ago and ends in ten, so now lies inside it.
    session.eventStart = now.addSecs(-60);
    session.eventEnd = now.addSecs(600);
    session.eventLink = QUrl(QStringLiteral("https://meet.google.com/abc-defg-hij"));
    session.setStatus(Status::scheduled);
    EXPECT_EQ(page->phase(), Phase::scheduled);
    EXPECT_TRUE(page->eventInProgress());
    EXPECT_TRUE(page->hasMeetingLink());
    EXPECT_EQ(page->meetingLinkLabel(), QStringLiteral("Join Meet"));
    EXPECT_EQ(page->meetingProvider(), QStringLiteral("googleMeet"));
    page->openMeetingLink();
    ASSERT_EQ(opened.size(), 1u);

    // A look-alike host is a plain link; an address of another scheme is no link at all.
    session.eventLink = QUrl(QStringLiteral("https://zoom.us.attacker.example/j/1"));
    session.touch();
    EXPECT_EQ(page->meetingLinkLabel(), QStringLiteral("Join meeting"));
    EXPECT_EQ(page->meetingProvider(), QStringLiteral(""));
    session.eventLink = QUrl(QStringLiteral("file:///home/user/.ssh/id_rsa"));
    // Now lies before the new start, so the event is no longer in progress.
    session.eventStart = now.addSecs(3600);
    session.touch();
    EXPECT_FALSE(page->hasMeetingLink());
    EXPECT_FALSE(page->eventInProgress());
    // Opening has to check the address itself and not rely on the link being hidden. The count
    // below stays at the one address opened earlier.
    page->openMeetingLink();
    EXPECT_EQ(opened.size(), 1u);
}

TEST_F(NotePhaseBodiesTest, LiveSummaryEditBeforeTheNoteExistsIsKept)
{
    auto page = makePage(NotePageModel::Mode::live);
    NoteSummary s;
    s.title = QStringLiteral("Sync");
    s.markdownBody = QStringLiteral("## Generated");
    session.summary = s;
    // The finished summary puts the page in the ready phase although the status is still
    // summarizing. In the error test above, the same status without it gives processing.
    session.phaseValue = Kind::done;
    session.setStatus(Status::summarizing);
    ASSERT_EQ(page->phase(), Phase::ready);
    page->edits()->saveSummaryMarkdown(QStringLiteral("## Edited"));
    // There is no note to write to yet, so the session holds the edit as its pending summary.
    EXPECT_EQ(session.pendingSummary, std::optional<QString>(QStringLiteral("## Edited")));
    // The snapshot shows the edit, so the editor's draft does not jump back.
    EXPECT_EQ(page->summaryMarkdown(), QStringLiteral("## Edited"));

    // Once the note exists, edits go to the store.
    const auto note = storeNote(QStringLiteral("Sync"), 2, QStringLiteral("## Generated"));
    // The id is what redirects the edits. The note must already be in the store by then, or the
    // save would find nothing to change.
    session.currentNote = note.id;
    session.touch();
    page->edits()->saveSummaryMarkdown(QStringLiteral("## Stored"));
    // Found again by id, because note is the copy made before the edit.
    const auto stored = std::find_if(notes->notes().begin(), notes->notes().end(), [&](const auto &n) { return n.id == note.id; });
    ASSERT_NE(stored, notes->notes().end());
    EXPECT_EQ(stored->summaryMarkdown, std::optional<QString>(QStringLiteral("## Stored")));
}

TEST_F(NotePhaseBodiesTest, RecordingRowsAreFinishedLinesAndPartialsAreSpeakingBubbles)
{
    auto page = makePage(NotePageModel::Mode::live);
    page->setMyName(QStringLiteral("Ana"));
    session.segments = segments(2);
    // The guest has unfinished text and the user is talking without any yet; both must get a
    // bubble.
    session.partialThem = QStringLiteral("so the");
    session.themTalking = true;
    session.meTalking = true;
    session.setStatus(Status::recording);
    // Two segments, two rows: the unfinished "so the" must not show up among the finished lines.
    EXPECT_EQ(page->transcriptRows()->count(), 2);
    ASSERT_EQ(page->speaking()->count(), 2);
    EXPECT_EQ(page->speaking()->rows().at(0).name, QStringLiteral("Guest"));
    EXPECT_EQ(page->speaking()->rows().at(1).name, QStringLiteral("Ana"));
    session.setStatus(Status::paused);
    // Pausing empties the bubbles although both talking flags and the unfinished text are still
    // set in the session.
    EXPECT_EQ(page->speaking()->count(), 0);

    // Until the session names its note, the document id is a fixed text. After that it is built
    // from the note's id, in upper case and without braces, and the change is announced once.
    EXPECT_EQ(page->recordingNotesDocumentId(), QStringLiteral("live-recording-notes"));
    const QUuid id = QUuid::createUuid();
    QSignalSpy ids(page.get(), &NotePageModel::documentIdsChanged);
    session.currentNote = id;
    session.touch();
    EXPECT_EQ(ids.count(), 1);
    EXPECT_EQ(page->recordingNotesDocumentId(), id.toString(QUuid::WithoutBraces).toUpper() + QStringLiteral("-recording-notes"));
}

TEST_F(NotePhaseBodiesTest, ReadyTranscriptTabFilterLayoutAndEvents)
{
    // Declared before the tab, which gets a pointer to it, so it is destroyed after the tab.
    TranscriptRowsModel source;
    ReadyTranscriptTabModel tab;
    QAbstractItemModelTester tester(tab.matches(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    tab.setTracker([this](const QString &e) { events.push_back(e); });
    source.setRows(manyRows(40));
    tab.setSource(&source);
    // 40 rows are the most that go without a scroll area of their own, and row 41 switches it on.
    // The second setRows goes to the source alone, so this also proves that the tab follows its
    // source without being given it again.
    EXPECT_FALSE(tab.usesOwnScroll());
    source.setRows(manyRows(41));
    EXPECT_TRUE(tab.usesOwnScroll());
    EXPECT_EQ(tab.matches()->count(), 41);

    tab.appear();
    EXPECT_EQ(count(QStringLiteral("Dranivo Transcript Viewed")), 1);
    tab.setQuery(QStringLiteral("line 4"));
    EXPECT_EQ(tab.matches()->count(), 2); // line 4 and line 40
    // Typing on narrows two matches to one but belongs to the same search, so no second event is
    // sent.
    tab.setQuery(QStringLiteral("line 40"));
    EXPECT_EQ(tab.matches()->count(), 1);
    EXPECT_EQ(count(QStringLiteral("Dranivo Transcript Searched")), 1); // one per search
    tab.setQuery(QStringLiteral(""));
    // Emptying the field ended the first search, so this letter starts another and the count goes
    // to 2.
    tab.setQuery(QStringLiteral("b"));
    EXPECT_EQ(count(QStringLiteral("Dranivo Transcript Searched")), 2);
    // Spaces alone don't filter and don't count as a search, yet the field isn't empty, so the
    // clear button stays.
    tab.setQuery(QStringLiteral("   "));
    EXPECT_EQ(tab.matches()->count(), 41);
    EXPECT_TRUE(tab.showsClear());
    EXPECT_EQ(count(QStringLiteral("Dranivo Transcript Searched")), 2);

    tab.setQuery(QStringLiteral(" xyz "));
    EXPECT_EQ(tab.matches()->count(), 0);
    // The message quotes the query as typed, with its spaces.
    EXPECT_EQ(tab.noMatchText(), QStringLiteral("No matches for \" xyz \"."));
    EXPECT_FALSE(tab.escape()); // clears, keeps the page
    EXPECT_EQ(tab.query(), QStringLiteral(""));
    EXPECT_TRUE(tab.escape()); // empty: leave
}

TEST_F(NotePhaseBodiesTest, ReadyTranscriptHeaderAndJumpFollowTheDistance)
{
    struct Step
    {
        double distance;
        bool header, jump;
    };
    // The header follows the direction: it hides as the distance grows (101.5 to 300) and returns
    // as it shrinks (162 to 100). The jump button depends on the current distance alone and starts
    // just past 160: not at 160, but at 160.5.
    const QList<Step> steps{
        {0, true, false},     {160, false, false}, // a jump of 160 from the end hides the header
        {160.5, false, true}, {162, false, true},  // changes of 2 or less leave it
        {100, true, false},   {101.5, true, false}, {300, false, true}, {7.9, true, false},
    };
    // One model runs through all the steps, since the header depends on the distance reported
    // before.
    ReadyTranscriptTabModel tab;
    int i = 0;
    for (const auto &s : steps) {
        tab.reportDistance(s.distance);
        EXPECT_EQ(tab.headerVisible(), s.header) << "step " << i;
        EXPECT_EQ(tab.showJumpToBottom(), s.jump) << "step " << i;
        ++i;
    }
}

TEST_F(NotePhaseBodiesTest, ReadyTitleAutosaveAndCommitRules)
{
    const auto note = storeNote(QStringLiteral("Weekly sync"), 3);
    auto page = readyPage(note);
    ReadyPhaseModel body;
    // A short interval lets the autosave fire soon while pumpUntil runs the event loop; the 10
    // seconds there are just the upper limit for a slow machine.
    body.setAutosaveInterval(30);
    body.setPage(page.get());
    body.appear();

    body.beginTitleEdit();
    EXPECT_EQ(body.titleDraft(), QStringLiteral("Weekly sync"));
    body.setTitleDraft(QStringLiteral("W"));
    body.setTitleDraft(QStringLiteral("We"));
    // Three quick drafts must lead to one save. The event count of 1 below shows that "W" and "We"
    // were not stored on the way, and the stored title has lost its outer spaces.
    body.setTitleDraft(QStringLiteral("  Weekly planning  "));
    EXPECT_TRUE(body.hasPendingAutosave());
    ASSERT_TRUE(pumpUntil([&] { return page->title() == QStringLiteral("Weekly planning"); }, 10s));
    EXPECT_EQ(count(QStringLiteral("Dranivo Notes Title Updated")), 1);

    // Return commits at once and cancels the pending save.
    body.setTitleDraft(QStringLiteral("Budget review"));
    body.endTitleEdit();
    // A save left pending here would commit the same title a second time later on.
    EXPECT_FALSE(body.hasPendingAutosave());
    EXPECT_EQ(page->title(), QStringLiteral("Budget review"));
    EXPECT_EQ(count(QStringLiteral("Dranivo Notes Title Updated")), 2);

    // Blank or unchanged titles are never committed.
    for (const QString &t : {QStringLiteral(""), QStringLiteral("   "), QStringLiteral("Budget review")}) {
        body.beginTitleEdit();
        body.setTitleDraft(t);
        // Each round ends the edit in the regular way, so the check has to sit in the commit
        // itself: a note can't lose its title to a blank draft, and an unchanged one sends no
        // event.
        body.endTitleEdit();
    }
    EXPECT_EQ(page->title(), QStringLiteral("Budget review"));
    EXPECT_EQ(count(QStringLiteral("Dranivo Notes Title Updated")), 2);
}

TEST_F(NotePhaseBodiesTest, ReadyDraftsEchoesOutsideChangesAndRevert)
{
    const auto note = storeNote(QStringLiteral("Sync"), 3, QStringLiteral("## Summary"), QStringLiteral("first"));
    auto page = readyPage(note);
    page->setActiveTab(Tab::notes);
    ReadyPhaseModel body;
    body.setPage(page.get());
    body.appear();
    EXPECT_EQ(body.notesDraft(), QStringLiteral("first"));
    EXPECT_FALSE(body.canRevert());

    // The editor commits, the user types on, then the commit echoes back.
    body.setNotesDraft(QStringLiteral("second"));
    body.commitNotes(QStringLiteral("second"));
    body.setNotesDraft(QStringLiteral("second and more"));
    ASSERT_EQ(page->userNotes(), QStringLiteral("second"));
    // The draft may be ahead of the store. The body has to recognise its own commit when it comes
    // back, or " and more" would be overwritten while the user types.
    EXPECT_EQ(body.notesDraft(), QStringLiteral("second and more"));
    EXPECT_TRUE(body.canRevert());
    EXPECT_EQ(body.copyLabel(), QStringLiteral("Copy notes"));

    // Revert goes back to the text as opened and stores it.
    body.revert();
    EXPECT_EQ(body.notesDraft(), QStringLiteral("first"));
    EXPECT_EQ(page->userNotes(), QStringLiteral("first"));
    EXPECT_FALSE(body.canRevert());

    // A change the view never made replaces the draft and the baseline.
    (void)notes->setUserNotes(note.id, QStringLiteral("from elsewhere"));
    // The change was made on the store alone and reached the draft through the page, with no call
    // on the body.
    EXPECT_EQ(body.notesDraft(), QStringLiteral("from elsewhere"));
    EXPECT_FALSE(body.canRevert());

    // Copying the summary: a heading of the title, an empty line, the summary.
    page->setActiveTab(Tab::summary);
    // What is copied depends on the active tab, so the tab is switched first.
    body.copyActiveTab();
    EXPECT_EQ(clipboard, QStringLiteral("# Sync\n\n## Summary"));
    EXPECT_EQ(body.summaryDocumentId(), note.id.toString(QUuid::WithoutBraces).toUpper() + QStringLiteral("-summary"));
}

TEST_F(NotePhaseBodiesTest, ReadyTabsFollowAutoSummarizeAndTheSummary)
{
    const auto note = storeNote(QStringLiteral("Sync"), 3);
    auto page = readyPage(note);
    // Set before the body is attached, so that the body has to move the page off a tab it doesn't
    // offer.
    page->setActiveTab(Tab::summary);
    ReadyPhaseModel body;
    body.setAutoSummarize(false);
    body.setPage(page.get());
    body.appear();
    EXPECT_EQ(page->activeTab(), Tab::notes); // no summary tab with auto-summarize off
    EXPECT_EQ(body.tabs(), (QList<int>{int(Tab::notes), int(Tab::transcript)}));
    EXPECT_TRUE(body.offersNotesSummarize());

    // Summarize from the notes tab: the summary tab, then the request.
    body.summarizeFromNotes();
    EXPECT_EQ(page->activeTab(), Tab::summary);
    // The request is the latest call on the session; its suffix marks it as asked for by the user.
    EXPECT_EQ(session.calls.back(), QStringLiteral("regenerate:manual"));
    // Back to the notes, so that the arriving summary has a tab to move away from.
    page->setActiveTab(Tab::notes);

    // A summary arriving while the notes tab is open moves to it.
    QSignalSpy arrived(&body, &ReadyPhaseModel::summaryArrived);
    (void)notes->updateSummaryMarkdown(note.id, QStringLiteral("## Done"));
    EXPECT_EQ(page->activeTab(), Tab::summary);
    EXPECT_EQ(arrived.count(), 1);
    EXPECT_EQ(body.summaryContent(), ReadyPhaseModel::SummaryContent::editor);
    EXPECT_FALSE(body.offersNotesSummarize());

    // The transcript box fills only past 40 lines.
    page->setActiveTab(Tab::transcript);
    // The note has three lines, far below the limit.
    EXPECT_FALSE(body.bodyFills());
    EXPECT_EQ(body.copyLabel(), QStringLiteral("Copy transcript"));
}

TEST_F(NotePhaseBodiesTest, SummaryContentWithoutSummary)
{
    // Both notes lack a summary and differ in their transcript: two lines give something to
    // summarize, so the call to action shows, while none leaves the tab empty.
    auto withTranscript = readyPage(storeNote(QStringLiteral("A"), 2));
    auto without = readyPage(storeNote(QStringLiteral("B"), 0));
    // Declared after the pages they point to, so they are destroyed first.
    ReadyPhaseModel a, b;
    a.setPage(withTranscript.get());
    b.setPage(without.get());
    EXPECT_EQ(a.summaryContent(), ReadyPhaseModel::SummaryContent::callToAction);
    EXPECT_EQ(b.summaryContent(), ReadyPhaseModel::SummaryContent::empty);
    EXPECT_EQ(b.copyLabel(), QStringLiteral("")); // empty notes on the summary tab: no copy button
}

TEST_F(NotePhaseBodiesTest, PlainEditorTypingCommitsOnceAfterAPauseAndOnLeaving)
{
    const auto note = storeNote(QStringLiteral("Sync"), 1, std::nullopt, QStringLiteral("start"));
    auto page = readyPage(note);
    page->setActiveTab(Tab::notes);
    ReadyPhaseModel body;
    body.setEditorCommitInterval(30);
    body.setPage(page.get());
    body.appear();
    body.editNotes(QStringLiteral("start a"));
    body.editNotes(QStringLiteral("start ab"));
    // Nothing has run the event loop since the typing, so the commit timer can't have fired yet.
    EXPECT_EQ(page->userNotes(), QStringLiteral("start")); // not yet
    ASSERT_TRUE(pumpUntil([&] { return page->userNotes() == QStringLiteral("start ab"); }, 10s));

    // Leaving with typing not yet committed stores it at once.
    body.setEditorCommitInterval(60'000);
    body.editNotes(QStringLiteral("start abc"));
    // With the interval at 60'000 and no event loop running, the timer can't store the text, so it
    // has to be disappear() that does.
    body.disappear();
    EXPECT_EQ(page->userNotes(), QStringLiteral("start abc"));
}

// What was typed into a note and waits for its commit is stored with that
// note when the page leaves it: when the page goes (it drops the note's
// content from the list first, which reads as the note emptied), and when it
// follows the window to another note or to none (a page on its way out is
// deleted later than the window moves on). The note taken up keeps its own.
TEST_F(NotePhaseBodiesTest, TypingIsStoredWithItsNoteWhenThePageMovesToAnother)
{
    enum class Typed { notes, summary, title };
    // noteCloses clears the page's note id. anotherOpens clears it and then sets the other one, so
    // the page passes through a moment without a note.
    enum class Leave { pageGoes, noteCloses, anotherOpens };
    struct Case
    {
        const char *name;
        Typed typed;
        Leave leave;
    };
    const Case cases[] = {
        {"notes, then the page goes", Typed::notes, Leave::pageGoes},
        {"summary, then the page goes", Typed::summary, Leave::pageGoes},
        {"notes, then the note closes", Typed::notes, Leave::noteCloses},
        {"notes, then a linked note opens", Typed::notes, Leave::anotherOpens},
        {"summary, then a linked note opens", Typed::summary, Leave::anotherOpens},
        {"title, then a linked note opens", Typed::title, Leave::anotherOpens},
    };
    // A note as stored: its title, notes and summary.
    const auto stored = [this](const Sample::Note &n) {
        // A new page looks the note up by its id, so the comparison sees what the store holds and
        // not what the page under test still shows.
        auto reader = makePage(NotePageModel::Mode::ready);
        reader->setNoteIdText(uuidText(n.id));
        reader->appear();
        return QStringList{reader->title(), reader->userNotes(), reader->summaryMarkdown()};
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto first = storeNote(QStringLiteral("Planning"), 1, QStringLiteral("## Plan"), QStringLiteral("before"));
        // Its texts differ from those of the first note, so a commit that lands on the wrong note
        // shows up in the comparison.
        const auto other = storeNote(QStringLiteral("Roadmap"), 1, QStringLiteral("## Road"), QStringLiteral("Roadmap notes stay"));
        auto page = readyPage(first);
        page->setActiveTab(c.typed == Typed::summary ? Tab::summary : Tab::notes);
        ReadyPhaseModel body;
        // Long enough that the timer plays no part: what gets stored is stored by leaving.
        body.setEditorCommitInterval(60'000);
        body.setPage(page.get());
        body.appear();
        // Starts from the note as stored, in the order that stored() returns. Each case replaces
        // the one field it types into, so a stray write to another field fails as well.
        QStringList expected{QStringLiteral("Planning"), QStringLiteral("before"), QStringLiteral("## Plan")};
        switch (c.typed) {
        case Typed::notes:
            body.editNotes(QStringLiteral("before typed"));
            expected[1] = QStringLiteral("before typed");
            break;
        case Typed::summary:
            body.editSummary(QStringLiteral("## Plan typed"));
            expected[2] = QStringLiteral("## Plan typed");
            break;
        case Typed::title:
            body.beginTitleEdit();
            // The edit is left open, without endTitleEdit(), so leaving has to commit it.
            body.setTitleDraft(QStringLiteral("Planning typed"));
            expected[0] = QStringLiteral("Planning typed");
            break;
        }

        if (c.leave == Leave::pageGoes) {
            page->disappear();
        } else {
            page->setNoteIdText(QString());
            if (c.leave == Leave::anotherOpens)
                page->setNoteIdText(uuidText(other.id));
        }
        // Checked before the body disappears: the title edit must end with the move itself, or its
        // draft would stay open over the next note.
        EXPECT_FALSE(body.editingTitle());
        // By now the page may show the other note. Typing still held back would be written there,
        // so both notes are compared after this call.
        body.disappear();

        EXPECT_EQ(stored(first).join(u'|'), expected.join(u'|'));
        // Holds in the cases that don't open this note too: it must come through each of them
        // unchanged.
        EXPECT_EQ(stored(other).join(u'|'), QStringLiteral("Roadmap|Roadmap notes stay|## Road"));
    }
}
