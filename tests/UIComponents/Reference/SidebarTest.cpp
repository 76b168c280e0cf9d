/*
 * Drives the sidebar's model together with the mock stores it reads: a test changes a store or
 * calls the model, then checks the other side, sometimes down to the folder file on disk. All
 * three stores come from one environment in a temporary directory, so a folder deleted through the
 * model shows up in the notes and in the selection as well. Creating and renaming a folder share
 * one draft text, and the tests go through the ways it can end: Return, lost focus, Escape and a
 * blank name. Two suites without a fixture check how selections compare and which row fill wins.
 */
#include "Participants/ParticipantRowsModel.h"
#include "States/DesignMockEnvironment.h"
#include "SidebarFolders/SidebarModel.h"
#include "support/TempDir.h"

#include <QAbstractItemModelTester>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

using Kind = NavSelection::Kind;

// Members are destroyed in reverse order: the tester first, then the model, then the environment,
// so the stores outlive the model that was handed pointers to them.
class SidebarTest : public TempDirTest
{
protected:
    void SetUp() override
    {
        // The base comes first, because the next line already asks it for file paths.
        TempDirTest::SetUp();
        env = std::make_unique<DesignMockEnvironment>(tempFile(QStringLiteral("defaults.ini")), tempFile(QStringLiteral("Data")));
        sidebar.setNotesStore(env->notesStore());
        sidebar.setFolderStore(env->folderStore());
        sidebar.setParticipantsStore(env->participantsStore());
        // In Warning mode a broken item model rule is logged and the run goes on.
        tester = std::make_unique<QAbstractItemModelTester>(sidebar.visiblePeople(), QAbstractItemModelTester::FailureReportingMode::Warning);
    }
    MockParticipantsDirectory &people() { return *env->participantsStore(); }
    FolderStore &folders() { return *env->folderStore(); }
    ReferenceNotesStore &notes() { return *env->notesStore(); }
    // Goes by position in the store, so the environment has to supply at least four notes: the
    // tests use 0 to 3.
    QUuid note(int i) const { return env->notesStore()->notes().at(i).id; }
    // Adds names to a note; a name given twice becomes a second entry by renaming a placeholder.
    void meet(int noteIndex, const QStringList &names)
    {
        for (const QString &name : names) {
            // Asks about this one note only; the same name in another note is added the plain way.
            if (!people().hasParticipant(name, note(noteIndex))) {
                people().addParticipant(name, note(noteIndex));
                continue;
            }
            people().addParticipant(QStringLiteral("placeholder"), note(noteIndex));
            // The rename goes by id, because afterwards two entries of this note carry the same
            // name.
            for (const Participant &p : people().participants(note(noteIndex)))
                if (p.name == QLatin1String("placeholder"))
                    people().renameParticipant(p.id, name, note(noteIndex));
        }
    }
    QStringList rowNames() const
    {
        // Reads the rows on show, which stop at five until the list is expanded; people() gives
        // the full list.
        QStringList out;
        for (const Participant &p : sidebar.visiblePeople()->rows())
            out << p.name;
        return out;
    }
    // Looks the id up at the current position. After a move the same index names another folder,
    // so a test that follows one folder keeps its id.
    QString folderId(int i) const { return env->folderStore()->folders().at(i).id.toString(QUuid::WithoutBraces); }
    QStringList folderNames() const
    {
        QStringList out;
        for (const Folder &f : env->folderStore()->folders())
            out << f.name;
        return out;
    }
    // Parsed from disk on each call, so it shows what was really saved and not what the store
    // holds in memory.
    QJsonArray storedFolders() const { return QJsonDocument::fromJson(readFile(env->folderStore()->filePath())).array(); }

    std::unique_ptr<DesignMockEnvironment> env;
    SidebarModel sidebar;
    std::unique_ptr<QAbstractItemModelTester> tester;
};

} // namespace

