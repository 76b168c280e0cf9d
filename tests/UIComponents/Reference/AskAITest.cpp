/*
 * Tests the Ask AI windows' models without any view: the chat history, the popover's placement,
 * the canned answer and its typing, the question bar, the chat and the home. The timed parts take
 * a SteppedScheduler, so a test moves time by hand and can check the millisecond before and the
 * millisecond of a change. Its live() count shows whether a restart or a destroyed object left a
 * pending call behind. A question goes from the bar's submitted signal or a chosen history title
 * to a chat's active prompt, and AnswerRun then reveals the answer's blocks one after another
 * while Typewriter uncovers text by whole characters. List models are also run under
 * QAbstractItemModelTester, which aborts the test on a broken model signal or index.
 */
#include "Foundation/UserDefaults.h"
#include "NoteData/UserNameStore.h"
#include "AskAIWindows/AnswerRun.h"
#include "AskAIWindows/AskAIHomeModel.h"
#include "AskAIWindows/AskAnythingBarModel.h"
#include "AskAIWindows/AskChatBlocks.h"
#include "AskAIWindows/AskChatModel.h"
#include "AskAIWindows/ChatHistory.h"
#include "Kit/PopoverPlacement.h"
#include "AskAIWindows/Typewriter.h"
#include "support/MeetingDetectionFakes.h"
#include "support/TempDir.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTextBoundaryFinder>
#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// The cast is needed because attachments() cannot be called on a const bar. The list is read here
// and not changed.
QStringList names(const AskAnythingBarModel &bar)
{
    QStringList list;
    for (const auto &a : const_cast<AskAnythingBarModel &>(bar).attachments()->items())
        list << a.name;
    return list;
}

// Expected names come from the sample table itself, so rewording a sample does not break the
// attachment tests. The index is not checked and must lie within the table.
const QString sample(int i) { return AskAttachments::samples()[std::size_t(i)].name; }

} // namespace

// ---- History and recents ----

TEST(ChatHistoryTest, SamplesAreMadeOnceAndTheRecentsHeadTheirSections)
{
    const auto &sections = ChatHistory::samples();
    // Comparing addresses shows that one list is shared between callers. The ids in it therefore
    // stay the same from call to call, which the id comparison further down relies on.
    ASSERT_EQ(&sections, &ChatHistory::samples());
    ASSERT_EQ(sections.size(), 3u);
    EXPECT_EQ(sections[0].title, QStringLiteral("Today"));
    EXPECT_EQ(sections[1].title, QStringLiteral("Last 3 weeks"));
    EXPECT_EQ(sections[2].title, QStringLiteral("February"));
    EXPECT_EQ(sections[0].items.size(), 7u);
    EXPECT_EQ(sections[0].items[6].title, QStringLiteral("New chat"));
    QSet<QUuid> ids;
    for (const auto &s : sections)
        for (const auto &item : s.items)
            ids.insert(item.id);
    // The set drops duplicates, so ten ids for 7 + 2 + 1 chats means no two chats share one, even
    // across sections.
    EXPECT_EQ(ids.size(), 10);

    // Ten rows; only the first chat of a later section carries its title.
    const auto recents = ChatHistory::buildRecents(sections);
    ASSERT_EQ(recents.size(), 10u);
    for (std::size_t i = 0; i < recents.size(); ++i) {
        // The first section fills rows 0 to 6, so the second starts at 7 and the third at 9. Row 0
        // has no group although it starts a section.
        const std::optional<QString> want = i == 7 ? std::optional<QString>(QStringLiteral("Last 3 weeks"))
            : i == 9 ? std::optional<QString>(QStringLiteral("February")) : std::nullopt;
        EXPECT_EQ(recents[i].group, want) << i;
    }
    EXPECT_EQ(recents[7].item.title, QStringLiteral("Developer Feedback on AI Design Workflow"));
    EXPECT_EQ(recents[7].item.id, sections[1].items[0].id);

    // The test is on the section's position: an empty first section leaves the
    // next one's title in place, and an empty section adds nothing.
    const ChatHistoryItem a{QUuid::createUuid(), QStringLiteral("A"), QStringLiteral("doc"), QStringLiteral("1h")};
    const ChatHistoryItem b{QUuid::createUuid(), QStringLiteral("B"), QStringLiteral("message"), QStringLiteral("2h")};
    const auto edge = ChatHistory::buildRecents({{QUuid::createUuid(), QStringLiteral("Empty"), {}},
                                                 {QUuid::createUuid(), QStringLiteral("Second"), {a, b}},
                                                 {QUuid::createUuid(), QStringLiteral("Also empty"), {}}});
    ASSERT_EQ(edge.size(), 2u);
    EXPECT_EQ(edge[0].group, std::optional<QString>(QStringLiteral("Second")));
    EXPECT_EQ(edge[1].group, std::nullopt);

    ChatHistoryModel rows;
    QAbstractItemModelTester tester(&rows, QAbstractItemModelTester::FailureReportingMode::Fatal);
    // The full history has header rows as well: 3 headers and 10 chats make 13. The first header
    // is row 0 and its seven chats are rows 1 to 7, which puts the second header at row 8.
    ASSERT_EQ(rows.rowCount(), 13);
    EXPECT_TRUE(rows.data(rows.index(0), ChatHistoryModel::IsHeaderRole).toBool());
    EXPECT_EQ(rows.data(rows.index(8), ChatHistoryModel::TitleRole).toString(), QStringLiteral("Last 3 weeks"));
    RecentChatsModel home;
    EXPECT_EQ(home.rowCount(), 10);
    EXPECT_EQ(home.data(home.index(9), RecentChatsModel::GroupRole).toString(), QStringLiteral("February"));
    // The model gives text where buildRecents() gives an optional, so a row without a group reads
    // as an empty string.
    EXPECT_EQ(home.data(home.index(0), RecentChatsModel::GroupRole).toString(), QStringLiteral(""));
}

