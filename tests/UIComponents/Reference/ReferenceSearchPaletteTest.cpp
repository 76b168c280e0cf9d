/*
 * Tests the search palette's model without any UI: the rows it lists for a query, the data each
 * row gives, how the selection moves, and the order of signals when an entry is chosen. The
 * fixture builds fresh stores in a temporary directory and hands them to the model, so a test
 * changes a store or the query and then reads the rows back. Commands appear only once they are
 * registered with the shortcut store, so tests that need them register them first. Time comes from
 * a stepped clock, so the close delay passes only when a test advances it.
 */
#include "States/ReferenceSearchPaletteModel.h"

#include "Foundation/UserDefaults.h"
#include "NoteData/ParticipantsIndex.h"
#include "NoteData/UserNameStore.h"
#include "States/FolderStore.h"
#include "States/ReferenceNotesStore.h"
#include "Mocks/MockParticipantsDirectory.h"
#include "Shortcuts/KeyboardShortcutStore.h"
#include "support/MeetingDetectionFakes.h"
#include "support/TempDir.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

using Kind = ReferenceSearchPaletteModel::Kind;

// Members are destroyed in reverse order of declaration: the tester goes before the palette it
// watches, and the palette before the stores and the clock it was built from. Declare a new
// dependency above whatever uses it.
class ReferenceSearchPalette : public TempDirTest
{
protected:
    void SetUp() override
    {
        TempDirTest::SetUp();
        defaults = std::make_unique<UserDefaults>(tempFile(QStringLiteral("defaults.ini")));
        folders = std::make_unique<FolderStore>(tempFile(QStringLiteral("folders.json")));
        userName = std::make_unique<UserNameStore>(*defaults);
        index = std::make_unique<ParticipantsIndex>(tempFile(QStringLiteral("index.json")), false);
        // Built from the three objects before it and needed by the palette after it, so this order
        // has to stay.
        participants = std::make_unique<MockParticipantsDirectory>(*userName, *index, *defaults);
        palette = std::make_unique<ReferenceSearchPaletteModel>(notes, *folders, *participants, shortcuts, clock,
                                                                std::chrono::milliseconds(120));
        // Checks the model's consistency whenever it signals a change. In Fatal mode a wrong row
        // count or a bad insert or remove signal ends the run at once, even in a test that checks
        // something else.
        tester = std::make_unique<QAbstractItemModelTester>(palette.get(),
                                                            QAbstractItemModelTester::FailureReportingMode::Fatal);
    }

    // What the main view registers.
    void registerMainViewCommands()
    {
        // openSearch is registered as well, although the palette must not list it, so tests see
        // two command rows for three registrations. Each handler records its command in performed,
        // which shows whether anything ran.
        for (ShortcutCommand c : {ShortcutCommand::openSearch, ShortcutCommand::newNote, ShortcutCommand::toggleRecording})
            shortcuts.registerCommand(c, [this, c] { performed << c; });
    }

    // Reads the rows through their roles, as a view would, and keeps the model's order, so
    // comparing the result with a list checks the order too.
    QStringList titles(Kind kind) const
    {
        QStringList out;
        for (int row = 0; row < palette->rowCount(); ++row) {
            const QModelIndex i = palette->index(row);
            if (i.data(ReferenceSearchPaletteModel::KindRole).value<Kind>() == kind)
                out << i.data(ReferenceSearchPaletteModel::TitleRole).toString();
        }
        return out;
    }

    SteppedScheduler clock;
    std::unique_ptr<UserDefaults> defaults;
    ReferenceNotesStore notes;
    std::unique_ptr<FolderStore> folders;
    std::unique_ptr<UserNameStore> userName;
    std::unique_ptr<ParticipantsIndex> index;
    std::unique_ptr<MockParticipantsDirectory> participants;
    KeyboardShortcutStore shortcuts;
    std::unique_ptr<ReferenceSearchPaletteModel> palette;
    std::unique_ptr<QAbstractItemModelTester> tester;
    QList<ShortcutCommand> performed;
};

} // namespace

