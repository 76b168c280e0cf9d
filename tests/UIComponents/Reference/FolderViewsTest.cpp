/*
 * Drives the models behind the folder picker, the folder settings sheet and the participant sheet
 * without building any view. Each fixture test gets a fresh mock environment, whose stores are
 * handed to the model under test. Calls on the model then stand for what a user does, and the test
 * checks both the stores and the order of the signals that come back. The emoji filter is tested
 * here as well, without the environment.
 */
#include "States/DesignMockEnvironment.h"
#include "SidebarFolders/FolderPickerModel.h"
#include "SidebarFolders/FolderSettingsModel.h"
#include "Kit/FolderStyle.h"
#include "SidebarFolders/ParticipantSettingsModel.h"
#include "support/TempDir.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

// Owns the environment and, with it, the stores the models point to. Models are locals of the test
// body, so they are gone before the environment is.
class FolderViewsTest : public TempDirTest
{
protected:
    void SetUp() override
    {
        // The base set-up comes first, before tempFile() is asked for the two paths.
        TempDirTest::SetUp();
        env = std::make_unique<DesignMockEnvironment>(tempFile(QStringLiteral("defaults.ini")), tempFile(QStringLiteral("Data")));
    }
    FolderStore &folders() { return *env->folderStore(); }
    // Blank names would be dropped without notice, as createFolder() refuses them and its result
    // is not looked at here.
    void make(const QStringList &names)
    {
        for (const QString &n : names)
            folders().createFolder(n);
    }
    // The index is a position in the store, not a row of the picker, which may put the current
    // folder first. The text has no braces, the same form the picker reports.
    QString id(int i) { return folders().folders().at(i).id.toString(QUuid::WithoutBraces); }
    // Goes through the model's data() as a view would, so it sees the picker's order and cut.
    static QStringList rows(const FolderPickerModel &picker)
    {
        QStringList out;
        for (int r = 0; r < picker.rowCount(); ++r)
            out << picker.data(picker.index(r, 0), FolderStore::NameRole).toString();
        return out;
    }
    // Records the picker's reports in order.
    QStringList reports;
    // Selections and close requests go into one list, because their order matters and separate
    // spies would not show it. Leaving a folder is recorded as "select:" with nothing after it.
    void listen(FolderPickerModel &picker)
    {
        QObject::connect(&picker, &FolderPickerModel::selected, [this](const QString &id) { reports << QStringLiteral("select:") + id; });
        QObject::connect(&picker, &FolderPickerModel::closeRequested, [this] { reports << QStringLiteral("close"); });
    }

    std::unique_ptr<DesignMockEnvironment> env;
};

QStringList glyphs(const QList<FolderStyle::Emoji> &emojis)
{
    QStringList out;
    for (const auto &e : emojis)
        out << e.glyph;
    return out;
}

} // namespace