// ---- The canned answer ----

// The history popover (427 tall with its arrow, 2 from its anchor, 8 from
// the window's edges) below its button when it fits, else above, else on
// the roomier side.
TEST(PopoverPlacementTest, BelowWhenItFitsElseAboveElseTheRoomierSide)
{
    const struct
    {
        // The edge is the side of the popover that carries the arrow, so TopEdge means the popover
        // hangs below its button and BottomEdge means it stands above.
        const char *name;
        // The button's top and bottom and the window's height, in the same units. In the fourth
        // row 324 + 2 + 427 = 753 passes the limit of 752, and above there are only 300 units.
        // Neither side fits, and the 436 units below win.
        double top, bottom, window;
        Qt::Edge edge;
    } cases[] = {
        {"a header near the top", 40, 64, 760, Qt::TopEdge},
        {"the bar at the window's foot", 690, 720, 760, Qt::BottomEdge},
        {"exactly fits below", 100, 323, 760, Qt::TopEdge},       // 323 + 2 + 427 = 752 = 760 - 8
        {"a point short below, less room above", 300, 324, 760, Qt::TopEdge},
        {"exactly fits above", 437, 461, 760, Qt::BottomEdge},    // 437 - 2 - 427 = 8
        {"fits on neither side, more room below", 250, 270, 600, Qt::TopEdge},
        {"fits on neither side, more room above", 330, 350, 600, Qt::BottomEdge},
        {"equal room stays below", 290, 310, 600, Qt::TopEdge},
        {"a window shorter than the popover", 10, 30, 200, Qt::TopEdge},
    };
    // The margin of 8 from the window's edges is not passed in, so it is the function's own.
    // Changing it there shifts both "exactly fits" rows.
    for (const auto &c : cases)
        EXPECT_EQ(PopoverPlacement::arrowEdge(c.top, c.bottom, 427, 2, c.window), c.edge) << c.name;
}