TEST_F(ReferenceSearchPalette, CommandsAreTheRegisteredOnesButNeverSearchCaptureOrDictation)
{
    // With nothing registered there is nothing to offer; the palette does not fall back on the
    // full list of commands.
    EXPECT_TRUE(palette->searchCommands().isEmpty());
    registerMainViewCommands();
    EXPECT_EQ(titles(Kind::command), (QStringList{QStringLiteral("New Note"), QStringLiteral("Start / Stop Recording")}));
    EXPECT_EQ(palette->index(0).data(ReferenceSearchPaletteModel::TrailingRole).toString(), QStringLiteral("Ctrl+N"));
    EXPECT_EQ(palette->index(0).data(ReferenceSearchPaletteModel::GroupTitleRole).toString(), QStringLiteral("Commands"));
    // The group title sits on the first row of its group only; later rows return an empty one, so
    // the heading is drawn once.
    EXPECT_EQ(palette->index(1).data(ReferenceSearchPaletteModel::GroupTitleRole).toString(), QString());

    // An override shows at once, and its removal brings the default back.
    shortcuts.setChord(KeyChord{QStringLiteral("j"), KeyChord::command | KeyChord::shift}, ShortcutCommand::newNote);
    EXPECT_EQ(palette->index(0).data(ReferenceSearchPaletteModel::TrailingRole).toString(), QStringLiteral("Ctrl+Shift+J"));
    shortcuts.resetToDefault(ShortcutCommand::newNote);
    EXPECT_EQ(palette->index(0).data(ReferenceSearchPaletteModel::TrailingRole).toString(), QStringLiteral("Ctrl+N"));

    // Registers the whole set, so whatever is absent from the list below was left out by the
    // palette and not for want of a handler.
    for (ShortcutCommand c : Shortcuts::allCommands())
        shortcuts.registerCommand(c, [] {});
    QStringList expected;
    for (ShortcutCommand c : palette->searchCommands())
        expected << Shortcuts::rawValue(c);
    EXPECT_EQ(expected, (QStringList{QStringLiteral("newNote"), QStringLiteral("findInNote"), QStringLiteral("navigateNotes"), QStringLiteral("openSelectedNote"), QStringLiteral("deleteNote"),
                                     QStringLiteral("clearSelection"), QStringLiteral("scrollNote"), QStringLiteral("closeNote"), QStringLiteral("toggleRecording")}));
}

TEST_F(ReferenceSearchPalette, QueriesMatchTitlesSummariesAndNotesWithoutCase)
{
    registerMainViewCommands();
    // A query of spaces counts as no query: both commands stay and the notes are capped.
    palette->setQuery(QStringLiteral("   "));
    EXPECT_EQ(palette->searchNotes().size(), 6); // the nine canned notes, cut to six
    EXPECT_EQ(titles(Kind::command).size(), 2);

    palette->setQuery(QStringLiteral("REC"));
    EXPECT_EQ(titles(Kind::command), QStringList{QStringLiteral("Start / Stop Recording")});

    // The word "note" occurs only in this note's own text, not in its title or summary, so finding
    // it below proves that the notes text is searched.
    notes.insertNote(ReferenceSample::Note{QUuid::createUuid(), QStringLiteral("Plain title"), QStringLiteral("9:00 AM"),
                                           {}, QStringLiteral("Nothing here"), {}, false, {}, QStringLiteral("Today"),
                                           QStringLiteral("Write the release note today"), {}, {}, {}, {}, {}, {}},
                     0);
    // The outer spaces are trimmed before matching. Untrimmed, " note " would still occur inside
    // "release note today" but not in "New Note", so the command check is the one that proves the
    // trimming.
    palette->setQuery(QStringLiteral(" note "));
    EXPECT_TRUE(titles(Kind::command).contains(QStringLiteral("New Note")));
    EXPECT_TRUE(titles(Kind::note).contains(QStringLiteral("Plain title")));
    for (const ReferenceSample::Note &n : palette->searchNotes())
        EXPECT_TRUE(palette->noteMatches(n));

    // A query that every note's title holds lists them all, past six.
    for (int i = 0; i < 7; ++i)
        notes.insertNote(ReferenceSample::Note{QUuid::createUuid(), QStringLiteral("Zebra sync %1").arg(i), {}, {}, {}, {},
                                               false, {}, QStringLiteral("Today"), {}, {}, {}, {}, {}, {}, {}},
                         0);
    // Seven notes match and seven are listed: the cap of six holds for a blank query, not for a
    // typed one.
    palette->setQuery(QStringLiteral("zebra"));
    EXPECT_EQ(palette->searchNotes().size(), 7);
    palette->setQuery(QStringLiteral("nothing-matches-this"));
    EXPECT_EQ(palette->count(), 0);
    EXPECT_EQ(palette->emptyMessage(),
              QStringLiteral("Nothing matches \u201Cnothing-matches-this\u201D \u2014 try another folder, person, or note name."));
}