// A selection is its kind plus the payload that belongs to that kind: the id for a folder, the
// name for a person. Names compare with case, so "Dana" and "dana" are two selections, even though
// the people list merges them.
TEST(NavSelectionTest, EqualityAndHashFollowCaseAndPayload)
{
    const QUuid a = QUuid::createUuid(), b = QUuid::createUuid();
    const struct { NavSelection x, y; bool equal; } cases[] = {
        {NavSelection::of(Kind::allNotes), NavSelection::of(Kind::allNotes), true},
        {NavSelection::of(Kind::allNotes), NavSelection::of(Kind::starred), false},
        {NavSelection::ofFolder(a), NavSelection::ofFolder(a), true},
        {NavSelection::ofFolder(a), NavSelection::ofFolder(b), false},
        {NavSelection::ofPerson(QStringLiteral("Dana")), NavSelection::ofPerson(QStringLiteral("Dana")), true},
        {NavSelection::ofPerson(QStringLiteral("Dana")), NavSelection::ofPerson(QStringLiteral("dana")), false},
        // The payload of another case plays no part.
        {NavSelection{Kind::trash, a, QStringLiteral("x")}, NavSelection::of(Kind::trash), true},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(c.x == c.y, c.equal);
        // Hashes are compared only for equal pairs, since unequal values may share a hash.
        if (c.equal) {
            EXPECT_EQ(qHash(c.x), qHash(c.y));
        }
    }
    // The folder given twice collapses into one element, which leaves the folder and the person.
    QSet<NavSelection> set{NavSelection::ofFolder(a), NavSelection::ofFolder(a), NavSelection::ofPerson(QStringLiteral("a"))};
    EXPECT_EQ(set.size(), 2);
}

// The list merges names that differ only in case, shows the form met first and counts entries over
// all notes. Higher counts come first, and people added only by hand follow in the order they were
// added, so Zoe stays ahead of Yan.
TEST_F(SidebarTest, PeopleListTable)
{
    // The second "Ana Ruiz" takes the placeholder path in meet, which gives the note two entries
    // with that name.
    meet(0, {QStringLiteral("Dana Kim"), QStringLiteral("Ana Ruiz"), QStringLiteral("Ana Ruiz")});
    meet(1, {QStringLiteral("dana kim"), QStringLiteral("Leo")});
    meet(2, {QStringLiteral("Leo"), QStringLiteral("DANA KIM")});
    people().addPerson(QStringLiteral("ana ruiz"));   // found in notes: shown once, counted from them
    people().addPerson(QStringLiteral("Zoe"));        // only by hand: count 0, last
    people().addPerson(QStringLiteral("Yan"));
    people().renameMe(QStringLiteral("Leo"));         // the user is never listed, whatever the name

    // Each entry is the lower-case key, the name shown and the count. Dana Kim has 3, one from
    // each note in three spellings; Leo has 2 from notes 1 and 2, and the user's rename to Leo
    // adds nothing.
    const QList<SidebarModel::PersonEntry> expected{
        {QStringLiteral("dana kim"), QStringLiteral("Dana Kim"), 3},
        {QStringLiteral("ana ruiz"), QStringLiteral("Ana Ruiz"), 2}, // twice in one note counts twice
        {QStringLiteral("leo"), QStringLiteral("Leo"), 2},
        {QStringLiteral("zoe"), QStringLiteral("Zoe"), 0},
        {QStringLiteral("yan"), QStringLiteral("Yan"), 0},
    };
    EXPECT_EQ(sidebar.people(), expected);
    EXPECT_EQ(rowNames(), QStringList({QStringLiteral("Dana Kim"), QStringLiteral("Ana Ruiz"), QStringLiteral("Leo"), QStringLiteral("Zoe"), QStringLiteral("Yan")}));
    // Five people are all on show, so there is nothing to expand.
    EXPECT_FALSE(sidebar.showsPeopleToggle());

    // Selecting the row selects the form first met.
    sidebar.selectPerson(expected.first().name);
    EXPECT_EQ(sidebar.selectedPerson(), QStringLiteral("Dana Kim"));
}