TEST(AnswerScriptTest, IdsAndRevealPauses)
{
    const auto &blocks = AnswerScript::canned();
    ASSERT_EQ(blocks.size(), 13u);
    EXPECT_EQ(blocks[0].id(), QStringLiteral("thought:Thought for 1s"));
    // An id is made from the block's kind and text, so two thoughts with the same words share one.
    // Anything that needs a unique key per row has to use the model's BlockIdRole instead.
    EXPECT_EQ(blocks[0].id(), blocks[4].id());
    EXPECT_EQ(blocks[6].id(), QStringLiteral("divider"));
    // A bullet's number is part of its id, which keeps two bullets with the same text apart.
    EXPECT_EQ(blocks[9].id(), QStringLiteral("bullet:1:") + blocks[9].text);
    EXPECT_EQ(AnswerBlock({AnswerBlock::Kind::bullet, QStringLiteral("x"), 12}).id(), QStringLiteral("bullet:12:x"));

    // Pauses by block (1-based, as in the script); characters are what a
    // reader counts, so the dashes and the emoji are one each.
    const struct { int block; std::chrono::milliseconds pause; } rows[] = {
        {1, 750ms}, {2, 570ms}, {3, 750ms}, {4, 750ms}, {5, 750ms}, {6, 255ms}, {7, 110ms},
        {8, 110ms}, {9, 110ms}, {10, 590ms}, {11, 715ms}, {13, 395ms},
    };
    // Block 12 is left out of the table because its pause is worked out from its text below.
    for (const auto &row : rows)
        EXPECT_EQ(blocks[std::size_t(row.block - 1)].revealPause(), row.pause) << row.block;
    // For plain text the pause is 5 ms per character plus 140 ms. size() counts UTF-16 units,
    // which equals the number of characters a reader sees only while the text stays ASCII.
    EXPECT_EQ(blocks[11].revealPause(), 5ms * blocks[11].text.size() + 140ms) << "plain ASCII";
    // The thumb with its skin tone and the accented letter are two characters to a reader, so 2 ×
    // 5 + 140 = 150 ms. Counting code units would give a longer pause.
    EXPECT_EQ(AnswerBlock({AnswerBlock::Kind::text, QString::fromUtf8("👍🏽e\u0301")}).revealPause(), 150ms);
}