TEST_F(ReferenceSearchPalette, SnippetsStartNearTheMatch)
{
    const QString q = QStringLiteral("budget");
    struct Row
    {
        int lead;
        bool cut;
    };
    // The cases sit around the limit of 24 characters kept before the match. With a lead of 24 the
    // text stays whole; with 25 one character is dropped and an ellipsis takes its place; with 30
    // six are dropped.
    for (const Row row : {Row{0, false}, Row{10, false}, Row{24, false}, Row{25, true}, Row{30, true}}) {
        const QString source = QString(row.lead, QLatin1Char('x')) + QStringLiteral("Budget review");
        const QString expected = row.cut ? QChar(0x2026) + source.mid(row.lead - 24) : source;
        EXPECT_EQ(ReferenceSearchPaletteModel::snippet(source, q), expected) << row.lead;
    }
    // 30 characters before the match: the summary without its first six.
    const QString summary = QString(29, QLatin1Char('a')) + QStringLiteral(" budget");
    EXPECT_EQ(ReferenceSearchPaletteModel::snippet(summary, q), QChar(0x2026) + summary.mid(6));

    // Only a matching summary or notes text gives a subtitle; a title match gives none.
    ReferenceSample::Note n{QUuid::createUuid(), QStringLiteral("Budget"), {}, {}, QStringLiteral("no match"), {}, false,
                            {}, QStringLiteral("Today"), QStringLiteral("the budget draft"), {}, {}, {}, {}, {}, {}};
    // noteSnippet() works with the palette's current query, so that has to be set first. The note
    // itself need not be in the store.
    palette->setQuery(q);
    EXPECT_EQ(palette->noteSnippet(n), QStringLiteral("the budget draft"));
    // Without its notes text this note matches by title alone, so no snippet is left.
    n.userNotes.reset();
    EXPECT_EQ(palette->noteSnippet(n), std::nullopt);
    notes.insertNote(ReferenceSample::Note{QUuid::createUuid(), QStringLiteral("Q"), {}, {}, QStringLiteral("a budget b"),
                                           {}, false, {}, QStringLiteral("Today"), {}, {}, {}, {}, {}, {}, {}},
                     0);
    // The query is in capitals but the highlighted run below reads "budget": runs carry the note's
    // own spelling, not the query's.
    palette->setQuery(QStringLiteral("BUDGET"));
    int row = 0;
    // Looks the row up by title, so the test does not depend on how many entries come before it.
    while (palette->index(row).data(ReferenceSearchPaletteModel::TitleRole).toString() != QStringLiteral("Q"))
        ++row;
    const QVariantList runs = palette->index(row).data(ReferenceSearchPaletteModel::SnippetRunsRole).toList();
    // "a budget b" splits into the text before the match, the match and the text after it; only
    // the middle run is checked for its highlight.
    ASSERT_EQ(runs.size(), 3);
    EXPECT_EQ(runs.at(1).toMap().value(QStringLiteral("text")).toString(), QStringLiteral("budget"));
    EXPECT_TRUE(runs.at(1).toMap().value(QStringLiteral("highlighted")).toBool());
}

TEST_F(ReferenceSearchPalette, PeopleAreListedOnceInTheirFirstSpelling)
{
    const QUuid first = notes.notes().at(0).id;
    const QUuid second = notes.notes().at(1).id;
    // The later note gets its spelling first, so the order of adding and the order of notes in the
    // store disagree, and the expected "ANA RUIZ" shows that the store's order decides.
    participants->addParticipant(QStringLiteral("Ana Ruiz"), second);
    participants->addParticipant(QStringLiteral("ANA RUIZ"), first);
    participants->addParticipant(QStringLiteral("Dana Kim"), second);
    // Repeats in another case a name that a note already holds, so it must add no second entry.
    // "Zed" is in no note and comes after the people found in notes.
    participants->addPerson(QStringLiteral("dana kim"));
    participants->addPerson(QStringLiteral("Zed"));
    // The earlier note in the store wins the spelling; the user never enters through notes.
    EXPECT_EQ(palette->allPeople(), (QStringList{QStringLiteral("ANA RUIZ"), QStringLiteral("Dana Kim"), QStringLiteral("Zed")}));
    EXPECT_EQ(titles(Kind::person), (QStringList{QStringLiteral("ANA RUIZ"), QStringLiteral("Dana Kim"), QStringLiteral("Zed")}));
    EXPECT_EQ(palette->participant(QStringLiteral("dana KIM")).name, QStringLiteral("Dana Kim"));
    // An unknown name yields a new participant with an id of its own, which is not marked as the
    // user.
    const Participant fresh = palette->participant(QStringLiteral("Nobody"));
    EXPECT_EQ(fresh.name, QStringLiteral("Nobody"));
    EXPECT_FALSE(fresh.isMe);
    EXPECT_FALSE(fresh.id.isEmpty());
    // Matching works inside words: "ana" is found in "Dana" too, while "Zed" drops out.
    palette->setQuery(QStringLiteral("ana"));
    EXPECT_EQ(titles(Kind::person), (QStringList{QStringLiteral("ANA RUIZ"), QStringLiteral("Dana Kim")}));
}