TEST_F(SidebarTest, FiveAgainstSixPeopleAndShowAll)
{
    // The hint stands in for an empty list and goes once there is someone to show.
    EXPECT_TRUE(sidebar.showsPeopleHint());
    for (const char *name : {"A", "B", "C", "D", "E"})
        people().addPerson(QString::fromLatin1(name));
    EXPECT_FALSE(sidebar.showsPeopleHint());
    EXPECT_EQ(sidebar.visiblePeople()->count(), 5);
    EXPECT_FALSE(sidebar.showsPeopleToggle());

    people().addPerson(QStringLiteral("F"));
    // With a sixth person the list is cut to the first five, and the toggle appears.
    EXPECT_EQ(rowNames(), QStringList({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D"), QStringLiteral("E")}));
    EXPECT_TRUE(sidebar.showsPeopleToggle());
    sidebar.togglePeople();
    EXPECT_EQ(sidebar.visiblePeople()->count(), 6);

    // Back at five the toggle hides, but the expanded state is kept and not reset.
    sidebar.deletePerson(QStringLiteral("C"));
    EXPECT_EQ(rowNames(), QStringList({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("D"), QStringLiteral("E"), QStringLiteral("F")}));
    EXPECT_FALSE(sidebar.showsPeopleToggle());
    EXPECT_TRUE(sidebar.showAllPeople()); // kept for when the list grows again
}

TEST_F(SidebarTest, CountsFollowTheNotes)
{
    // Both counts are taken as a starting point, so the test does not depend on how many notes the
    // environment brings.
    const int all = notes().count();
    const int starred = sidebar.starredCount();
    QSignalSpy counts(&sidebar, &SidebarModel::countsChanged);
    folders().createFolder(QStringLiteral("Work"));
    // Flips the star whatever it was. The check below reads the new state to know the direction:
    // one more if the note is now starred, one fewer if not.
    notes().setStarred(note(3), !notes().notes().at(3).starred);
    notes().moveNote(note(3), folders().folders().first().id);
    EXPECT_EQ(sidebar.allNotesCount(), all); // filed notes still count under All notes
    EXPECT_EQ(sidebar.starredCount(), notes().notes().at(3).starred ? starred + 1 : starred - 1);
    // A lower bound only: how often the signal comes for these changes is left open.
    EXPECT_GE(counts.count(), 1);
}

TEST(SidebarRowStyleTest, FillPrecedence)
{
    using Fill = SidebarRowStyle::Fill;
    // The order of rank is drop target, active, hovered, clear. A row that is all three at once is
    // painted as a drop target.
    const struct { bool drop, active, hovering; Fill fill; } cases[] = {
        {false, false, false, Fill::clear},   {false, false, true, Fill::hovered},
        {false, true, false, Fill::active},   {false, true, true, Fill::active},
        {true, true, true, Fill::dropTarget}, {true, false, false, Fill::dropTarget},
    };
    for (const auto &c : cases)
        EXPECT_EQ(SidebarRowStyle::fill(c.drop, c.active, c.hovering), c.fill) << c.drop << c.active << c.hovering;
    // A selected row must stand out more than one under the pointer.
    EXPECT_GT(SidebarRowStyle::fillOpacity(Fill::active), SidebarRowStyle::fillOpacity(Fill::hovered));
    EXPECT_EQ(SidebarRowStyle::fillOpacity(Fill::dropTarget), 0.12);
    EXPECT_EQ(SidebarRowStyle::fillOpacity(Fill::clear), 0);
}

// Committing trims the draft, creates the folder at the end of the list, selects it and closes the
// field. Closing makes the field lose focus, which would commit again, so a focus loss on a closed
// field must do nothing.
TEST_F(SidebarTest, FolderFieldCreatesTrimmedAndCommitsOnce)
{
    folders().createFolder(QStringLiteral("Old"));
    // Attached after "Old" was made, so one insertion means that "Plans" was created once.
    QSignalSpy inserted(&folders(), &QAbstractItemModel::rowsInserted);

    sidebar.beginCreatingFolder();
    EXPECT_TRUE(sidebar.creatingFolder());
    sidebar.setDraftName(QStringLiteral("  Plans \n"));
    sidebar.commitFolderField();  // Return
    sidebar.folderFieldFocusLost(); // then the field loses focus as it closes
    EXPECT_EQ(inserted.count(), 1);
    EXPECT_EQ(folderNames(), QStringList({QStringLiteral("Old"), QStringLiteral("Plans")}));
    EXPECT_EQ(sidebar.selection(), NavSelection::ofFolder(folders().folders().last().id));
    EXPECT_FALSE(sidebar.creatingFolder());
    EXPECT_TRUE(sidebar.draftName().isEmpty());

    // Focus loss alone commits like Return; Escape and a blank name create nothing.
    sidebar.beginCreatingFolder();
    // No Return here: losing the focus is the only thing that commits this name.
    sidebar.setDraftName(QStringLiteral("Clicked away"));
    sidebar.folderFieldFocusLost();
    sidebar.beginCreatingFolder();
    sidebar.setDraftName(QStringLiteral("Escaped"));
    sidebar.cancelFolderField();
    sidebar.beginCreatingFolder();
    // Blank once trimmed, so the commit only closes the field.
    sidebar.setDraftName(QStringLiteral("   "));
    sidebar.commitFolderField();
    EXPECT_EQ(folderNames(), QStringList({QStringLiteral("Old"), QStringLiteral("Plans"), QStringLiteral("Clicked away")}));
    EXPECT_FALSE(sidebar.creatingFolder());
}

TEST_F(SidebarTest, FolderFieldRenamesInPlace)
{
    folders().createFolder(QStringLiteral("Old"));
    folders().createFolder(QStringLiteral("Other"));
    sidebar.selectFolder(folderId(0));
    // A copy taken before any renaming, compared at the end.
    const NavSelection selected = sidebar.selection();

    // Starting a rename while creating swaps the draft for the folder's name.
    sidebar.beginCreatingFolder();
    // Both edits use the same draft, so starting one has to end the other; otherwise a commit
    // could not tell whether to create or to rename.
    sidebar.beginRenaming(folderId(0));
    EXPECT_FALSE(sidebar.creatingFolder());
    EXPECT_EQ(sidebar.editingFolderId(), folderId(0));
    EXPECT_EQ(sidebar.draftName(), QStringLiteral("Old"));

    // A blank rename counts as no rename: the editing ends and the folder keeps its name.
    sidebar.setDraftName(QString());
    sidebar.commitFolderField(); // blank: the old name stays
    EXPECT_EQ(folderNames(), QStringList({QStringLiteral("Old"), QStringLiteral("Other")}));
    EXPECT_TRUE(sidebar.editingFolderId().isEmpty());

    sidebar.beginRenaming(folderId(0));
    sidebar.setDraftName(QStringLiteral(" New "));
    sidebar.cancelFolderField(); // Escape
    EXPECT_EQ(folderNames(), QStringList({QStringLiteral("Old"), QStringLiteral("Other")}));

    sidebar.beginRenaming(folderId(0));
    sidebar.setDraftName(QStringLiteral(" New "));
    // Commits like Return, with the spaces around the name removed.
    sidebar.folderFieldFocusLost();
    EXPECT_EQ(folderNames(), QStringList({QStringLiteral("New"), QStringLiteral("Other")}));
    EXPECT_EQ(sidebar.selection(), selected); // renaming never moves the selection
}

// Folder order lives in a sort index that is rewritten on every real move. A move past either end
// changes nothing and must not touch the file.
TEST_F(SidebarTest, MovesRenumberAndWriteTheFile)
{
    for (const char *name : {"A", "B", "C"})
        folders().createFolder(QString::fromLatin1(name));
    // Ids are kept from the start, because the moves below change which folder sits at which
    // index.
    const QString first = folderId(0), last = folderId(2);
    EXPECT_FALSE(sidebar.canMoveUp(first));
    EXPECT_TRUE(sidebar.canMoveDown(first));
    EXPECT_FALSE(sidebar.canMoveDown(last));

    // Swaps with the next neighbour: A B C becomes B A C. Moving C up then gives B C A.
    sidebar.moveFolderDown(first);
    EXPECT_EQ(folderNames(), QStringList({QStringLiteral("B"), QStringLiteral("A"), QStringLiteral("C")}));
    sidebar.moveFolderUp(last);
    EXPECT_EQ(folderNames(), QStringList({QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("A")}));

    // At the ends nothing moves and nothing is written.
    QFile::remove(folders().filePath());
    sidebar.moveFolderUp(folderId(0));
    sidebar.moveFolderDown(folderId(2));
    EXPECT_EQ(folderNames(), QStringList({QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("A")}));
    // The file was removed just before, so any save by the two moves would have brought it back.
    EXPECT_FALSE(QFile::exists(folders().filePath()));

    // A goes from place 2 to place 1, which gives B A C. This single move writes all three
    // folders, each with its new index.
    sidebar.moveFolderUp(folderId(2));
    const QJsonArray stored = storedFolders();
    ASSERT_EQ(stored.size(), 3);
    QStringList storedOrder;
    for (const QJsonValue &v : stored)
        storedOrder << QStringLiteral("%1:%2").arg(v[QStringLiteral("name")].toString()).arg(v[QStringLiteral("sortIndex")].toInt());
    // Sorted by name, so the test depends on the stored indexes and not on the order of entries in
    // the file.
    storedOrder.sort();
    EXPECT_EQ(storedOrder, QStringList({QStringLiteral("A:1"), QStringLiteral("B:0"), QStringLiteral("C:2")}));
}

TEST_F(SidebarTest, DeletingAFolderAsksFirstAndFreesItsNotes)
{
    for (const char *name : {"A", "B", "C"})
        folders().createFolder(QString::fromLatin1(name));
    // A copy of the id, still usable when positions shift after a deletion.
    const QUuid b = folders().folders().at(1).id;
    notes().moveNote(note(0), b);
    notes().moveNote(note(1), b);

    // Another folder than the one to be deleted is selected, so the first deletion can show that
    // it leaves the selection alone.
    sidebar.selectFolder(folderId(0));
    sidebar.requestDelete(folderId(1));
    EXPECT_TRUE(sidebar.deleteAlertPresented());
    EXPECT_EQ(sidebar.pendingDeleteName(), QStringLiteral("B"));
    // Cancelling also forgets the pending folder, which is why the confirmation that follows
    // deletes nothing.
    sidebar.dismissDeleteAlert(); // Cancel
    EXPECT_EQ(folders().count(), 3);
    sidebar.confirmDelete();      // nothing pending any more
    EXPECT_EQ(folders().count(), 3);

    // Another folder selected: the selection stays.
    sidebar.requestDelete(folderId(1));
    sidebar.confirmDelete();
    EXPECT_FALSE(sidebar.deleteAlertPresented());
    EXPECT_EQ(folderNames(), QStringList({QStringLiteral("A"), QStringLiteral("C")}));
    // Deleting a folder keeps its notes; they only lose their folder.
    EXPECT_FALSE(notes().notes().at(0).folderId.has_value());
    EXPECT_FALSE(notes().notes().at(1).folderId.has_value());
    EXPECT_EQ(sidebar.selection(), NavSelection::ofFolder(folders().folders().at(0).id));

    // The selected folder: back to All notes, the rest renumbered in the file.
    sidebar.requestDelete(folderId(0));
    sidebar.confirmDelete();
    EXPECT_EQ(sidebar.selectionKind(), Kind::allNotes);
    const QJsonArray stored = storedFolders();
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored.at(0)[QStringLiteral("name")].toString(), QStringLiteral("C"));
    // C was created third; with both folders ahead of it gone, its index closes up to 0.
    EXPECT_EQ(stored.at(0)[QStringLiteral("sortIndex")].toInt(), 0);
}

// Dropped texts are searched for note ids, and only ids of existing notes are filed. Case and
// braces do not matter and one text may hold several ids on separate lines, but an id with other
// characters stuck to it does not count.
TEST_F(SidebarTest, FileNotesSkipsJunkAndUnknownIds)
{
    folders().createFolder(QStringLiteral("Inbox"));
    folders().createFolder(QStringLiteral("Work"));
    // This note already has a folder, so filing it has to move it from Inbox to Work.
    notes().moveNote(note(2), folders().folders().at(0).id);
    const QUuid work = folders().folders().at(1).id;
    const NavSelection before = sidebar.selection();

    // Three notes should come out of this: note 0 from the first text, and notes 2 and 1 from the
    // text with two lines.
    const QStringList dropped{
        note(0).toString(QUuid::WithoutBraces).toUpper(),   // as the dashboard sends it
        QStringLiteral("not a note"),
        QUuid::createUuid().toString(QUuid::WithoutBraces), // no such note
        note(2).toString(QUuid::WithoutBraces) + QStringLiteral("\n") + note(1).toString(), // two in one text
        QStringLiteral("%1trailing").arg(note(3).toString(QUuid::WithoutBraces)),
        QString(),
    };
    // Every move is made as an animated change, and only those.
    QList<bool> animatedMoves;
    // The animation flag is up only during a change, so it has to be read inside the signal; by
    // the time fileNotes returns it is down again.
    const auto spy = QObject::connect(&notes(), &QAbstractItemModel::dataChanged, [&] { animatedMoves << notes().animatingChange(); });
    EXPECT_EQ(sidebar.fileNotes(dropped, work.toString()), 3);
    // Disconnected once the call is over, so later changes add no more entries to the list.
    QObject::disconnect(spy);
    EXPECT_EQ(animatedMoves, QList<bool>({true, true, true}));
    EXPECT_FALSE(notes().animatingChange());
    for (int i : {0, 1, 2})
        EXPECT_EQ(notes().notes().at(i).folderId, std::optional<QUuid>(work)) << i;
    // Its id had text stuck to the end, so the note was not filed.
    EXPECT_FALSE(notes().notes().at(3).folderId.has_value());
    EXPECT_EQ(sidebar.selection(), before);
    // The result is the number of notes filed, 0 when no text holds a usable id.
    EXPECT_EQ(sidebar.fileNotes({QStringLiteral("junk")}, work.toString()), 0);
}

TEST_F(SidebarTest, AddingAndDeletingPeople)
{
    meet(0, {QStringLiteral("Dana Kim")});
    sidebar.beginAddingPerson();
    EXPECT_TRUE(sidebar.addingPerson());
    sidebar.setDraftPerson(QStringLiteral("  dana kim "));
    // Adding someone who is already in the notes makes no second row, since names are compared
    // without case.
    sidebar.commitNewPerson();
    EXPECT_FALSE(sidebar.addingPerson());
    // Selected as typed; the list keeps the first-met form, so no row matches the selection.
    EXPECT_EQ(sidebar.selectedPerson(), QStringLiteral("dana kim"));
    EXPECT_EQ(rowNames(), QStringList({QStringLiteral("Dana Kim")}));

    // Focus lost or Escape: the text is dropped, no one is added.
    sidebar.beginAddingPerson();
    sidebar.setDraftPerson(QStringLiteral("Ghost"));
    sidebar.cancelNewPerson();
    EXPECT_FALSE(people().addedPeople().contains(QStringLiteral("Ghost")));
    sidebar.beginAddingPerson();
    // Reopening starts with an empty draft: the cancelled "Ghost" does not come back.
    EXPECT_TRUE(sidebar.draftPerson().isEmpty());
    sidebar.setDraftPerson(QStringLiteral("Eve"));
    sidebar.commitNewPerson();
    EXPECT_EQ(sidebar.selection(), NavSelection::ofPerson(QStringLiteral("Eve")));

    // The selection moves only if the deleted person was the selected one, so Eve stays selected
    // here.
    sidebar.deletePerson(QStringLiteral("Dana Kim")); // not selected
    EXPECT_EQ(sidebar.selectedPerson(), QStringLiteral("Eve"));
    sidebar.deletePerson(QStringLiteral("Eve"));
    EXPECT_EQ(sidebar.selectionKind(), Kind::allNotes);
    // Deleting "Dana Kim" took her out of the note and also removed the "dana kim" added by hand.
    // Had either stayed, a row would still be listed.
    EXPECT_TRUE(rowNames().isEmpty()); // the hand-added form went with the person

    // The sheet's outcomes move the selection whatever it was.
    sidebar.select(Kind::starred);
    // Opening the sheet only records whom it edits; the selection stays where it is until the
    // sheet reports an outcome.
    sidebar.editPerson(QStringLiteral("dana kim"));
    EXPECT_EQ(sidebar.editingPerson(), QStringLiteral("dana kim"));
    // Takes the new name, and selects it even though Starred was selected and not this person.
    sidebar.personRenamed(QStringLiteral("Dana K."));
    EXPECT_EQ(sidebar.selection(), NavSelection::ofPerson(QStringLiteral("Dana K.")));
    sidebar.personRemoved();
    EXPECT_EQ(sidebar.selectionKind(), Kind::allNotes);
    sidebar.closePersonSheet();
    EXPECT_TRUE(sidebar.editingPerson().isEmpty());
}