TEST(AnswerRunTest, PlaysTheScriptOnItsClockAndRestartsOnANewQuestion)
{
    SteppedScheduler clock;
    AnswerRun run(clock);
    QAbstractItemModelTester tester(&run, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QSignalSpy revealed(&run, &AnswerRun::revealedChanged);
    run.setPrompt(QStringLiteral("What did I miss?"));
    // Both a prompt and show() are needed to start a run, and here the prompt comes first.
    EXPECT_FALSE(run.working()) << "nothing plays before the view shows";
    run.show();
    EXPECT_TRUE(run.working());
    EXPECT_TRUE(run.running());
    // The run first works for 900 ms, then waits another 150 ms before block 1. Stepping to one
    // millisecond short of each limit catches a change that comes too early, and the last
    // millisecond one that comes too late.
    clock.advance(899);
    EXPECT_TRUE(run.working());
    clock.advance(1);
    EXPECT_FALSE(run.working());
    EXPECT_EQ(run.revealed(), 0);
    clock.advance(149);
    EXPECT_EQ(run.revealed(), 0);
    clock.advance(1);
    EXPECT_EQ(run.revealed(), 1);

    // Each block appears exactly its predecessor's pause later.
    const auto &blocks = AnswerScript::canned();
    // One block is already out, so step i waits for the pause of block i - 1 and ends with i + 1
    // blocks revealed. The latest mark must move on with it and leave the row before.
    for (std::size_t i = 1; i < blocks.size(); ++i) {
        clock.advance(blocks[i - 1].revealPause().count() - 1);
        ASSERT_EQ(run.revealed(), int(i)) << i;
        clock.advance(1);
        ASSERT_EQ(run.revealed(), int(i + 1)) << i;
        EXPECT_TRUE(run.data(run.index(int(i)), AnswerRun::LatestRole).toBool());
        EXPECT_FALSE(run.data(run.index(int(i) - 1), AnswerRun::LatestRole).toBool());
    }
    EXPECT_TRUE(run.running());
    // The last block's own pause still counts as running, although nothing is left to reveal after
    // it.
    clock.advance(blocks.back().revealPause().count());
    EXPECT_FALSE(run.running());
    EXPECT_EQ(run.revealed(), 13);
    EXPECT_TRUE(run.data(run.index(12), AnswerRun::LatestRole).toBool()) << "the last block stays latest";
    // One signal per block: setting the prompt and showing the view left the count at 0 and so
    // announced nothing.
    EXPECT_EQ(revealed.count(), 13);
    // Blocks 1 and 5 have equal ids in the script, yet their rows must differ for a view that keys
    // on this role.
    EXPECT_NE(run.data(run.index(0), AnswerRun::BlockIdRole), run.data(run.index(4), AnswerRun::BlockIdRole));

    // The same question starts nothing; a new one mid-run starts over.
    run.setPrompt(QStringLiteral("What did I miss?"));
    EXPECT_EQ(run.revealed(), 13);
    run.setPrompt(QStringLiteral("Next"));
    EXPECT_EQ(run.revealed(), 0);
    // 900 ms of work, 150 ms before the first block and its 750 ms pause end exactly when the
    // second block appears.
    clock.advance(900 + 150 + 750);
    EXPECT_EQ(run.revealed(), 2);
    run.setPrompt(QStringLiteral("Third"));
    EXPECT_EQ(run.revealed(), 0);
    EXPECT_TRUE(run.working());
    // The new run has one pending call of its own. A second one would be left from the old run and
    // would reveal blocks too early.
    EXPECT_EQ(clock.live(), 1) << "the old run's step is cancelled";
    clock.advance(900 + 150);
    EXPECT_EQ(run.revealed(), 1);

    // An empty question shows nothing and waits for nothing.
    run.setPrompt(QString());
    EXPECT_EQ(run.revealed(), 0);
    EXPECT_FALSE(run.working());
    EXPECT_EQ(clock.live(), 0);
}

TEST(AnswerRunTest, GoingAwayCancelsTheRun)
{
    SteppedScheduler clock;
    {
        // The inner scope destroys the run while its first call is still pending, and the
        // scheduler outlives it.
        AnswerRun run(clock);
        run.setPrompt(QStringLiteral("Hi"));
        run.show();
        EXPECT_EQ(clock.live(), 1);
    }
    EXPECT_EQ(clock.live(), 0);
    // Any call still held by the scheduler would now run against a destroyed object, so moving
    // well past the first steps has to do nothing.
    clock.advance(5000);
}

// ---- Typing ----

TEST(TypewriterTest, TypesWholeCharactersAndRestartsOnNewText)
{
    SteppedScheduler clock;
    // Delays and the current time both come from the stepped clock. With a real clock for either
    // one, the elapsed time would not match the timers.
    Typewriter writer(clock, clock.clock());
    // A skin-toned emoji, a flag and a letter with a combining accent are one step each.
    const QString text = QString::fromUtf8("a👍🏽🇫🇷e\u0301!");
    writer.setText(text);
    writer.show();
    // The first character is there as soon as show() returns, so it is recorded before the clock
    // moves.
    QStringList steps{writer.shown()};
    while (writer.typing()) {
        clock.advance(5);
        if (steps.last() != writer.shown())
            steps << writer.shown();
    }
    const QStringList want{QString::fromUtf8("a"), QString::fromUtf8("a👍🏽"), QString::fromUtf8("a👍🏽🇫🇷"),
                           QString::fromUtf8("a👍🏽🇫🇷e\u0301"), text};
    EXPECT_EQ(steps, want);
    // A fresh scheduler gives the common starting time. Five characters at 5 ms each make 25 ms,
    // as the last character has its pause too.
    EXPECT_EQ(clock.now(), SteppedScheduler().now().addMSecs(25)) << "the run ends after the last pause";

    // A new text mid-typing starts over from nothing.
    writer.setText(QStringLiteral("Hello"));
    clock.advance(10);
    // One letter shows at once and 10 ms add two more, which makes "Hel". The view is already
    // shown, so setText() alone starts the typing.
    EXPECT_EQ(writer.shown(), QStringLiteral("Hel"));
    writer.setText(QStringLiteral("Bye"));
    EXPECT_EQ(writer.shown(), QStringLiteral("B"));
    // Only the new text's timer may be left, or the old one would go on stepping through "Hello".
    EXPECT_EQ(clock.live(), 1);
    clock.advance(100);
    EXPECT_EQ(writer.shown(), QStringLiteral("Bye"));
    EXPECT_FALSE(writer.typing());
    writer.setText(QStringLiteral("Bye"));
    EXPECT_EQ(clock.live(), 0) << "the same text is not typed again";

    writer.setText(QString());
    EXPECT_EQ(writer.shown(), QStringLiteral(""));
    EXPECT_FALSE(writer.typing());
    EXPECT_EQ(clock.live(), 0);
}

// A renderer that keeps the event loop busy makes every timer late.
TEST(TypewriterTest, LateTimersCatchUpWithThePaceWithoutSplittingACharacter)
{
    // Passes calls on to the stepped clock with 12 ms added to every delay, while the clock itself
    // stays exact. The handle from the inner scheduler goes straight to the caller, so dropping it
    // still cancels the call.
    struct LateScheduler final : DelayScheduler
    {
        SteppedScheduler &inner;
        explicit LateScheduler(SteppedScheduler &s) : inner(s) {}
        std::unique_ptr<ScheduledCall> schedule(std::chrono::milliseconds delay, std::function<void()> fn) override
        {
            return inner.schedule(delay + std::chrono::milliseconds(12), std::move(fn));
        }
    };
    SteppedScheduler clock;
    LateScheduler late(clock);
    Typewriter writer(late, clock.clock());
    const QString text = QString::fromUtf8("Ship 👍🏽 on Friday 🇫🇷!");
    QStringList prefixes;
    // Cuts the text at grapheme boundaries to list every prefix that may be shown. The finder
    // starts at 0, so the first boundary it returns ends the first character, and -1 marks the
    // end.
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    for (qsizetype end = finder.toNextBoundary(); end != -1; end = finder.toNextBoundary())
        prefixes << text.left(end);
    const qint64 per = AnswerScript::perCharacter.count();
    const QDateTime start = clock.now();
    // Each change shows every character due by then, and whole ones only.
    int changes = 0;
    // Connected before the text is set, so that the first character, shown at 0 ms, is checked as
    // well.
    QObject::connect(&writer, &Typewriter::shownChanged, [&] {
        const qint64 elapsed = start.msecsTo(clock.now());
        const qsizetype shown = prefixes.indexOf(writer.shown());
        EXPECT_GE(shown, 0) << "a whole character at a time";
        // The index is the whole number of paces gone by, held at the last prefix. At 5 ms a
        // character, a change at 17 ms must show index 3, which is four characters. Adding one
        // character per timer would fall behind this.
        EXPECT_EQ(shown, std::min<qsizetype>(prefixes.size() - 1, elapsed / per)) << "at " << elapsed << " ms";
        ++changes;
    });
    writer.setText(text);
    writer.show();
    // The limit of one second turns a typewriter that never finishes into a failed check instead
    // of an endless loop.
    while (writer.typing() && start.msecsTo(clock.now()) < 1000)
        clock.advance(1);
    EXPECT_EQ(writer.shown(), text);
    // The text has 19 characters, so fewer than 9 changes must cover it.
    EXPECT_LT(changes, prefixes.size() / 2) << "several characters a step when late";
    // At most 19 × 5 + 12 = 107 ms: lateness must not add up over the steps, and just the last
    // pause may overrun.
    EXPECT_LE(start.msecsTo(clock.now()), prefixes.size() * per + 12) << "ends one late pause after its pace";
}

// ---- The bar ----

TEST(AskAnythingBarTest, SubmitSendsTheTypedTextAndEmptiesTheBar)
{
    AskAnythingBarModel bar;
    QSignalSpy sent(&bar, &AskAnythingBarModel::submitted);
    for (const QString &blank : {QString(), QStringLiteral("   "), QStringLiteral(" \n\t ")}) {
        bar.setText(blank);
        // An attachment does not make up for missing text: with blank text the bar still sends
        // nothing.
        bar.addSampleAttachment();
        EXPECT_FALSE(bar.hasText());
        bar.submit();
        EXPECT_EQ(sent.count(), 0);
        EXPECT_EQ(bar.text(), blank) << "nothing sent, nothing cleared";
    }
    bar.setText(QStringLiteral("  When is the launch?  "));
    bar.submit();
    ASSERT_EQ(sent.count(), 1);
    // Blanks around the text matter only for deciding whether there is any. The text itself is
    // sent untrimmed.
    EXPECT_EQ(sent.at(0).at(0).toString(), QStringLiteral("  When is the launch?  "));
    EXPECT_EQ(bar.text(), QStringLiteral(""));
    EXPECT_EQ(bar.attachmentCount(), 0);
}

TEST(AskAnythingBarTest, AttachmentsComeInSampleOrderAndRefillTheFirstGap)
{
    AskAnythingBarModel bar;
    QAbstractItemModelTester tester(bar.attachments(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    for (int i = 0; i < 5; ++i)
        bar.addSampleAttachment();
    // There are four samples, so the fifth attachment starts again with the first.
    EXPECT_EQ(names(bar), (QStringList{sample(0), sample(1), sample(2), sample(3), sample(0)}));
    const auto &items = bar.attachments()->items();
    EXPECT_NE(items[0].id, items[4].id) << "a copy gets its own id";

    // Removing one keeps the others' order; the next attach fills its gap.
    bar.removeAttachment(items[1].id.toString());
    EXPECT_EQ(names(bar), (QStringList{sample(0), sample(2), sample(3), sample(0)}));
    bar.addSampleAttachment();
    // Samples 0, 2 and 3 are still attached, so the next one is the lowest missing sample, 1. It
    // goes to the end of the list and not into the old position.
    EXPECT_EQ(names(bar).last(), sample(1));
    bar.removeAttachment(QStringLiteral("not an id"));
    // A string that is no valid id matches nothing and leaves all five attachments in place.
    EXPECT_EQ(bar.attachmentCount(), 5);
    EXPECT_EQ(bar.attachments()->data(bar.attachments()->index(0), AskAttachmentsModel::TintRole).value<QColor>(),
              QColor(0x6C, 0x8E, 0xF5));
}

TEST(AskAnythingBarTest, StatesFollowOpeningTextAndAttachments)
{
    struct Row
    {
        // The first line of switches is what the test does to the bar, the second what the bar
        // must then report. An attachment opens the bar by itself, and it hides the prompts even
        // where there are some.
        const char *name;
        bool prompts, opened, typed, attached;
        bool open, promptRow, attachmentRow;
    };
    const Row rows[] = {
        {"closed", true, false, false, false, false, false, false},
        {"blank text does not open", true, false, false, false, false, false, false},
        {"open without prompts", false, true, false, false, true, false, false},
        {"open with prompts", true, true, false, false, true, true, false},
        {"typing opens", true, false, true, false, true, true, false},
        {"attachments hide the prompts", true, true, false, true, true, false, true},
        {"attachments without prompts", false, false, false, true, true, false, true},
    };
    for (const Row &row : rows) {
        AskAnythingBarModel bar;
        if (row.prompts)
            bar.setPrompts({QStringLiteral("Summarize my week")});
        // Rows that type nothing still set blanks and a line break, so every one of them also
        // checks that such text does not open the bar.
        bar.setText(row.typed ? QStringLiteral("x") : QStringLiteral("  \n"));
        if (row.opened)
            bar.clickInput();
        if (row.attached)
            bar.addSampleAttachment();
        EXPECT_EQ(bar.isOpen(), row.open) << row.name;
        EXPECT_EQ(bar.showsPromptRow(), row.promptRow) << row.name;
        EXPECT_EQ(bar.showsAttachmentRow(), row.attachmentRow) << row.name;
        // The upper row is there when either inner row is. In this table the two are never shown
        // together.
        EXPECT_EQ(bar.showsUpperRow(), row.promptRow || row.attachmentRow) << row.name;
    }

    // Removing the last attachment of an open bar brings the prompts back.
    AskAnythingBarModel bar;
    bar.setPrompts({QStringLiteral("Summarize my week")});
    bar.clickInput();
    bar.addSampleAttachment();
    EXPECT_FALSE(bar.showsPromptRow());
    // The click keeps the bar open once the attachment is gone. Without it, an empty bar would
    // close and show no prompts.
    bar.removeAttachment(bar.attachments()->items()[0].id);
    EXPECT_TRUE(bar.showsPromptRow());
}

TEST(AskAnythingBarTest, FocusHoverAndTheHostsFlag)
{
    // Keyboard focus alone does not open the bar; focus under the pointer does.
    AskAnythingBarModel bar;
    bar.setFocused(true);
    EXPECT_FALSE(bar.userOpened());
    // Focus is given up first, so that taking it again under the pointer is a new change and not a
    // repeat.
    bar.setFocused(false);
    bar.setHovering(true);
    bar.setFocused(true);
    EXPECT_TRUE(bar.userOpened());
    EXPECT_TRUE(bar.expanded()) << "the host hears the bar open";

    // The host closing it takes the focus; an empty bar closes, typed text keeps it open.
    bar.setExpanded(false);
    EXPECT_FALSE(bar.userOpened());
    EXPECT_FALSE(bar.focused());
    EXPECT_FALSE(bar.isOpen());
    // The host's flag works both ways: opening the bar gives it the focus, as closing it took the
    // focus away.
    bar.setExpanded(true);
    EXPECT_TRUE(bar.focused());
    bar.setText(QStringLiteral("draft"));
    bar.setExpanded(false);
    // The host's flag is only one reason to be open. A draft is another, so expanded can be false
    // while the bar is still open.
    EXPECT_TRUE(bar.isOpen());

    // A chat from the history is sent as its title; what was typed stays.
    bar.addSampleAttachment();
    bar.setShowHistory(true);
    QSignalSpy sent(&bar, &AskAnythingBarModel::submitted);
    // Unlike submit(), this sends the given title and leaves the bar's own text and attachments
    // alone. It also closes the history popover.
    bar.chooseHistory(QStringLiteral("New chat"));
    ASSERT_EQ(sent.count(), 1);
    EXPECT_EQ(sent.at(0).at(0).toString(), QStringLiteral("New chat"));
    EXPECT_FALSE(bar.showHistory());
    EXPECT_EQ(bar.text(), QStringLiteral("draft"));
    EXPECT_EQ(bar.attachmentCount(), 1);
}

// ---- The chat's question and the home ----

TEST(AskChatModelTest, StartsFromTheHostAndFollowsOnlyItsOwnQuestions)
{
    AskChatModel chat;
    chat.setPrompt(QStringLiteral("Summarize my week"));
    chat.setQuickPrompt(true);
    // Ends the setup, as QML does once the initial properties are set. The host's prompt and quick
    // mark are taken over at this point, so they must be set before it, and a later setPrompt() no
    // longer changes the active question.
    chat.componentComplete();
    EXPECT_EQ(chat.activePrompt(), QStringLiteral("Summarize my week"));
    EXPECT_TRUE(chat.activeQuick());
    chat.setPrompt(QStringLiteral("ignored"));
    EXPECT_EQ(chat.activePrompt(), QStringLiteral("Summarize my week"));

    // The same question again only drops the quick mark.
    QSignalSpy prompt(&chat, &AskChatModel::activePromptChanged);
    chat.ask(QStringLiteral("Summarize my week"));
    EXPECT_FALSE(chat.activeQuick());
    // No signal for an unchanged question, so whatever listens for a new prompt does not start the
    // answer again.
    EXPECT_EQ(prompt.count(), 0);
    chat.setShowHistory(true);
    chat.chooseHistory(QStringLiteral("Clarify meeting goals"));
    EXPECT_FALSE(chat.showHistory());
    EXPECT_EQ(chat.activePrompt(), QStringLiteral("Clarify meeting goals"));
}

// The base class provides tempFile(), which keeps the stored defaults in a temporary directory and
// away from the user's own settings.
class AskAIHome : public TempDirTest
{
};

TEST_F(AskAIHome, GreetingUsesTheTrimmedNameOrMe)
{
    UserDefaults defaults(tempFile(QStringLiteral("defaults.ini")));
    UserNameStore names(defaults);
    AskAIHomeModel home;
    // The home works without a name store and then greets with the fallback name.
    EXPECT_EQ(home.greeting(), QStringLiteral("Hi Me, ask anything"));
    home.setUserNameStore(&names);
    QSignalSpy greeting(&home, &AskAIHomeModel::greetingChanged);
    // An empty name and one of blanks both fall back to "Me", while "  Ana \n" loses the space and
    // line break around it.
    for (const auto &[stored, shown] : {std::pair{"", "Me"}, std::pair{"   ", "Me"}, std::pair{"  Ana \n", "Ana"}}) {
        names.setDisplayNameInMemory(QString::fromUtf8(stored));
        EXPECT_EQ(home.greeting(), QStringLiteral("Hi %1, ask anything").arg(QString::fromUtf8(shown))) << stored;
    }
    // A lower bound, because the signal may also come when the greeting reads the same, as between
    // the empty name and the blank one.
    EXPECT_GE(greeting.count(), 2);

    home.openChat(QStringLiteral("New chat"));
    EXPECT_TRUE(home.chatOpen());
    EXPECT_EQ(home.chatPrompt(), QStringLiteral("New chat"));
    home.closeChat();
    EXPECT_FALSE(home.chatOpen());
}