TEST_F(ReferenceSearchPalette, ArrowsWrapAndTypingSelectsTheFirstEntry)
{
    registerMainViewCommands();
    QSignalSpy scroll(palette.get(), &ReferenceSearchPaletteModel::scrollToRowRequested);
    const int n = palette->count();
    ASSERT_GT(n, 2);
    // From the first row one step up wraps to the last, n - 1, and the step down after it wraps
    // back to 0. Each move asks the view to scroll.
    palette->moveSelection(-1);
    EXPECT_EQ(palette->selectedIndex(), n - 1);
    ASSERT_EQ(scroll.count(), 1);
    EXPECT_EQ(scroll.last().at(0).toInt(), n - 1);
    palette->moveSelection(1);
    EXPECT_EQ(palette->selectedIndex(), 0);
    palette->setSelectedIndex(2); // hover: no scrolling
    EXPECT_EQ(scroll.count(), 2);
    // Row 2 was selected, so the return to 0 comes from the new query.
    palette->setQuery(QStringLiteral("n"));
    EXPECT_EQ(palette->selectedIndex(), 0);

    // With one row a step wraps onto itself. With none, further down, the index must stay 0 and
    // activation must do nothing.
    palette->setQuery(QStringLiteral("Start / Stop"));
    ASSERT_EQ(palette->count(), 1);
    palette->moveSelection(1);
    EXPECT_EQ(palette->selectedIndex(), 0);
    palette->setQuery(QStringLiteral("nothing-matches-this"));
    palette->moveSelection(1);
    EXPECT_EQ(palette->selectedIndex(), 0);
    palette->activateSelected(); // nothing to choose
    EXPECT_TRUE(performed.isEmpty());
}

TEST_F(ReferenceSearchPalette, ChoosingClosesInTheRightOrderAndTheFlagFollowsAfterTheCloseTime)
{
    registerMainViewCommands();
    QStringList order;
    QObject::connect(palette.get(), &ReferenceSearchPaletteModel::closingStarted, [&] { order << QStringLiteral("close"); });
    QObject::connect(palette.get(), &ReferenceSearchPaletteModel::noteChosen, [&](const QString &, const QString &group) {
        order << QStringLiteral("note ") + group;
    });
    // Takes the place of the fixture's handler for this command, so that its run lands in the same
    // log as the signals.
    shortcuts.registerCommand(ShortcutCommand::newNote, [&] { order << QStringLiteral("command"); });
    QSignalSpy closed(palette.get(), &ReferenceSearchPaletteModel::closed);

    palette->choose(0); // "New Note": closes first, then runs
    EXPECT_EQ(order, (QStringList{QStringLiteral("close"), QStringLiteral("command")}));
    // The close time is 120 ms: at 119 closed must not have come yet, and one more millisecond
    // brings it.
    clock.advance(119);
    EXPECT_EQ(closed.count(), 0);
    clock.advance(1);
    EXPECT_EQ(closed.count(), 1);

    order.clear();
    palette->begin();
    // The last row is a note. A blank query lists the first six notes, so it is the store's note
    // at index 5, whose date group is expected below.
    const int noteRow = palette->count() - 1;
    palette->choose(noteRow);
    // A note is announced before the closing starts, the reverse of a command, which runs after
    // it.
    EXPECT_EQ(order, (QStringList{QStringLiteral("note ") + notes.notes().at(5).dateGroup, QStringLiteral("close")}));
    // A second close keeps the first one's time.
    clock.advance(60);
    palette->close();
    // 60 + 60 reaches 120 ms counted from the choice. Had close() started the time again, the
    // signal would be due only at 180 and the count would still be 1.
    clock.advance(60);
    EXPECT_EQ(closed.count(), 2);
}