TEST_F(FolderViewsTest, PickerCollapsesToFiveWithTheCurrentFolderFirst)
{
    FolderPickerModel picker;
    QAbstractItemModelTester tester(&picker, QAbstractItemModelTester::FailureReportingMode::Warning);
    // The store is still empty here, so the rows below also show that the picker follows later
    // changes.
    picker.setFolderStore(&folders());
    make({QStringLiteral("F1"), QStringLiteral("F2"), QStringLiteral("F3"), QStringLiteral("F4"), QStringLiteral("F5")});
    EXPECT_EQ(rows(picker), QStringList({QStringLiteral("F1"), QStringLiteral("F2"), QStringLiteral("F3"), QStringLiteral("F4"), QStringLiteral("F5")}));
    // Five folders just fit; the row for more appears from the sixth on.
    EXPECT_FALSE(picker.showsMoreRow());

    make({QStringLiteral("F6")});
    EXPECT_EQ(rows(picker).size(), 5);
    EXPECT_TRUE(picker.showsMoreRow());
    EXPECT_EQ(picker.hiddenCount(), 1);
    picker.toggleExpanded();
    EXPECT_EQ(rows(picker).size(), 6);
    // Collapsed again, so that the checks below see the cut.
    picker.toggleExpanded();

    make({QStringLiteral("F7"), QStringLiteral("F8"), QStringLiteral("F9"), QStringLiteral("F10")});
    // Position 7 of the ten is F8. It moves to the front, the first four of the others follow, and
    // 10 - 5 leaves five hidden.
    picker.setCurrentFolderId(id(7));
    EXPECT_EQ(rows(picker), QStringList({QStringLiteral("F8"), QStringLiteral("F1"), QStringLiteral("F2"), QStringLiteral("F3"), QStringLiteral("F4")}));
    EXPECT_EQ(picker.hiddenCount(), 5);

    // A query lifts the cut and hides the show-more row; blanks alone are no query.
    picker.setQuery(QStringLiteral("f1"));
    // Letter case is ignored and a part of the name is enough, so F10 matches as well. The current
    // folder, F8, gets no place when it does not match.
    EXPECT_EQ(rows(picker), QStringList({QStringLiteral("F1"), QStringLiteral("F10")}));
    EXPECT_FALSE(picker.showsMoreRow());
    picker.setQuery(QStringLiteral("   "));
    EXPECT_FALSE(picker.hasQuery());
    EXPECT_EQ(rows(picker).size(), 5);
    EXPECT_TRUE(picker.createCandidate() == std::nullopt);
}

TEST_F(FolderViewsTest, PickerCreateCandidateAndCallbackOrder)
{
    make({QStringLiteral("Work"), QStringLiteral("Homework")});
    FolderPickerModel picker;
    picker.setFolderStore(&folders());
    picker.setCurrentFolderId(id(1));
    listen(picker);

    picker.setQuery(QStringLiteral("  WORK "));
    EXPECT_EQ(rows(picker), QStringList({QStringLiteral("Homework"), QStringLiteral("Work")})); // current first
    // A name can be offered for creation when no folder has it, after trimming and ignoring case.
    // "  WORK " equals "Work", so there is nothing to offer.
    EXPECT_FALSE(picker.createCandidate());
    picker.create(); // Return on a name that exists does nothing
    EXPECT_TRUE(reports.isEmpty());

    picker.setQuery(QStringLiteral("Wor"));
    // "Wor" is just a part of existing names, so it may still become a folder.
    EXPECT_EQ(picker.createCandidate(), QStringLiteral("Wor"));
    picker.setQuery(QStringLiteral("zzz"));
    EXPECT_TRUE(rows(picker).isEmpty());
    // The hint belongs to an empty store, not to a search without matches.
    EXPECT_FALSE(picker.showsEmptyHint());

    picker.setQuery(QStringLiteral(" Plans "));
    picker.create();
    ASSERT_EQ(folders().count(), 3);
    EXPECT_EQ(folders().folders().last().name, QStringLiteral("Plans"));
    // The new folder is selected first and the picker closes after that. The id is the one the
    // store gave to "Plans", at position 2.
    EXPECT_EQ(reports, QStringList({QStringLiteral("select:") + id(2), QStringLiteral("close")}));

    reports.clear();
    // The picker reports a choice but does not take it over: "Homework" is still current after the
    // create above, so choosing it gives an empty id.
    picker.choose(id(1)); // the current folder: out of it
    picker.choose(id(0));
    picker.close();       // Escape
    EXPECT_EQ(reports, QStringList({QStringLiteral("select:"), QStringLiteral("close"), QStringLiteral("select:") + id(0),
                                    QStringLiteral("close"), QStringLiteral("close")}));
}

TEST_F(FolderViewsTest, PickerOverAnEmptyStore)
{
    FolderPickerModel picker;
    picker.setFolderStore(&folders());
    QSignalSpy focus(&picker, &FolderPickerModel::searchFocusRequested);
    EXPECT_TRUE(picker.showsEmptyHint());
    picker.setQuery(QStringLiteral("x"));
    // Clears the query and asks for the search field's focus, so that the name can be typed there.
    picker.startNewFolder();
    EXPECT_TRUE(picker.query().isEmpty());
    EXPECT_EQ(focus.count(), 1);
    picker.setQuery(QStringLiteral("a"));
    EXPECT_FALSE(picker.showsEmptyHint());
    EXPECT_EQ(picker.createCandidate(), QStringLiteral("a"));
}

// The query is trimmed and compared without regard to case, and matches come in a fixed order. An
// emoji typed as the query finds itself.
TEST(FolderStyleEmojiTest, FilterTable)
{
    const struct { const char16_t *query; QStringList expected; } cases[] = {
        {u"  HEART ", {QStringLiteral("\u2764\uFE0F"), QStringLiteral("\U0001F499"), QStringLiteral("\U0001F49A")}},
        {u"FOLDER", {QStringLiteral("\U0001F4C1"), QStringLiteral("\U0001F4C2"), QStringLiteral("\U0001F5C2\uFE0F")}},
        {u"\U0001F4C1", {QStringLiteral("\U0001F4C1")}},
        {u"\u2B50", {}}, // the star without its selector
        {u"qqqq", {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(glyphs(FolderStyle::filteredEmojis(QString::fromUtf16(c.query))), c.expected) << QString::fromUtf16(c.query).toStdString();
    EXPECT_TRUE(glyphs(FolderStyle::filteredEmojis(QStringLiteral("open"))).contains(QStringLiteral("\U0001F513")));
    const QStringList fast = glyphs(FolderStyle::filteredEmojis(QStringLiteral("fast")));
    EXPECT_TRUE(fast.contains(QStringLiteral("\U0001F680")) && fast.contains(QStringLiteral("\u26A1\uFE0F")));
    // Such a short query may hit more than these, so the check is for membership and not for the
    // exact list.
    const QStringList ai = glyphs(FolderStyle::filteredEmojis(QStringLiteral("ai")));
    for (const QString &g : {QStringLiteral("\U0001F9E0"), QStringLiteral("\U0001F3A8"), QStringLiteral("\u2709\uFE0F"), QStringLiteral("\U0001F916")})
        EXPECT_TRUE(ai.contains(g)) << g.toStdString();
    // A blank query does not filter: 77 is the size of the whole table.
    EXPECT_EQ(FolderStyle::filteredEmojis(QStringLiteral(" \n")).size(), 77);
}

TEST_F(FolderViewsTest, SettingsSheetSavesWhileTheNameIsNotBlank)
{
    make({QStringLiteral("Work")});
    // A copy from before the edits, needed at the end to show that saving a draft leaves createdAt
    // alone.
    const Folder original = folders().folders().first();
    FolderSettingsModel sheet;
    sheet.setFolderStore(&folders());
    sheet.setNotesStore(env->notesStore());
    sheet.setFolderId(id(0));

    // The sheet saves the name as typed, unlike createFolder(), which would trim it to "Work 2".
    sheet.setName(QStringLiteral(" Work 2 "));
    EXPECT_EQ(folders().folders().first().name, QStringLiteral(" Work 2 ")); // saved with its blanks

    // Blank name: nothing reaches the store, then one letter saves the whole draft.
    sheet.setName(QStringLiteral("  "));
    // The pick stays in the draft, because a blank name holds back the whole save and not the name
    // alone.
    sheet.pickEmoji(QStringLiteral("\U0001F680"));
    EXPECT_EQ(folders().folders().first().name, QStringLiteral(" Work 2 "));
    EXPECT_FALSE(folders().folders().first().emoji);
    sheet.setName(QStringLiteral("W"));
    EXPECT_EQ(folders().folders().first().name, QStringLiteral("W"));
    EXPECT_EQ(folders().folders().first().emoji, QStringLiteral("\U0001F680"));

    // Picks: a symbol removes the emoji, a colour keeps the rest.
    EXPECT_TRUE(sheet.selectedSymbol().isEmpty());
    sheet.pickSymbol(QStringLiteral("star.fill"));
    EXPECT_FALSE(folders().folders().first().emoji);
    EXPECT_EQ(sheet.selectedSymbol(), QStringLiteral("star.fill"));
    sheet.pickColor(QStringLiteral("E8833A"));
    EXPECT_EQ(folders().folders().first().colorHex, QStringLiteral("E8833A"));
    EXPECT_EQ(folders().folders().first().symbol, QStringLiteral("star.fill"));

    sheet.setDetails(QStringLiteral("Plans"));
    EXPECT_EQ(folders().folders().first().details, QStringLiteral("Plans"));
    sheet.setDetails(QString());
    EXPECT_FALSE(folders().folders().first().details); // absent, not empty
    EXPECT_EQ(folders().folders().first().createdAt, original.createdAt);
}

TEST_F(FolderViewsTest, SettingsSheetDeleteFreesNotesThenReports)
{
    make({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    const QUuid b = folders().folders().at(1).id;
    // Relies on the mock environment starting with at least one note.
    const QUuid note = env->notesStore()->notes().first().id;
    env->notesStore()->moveNote(note, b);
    FolderSettingsModel sheet;
    sheet.setFolderStore(&folders());
    sheet.setNotesStore(env->notesStore());
    sheet.setFolderId(id(1));
    QStringList order;
    // Records the store's count at the moment of the signal: "deleted:2" shows that the folder was
    // already gone when the sheet reported it.
    QObject::connect(&sheet, &FolderSettingsModel::deleted, [&] { order << QStringLiteral("deleted:") + QString::number(folders().count()); });
    QObject::connect(&sheet, &FolderSettingsModel::dismissRequested, [&] { order << QStringLiteral("dismiss"); });
    sheet.performDelete();
    EXPECT_EQ(order, QStringList({QStringLiteral("deleted:2"), QStringLiteral("dismiss")}));
    // The note itself stays and merely loses its folder.
    EXPECT_FALSE(env->notesStore()->notes().first().folderId);
    // A and C close the gap: C had index 2 and now has 1.
    EXPECT_EQ(folders().folders().at(0).sortIndex, 0);
    EXPECT_EQ(folders().folders().at(1).sortIndex, 1);
}

TEST_F(FolderViewsTest, ParticipantSheetRenames)
{
    MockParticipantsDirectory &people = *env->participantsStore();
    const QUuid note = env->notesStore()->notes().first().id;
    people.addParticipant(QStringLiteral("Dana"), note);
    ParticipantSettingsModel sheet;
    sheet.setStore(&people);
    sheet.setName(QStringLiteral("Dana"));
    QStringList renamed;
    QObject::connect(&sheet, &ParticipantSettingsModel::renamed, [&](const QString &n) { renamed << n; });

    // Commits four times in different ways and expects one rename: once the trimmed draft equals
    // the current name, there is nothing left to commit.
    sheet.setDraftName(QStringLiteral("  Dana Kim "));
    sheet.commitRename(); // Return
    sheet.commitRename(); // and again
    sheet.close();        // the close button commits too
    sheet.disappeared();
    EXPECT_EQ(renamed, QStringList({QStringLiteral("Dana Kim")}));
    EXPECT_EQ(sheet.draftName(), QStringLiteral("  Dana Kim ")); // the field keeps what was typed
    EXPECT_TRUE(people.hasParticipant(QStringLiteral("Dana Kim"), note));

    sheet.setDraftName(QStringLiteral("dana kim")); // letter case alone is a rename
    sheet.commitRename();
    sheet.setDraftName(QStringLiteral("   "));
    // The preview shows a draft of blanks as it is, and falls back to the current name just for an
    // empty one.
    EXPECT_EQ(sheet.previewName(), QStringLiteral("   "));
    sheet.setDraftName(QString());
    EXPECT_EQ(sheet.previewName(), QStringLiteral("dana kim"));
    // Closing with an empty draft renames nobody, so the list still ends with "dana kim".
    sheet.disappeared();
    EXPECT_EQ(renamed, QStringList({QStringLiteral("Dana Kim"), QStringLiteral("dana kim")}));
}

// A rename onto a name the note already holds leaves one entry of it there.
TEST_F(FolderViewsTest, RenamingOntoANameInTheNoteMergesThem)
{
    MockParticipantsDirectory &people = *env->participantsStore();
    const QUuid both = env->notesStore()->notes().at(0).id;
    const QUuid one = env->notesStore()->notes().at(1).id;
    // One note holds both names, so the rename has to merge there. The other holds the old name
    // alone and gets a plain rename.
    people.addParticipant(QStringLiteral("Dana Kim"), both);
    people.addParticipant(QStringLiteral("D. Kim"), both);
    people.addParticipant(QStringLiteral("D. Kim"), one);
    // The people added by hand form a list of their own, apart from the notes, and it has to be
    // merged too.
    people.addPerson(QStringLiteral("dana kim"));
    people.addPerson(QStringLiteral("D. Kim"));

    people.renamePerson(QStringLiteral("D. Kim"), QStringLiteral("Dana Kim"));
    QStringList inBoth, inOne;
    for (const Participant &p : people.participants(both))
        inBoth << p.name;
    for (const Participant &p : people.participants(one))
        inOne << p.name;
    // The user's own name leads the participants of a note, although the test did not add it.
    EXPECT_EQ(inBoth, QStringList({people.userName(), QStringLiteral("Dana Kim")}));
    EXPECT_EQ(inOne, QStringList({people.userName(), QStringLiteral("Dana Kim")}));
    // Names are matched without regard to case here: "Dana Kim" meets "dana kim", the existing
    // entry keeps its spelling, and that of "D. Kim" goes.
    EXPECT_EQ(people.addedPeople(), QStringList({QStringLiteral("dana kim")}));
}

// After a confirmed removal the sheet's going away commits nothing: the
// removed person is not renamed, and no rename follows the removal.
TEST_F(FolderViewsTest, NothingIsCommittedAfterARemoval)
{
    MockParticipantsDirectory &people = *env->participantsStore();
    const QUuid note = env->notesStore()->notes().first().id;
    people.addParticipant(QStringLiteral("Dana"), note);
    people.addParticipant(QStringLiteral("Ana"), note);
    ParticipantSettingsModel sheet;
    sheet.setStore(&people);
    sheet.setName(QStringLiteral("Dana"));
    QStringList order;
    QObject::connect(&sheet, &ParticipantSettingsModel::renamed, [&](const QString &n) { order << QStringLiteral("renamed:") + n; });
    QObject::connect(&sheet, &ParticipantSettingsModel::deleted, [&] { order << QStringLiteral("deleted"); });
    QObject::connect(&sheet, &ParticipantSettingsModel::dismissRequested, [&] { order << QStringLiteral("dismiss"); });

    // The draft is the name of another participant in the note, so a late commit would show both
    // as a "renamed:" report and in the names that are left.
    sheet.setDraftName(QStringLiteral("Ana")); // typed, not committed
    sheet.removeFromAllNotes();
    // Stands for the sheet leaving the screen, which would otherwise commit the draft.
    sheet.disappeared();
    EXPECT_EQ(order, QStringList({QStringLiteral("deleted"), QStringLiteral("dismiss")}));
    QStringList left;
    for (const Participant &p : people.participants(note))
        left << p.name;
    EXPECT_EQ(left, QStringList({people.userName(), QStringLiteral("Ana")}));
}
