/*
 * Tests the view models behind the participants UI: avatar style, pill, add and edit form, list
 * popover, hover card and name prompt. Most share a fixture that opens real stores on files in a
 * temporary directory. Models are bound to the store and a note id, tests act through a model or
 * the store, and then check the other side or a signal count. Reopening the stores on the same
 * files plays a restart. The hover card runs on a manual scheduler instead.
 */
#include "Foundation/UserDefaults.h"
#include "NoteData/ParticipantsIndex.h"
#include "NoteData/ParticipantsStore.h"
#include "NoteData/UserNameStore.h"
#include "Participants/AddParticipantModel.h"
#include "Participants/AvatarStyle.h"
#include "Participants/HoverCardTimer.h"
#include "Participants/MeNamePromptModel.h"
#include "Participants/ParticipantRowsModel.h"
#include "Participants/ParticipantsListModel.h"
#include "Participants/ParticipantsPillModel.h"
#include "support/ServiceTestSupport.h"
#include "support/TempDir.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTimeZone>
#include <QUuid>
#include <memory>

namespace {

QStringList namesOf(const QList<Participant> &list)
{
    QStringList out;
    for (const auto &p : list)
        out << p.name;
    return out;
}

QStringList rowNames(const ParticipantRowsModel &rows)
{
    return namesOf(rows.rows());
}

// The stores are declared in the order they depend on each other, so they are destroyed the other
// way round: the participants store goes before the index and name store it was given.
class ParticipantsViews : public TempDirTest
{
protected:
    void SetUp() override
    {
        TempDirTest::SetUp();
        open();
        note = QUuid::createUuid();
        noteText = note.toString(QUuid::WithoutBraces);
    }
    // (Re)opens the stores on the same files, as a new launch would.
    void open()
    {
        // Tears down from the dependent end, and finishes before anything is rebuilt, so the new
        // objects read what the old ones left in the files. A store.get() pointer handed out
        // earlier is invalid after this, so tests create and bind a new model after calling open()
        // again.
        store.reset();
        index.reset();
        names.reset();
        defaults.reset();
        defaults = std::make_unique<UserDefaults>(tempFile(QStringLiteral("defaults.ini")));
        names = std::make_unique<UserNameStore>(*defaults);
        // The clock reads the member at each call, so times stay fixed unless a test changes it.
        index = std::make_unique<ParticipantsIndex>(tempFile(QStringLiteral("participants_index.json")), false,
                                                    [this] { return now; });
        store = std::make_unique<ParticipantsStore>(*names, *index, tempFile(QStringLiteral("participants.json")),
                                                    [this] { return now; });
    }
    void addOthers(const QStringList &people)
    {
        for (const QString &n : people)
            store->addParticipant(n, note);
    }
    // Fits any model with setStore and setNoteId. An empty id stands for the live session, not for
    // a missing note.
    template <typename Model>
    void bind(Model &m, bool live = false)
    {
        m.setStore(store.get());
        m.setNoteId(live ? QString() : noteText);
    }

    QDateTime now = QDateTime(QDate(2025, 3, 14), QTime(9, 0), QTimeZone::utc());
    std::unique_ptr<UserDefaults> defaults;
    std::unique_ptr<UserNameStore> names;
    std::unique_ptr<ParticipantsIndex> index;
    std::unique_ptr<ParticipantsStore> store;
    QUuid note;
    QString noteText;
};

} // namespace

// ---- Avatar ----

TEST(AvatarStyleTest, InitialsFollowWordsAndSize)
{
    // Below 28 points one initial is drawn, from 28 on two: those of the first and last word, so
    // "ada king lovelace" gives AL. Extra blanks are skipped, but a tab does not split words, so
    // "ada\tlovelace" gives A. An emoji counts as one character although it takes two UTF-16
    // units.
    const struct
    {
        const char *name;
        qreal size;
        const char *initials;
    } cases[] = {
        {"Ada Lovelace", 16, "A"}, {"Ada Lovelace", 20, "A"},       {"Ada Lovelace", 48, "AL"},
        {"Ada Lovelace", 28, "AL"}, {"  ada   king lovelace ", 48, "AL"}, {"ada", 48, "A"},
        {"", 48, "?"},              {"   ", 20, "?"},                {"ada\tlovelace", 48, "A"},
        {"émile zola", 48, "ÉZ"},   {"😀 smile", 48, "😀S"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(AvatarStyle::initials(QString::fromUtf8(c.name), c.size), QString::fromUtf8(c.initials)) << c.name;
    // A letter with a combining mark is one character.
    EXPECT_EQ(AvatarStyle::initials(QStringLiteral("e\u0301mile"), 20), QStringLiteral("E\u0301"));
}

TEST(AvatarStyleTest, ColoursByNameHash)
{
    // The value fits a hash that starts at 5381 and goes h * 33 + code: 177670 after "a", 5863208
    // after "ab", 193485963 after "abc". The palette index is the hash modulo 4, here 3.
    EXPECT_EQ(AvatarStyle::nameHash(QStringLiteral("abc")), 193485963u);
    EXPECT_EQ(AvatarStyle::colorForName(QStringLiteral("abc")), QColor(0xEC, 0x48, 0x99));
    // Hashed as written, "ABC" gives 193450027, which is also 3 modulo 4, so the equal colour
    // needs no case folding.
    EXPECT_EQ(AvatarStyle::colorForName(QStringLiteral("ABC")), QColor(0xEC, 0x48, 0x99));
    EXPECT_EQ(AvatarStyle::nameHash(QStringLiteral("a")), 177670u);
    EXPECT_EQ(AvatarStyle::colorForName(QStringLiteral("a")), QColor(0x3B, 0x82, 0xF6));
    // An empty name leaves the hash at its start value, and 5381 % 4 = 1 picks the palette entry.
    EXPECT_EQ(AvatarStyle::colorForName(QString()), QColor(0xF5, 0x9E, 0x0B));
    // The user's own disc has a fixed colour that ignores the hash; the same name gives another
    // colour for other people.
    EXPECT_EQ(AvatarStyle::discColor(QStringLiteral("abc"), true), QColor(0x8B, 0x5C, 0xF6));
    EXPECT_EQ(AvatarStyle::accessibleName(QStringLiteral("Ada"), true), QStringLiteral("Ada, you, participant"));
    EXPECT_EQ(AvatarStyle::accessibleName(QStringLiteral("Ada"), false), QStringLiteral("Ada, participant"));
}

// The reference kit's avatar cases: the 28-point threshold, the last word,
// full case mapping, untrimmed names and the user's own colour.
TEST(AvatarStyleTest, KitEdgeCases)
{
    const struct { const char *name; qreal size; const char *initials; } initials[] = {
        {"Ada Lovelace", 27.5, "A"},
        {"Ada Lovelace", 28, "AL"},
        {"ada king lovelace", 32, "AL"},
        {"\xc3\x9f", 20, "SS"},   // a sharp s becomes two letters
    };
    for (const auto &c : initials)
        EXPECT_EQ(AvatarStyle::initials(QString::fromUtf8(c.name), c.size), QString::fromUtf8(c.initials)) << c.name;

    // Names are hashed as stored: blanks count, so spaces alone colour by their hash.
    EXPECT_EQ(AvatarStyle::initials(QStringLiteral("   "), 40), QStringLiteral("?"));
    EXPECT_EQ(AvatarStyle::colorForName(QStringLiteral("   ")), AvatarStyle::palette().at(AvatarStyle::nameHash(QStringLiteral("   ")) % 4));
    EXPECT_NE(AvatarStyle::nameHash(QStringLiteral(" abc")), AvatarStyle::nameHash(QStringLiteral("abc")));
    EXPECT_EQ(AvatarStyle::discColor(QStringLiteral("abc"), false), QColor(0xEC, 0x48, 0x99));
    EXPECT_EQ(AvatarStyle::discColor(QStringLiteral("abc"), true), QColor(0x8B, 0x5C, 0xF6));
    EXPECT_EQ(AvatarStyle::accessibleName(QString(), false), QStringLiteral(", participant"));
}

// ---- Pill ----

TEST_F(ParticipantsViews, PillShowsChipThenCapsuleWithSummary)
{
    ParticipantsPillModel pill;
    // Attached before the model is filled, so the row signals of each later change are checked
    // too. Fatal mode aborts the run on the first inconsistent one.
    QAbstractItemModelTester tester(pill.avatars(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    bind(pill);
    EXPECT_TRUE(pill.showsChip()) << "only the user is listed";

    // The user counts as a person but is not in the others column. At most four avatars show and
    // the rest are hidden: four others make five people, so 4 and 1. The summary names three
    // people and counts the remainder, "+2" here, until six people turn it into a plain total. Its
    // "+" number therefore differs from the hidden count.
    const struct
    {
        QStringList others;
        int avatars;
        int hidden;
        const char *summary;
    } cases[] = {
        {{QStringLiteral("Ada")}, 2, 0, "Me, Ada"},
        {{QStringLiteral("Ada"), QStringLiteral("Bo"), QStringLiteral("Cy")}, 4, 0, "Me, Ada, Bo +1"},
        {{QStringLiteral("Ada"), QStringLiteral("Bo"), QStringLiteral("Cy"), QStringLiteral("Di")}, 4, 1, "Me, Ada, Bo +2"},
        {{QStringLiteral("Ada"), QStringLiteral("Bo"), QStringLiteral("Cy"), QStringLiteral("Di"), QStringLiteral("Ed")}, 4, 2, "6 participants"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.summary);
        // Strips the note back to the user's entry, so cases do not add up. The pill stays bound
        // throughout and has to follow the store by itself.
        for (const auto &p : store->participants(note))
            if (!p.isMe)
                store->removeParticipant(p.id, note);
        addOthers(c.others);
        EXPECT_FALSE(pill.showsChip());
        EXPECT_EQ(pill.avatars()->count(), c.avatars);
        EXPECT_EQ(pill.hiddenCount(), c.hidden);
        EXPECT_EQ(pill.summary(), QString::fromUtf8(c.summary));
    }
    // Still the last case: six people, four drawn.
    EXPECT_EQ(pill.hiddenCountText(), QStringLiteral("+2"));
    EXPECT_EQ(rowNames(*pill.avatars()), (QStringList{QStringLiteral("Me"), QStringLiteral("Ada"), QStringLiteral("Bo"), QStringLiteral("Cy")}));
}

TEST_F(ParticipantsViews, PillOpensOnePopoverAtATime)
{
    addOthers({QStringLiteral("Ada")});
    ParticipantsPillModel pill;
    bind(pill);
    QSignalSpy active(&pill, &ParticipantsPillModel::activeChanged);
    EXPECT_EQ(pill.popoverKey(), QString());
    pill.openEdit(QStringLiteral("me"));
    EXPECT_EQ(pill.active(), ParticipantsPillModel::Popover::edit);
    // The key carries the person's id, so edit popovers for two people have different keys.
    EXPECT_EQ(pill.popoverKey(), QStringLiteral("edit-me"));
    pill.openList();
    EXPECT_EQ(pill.popoverKey(), QStringLiteral("list"));
    pill.openAdd();
    EXPECT_EQ(pill.popoverKey(), QStringLiteral("add"));
    pill.openEdit(QStringLiteral("nobody"));
    EXPECT_EQ(pill.popoverKey(), QStringLiteral("add")) << "an unknown person opens nothing new";
    pill.close();
    EXPECT_EQ(pill.active(), ParticipantsPillModel::Popover::none);
    // None to edit, to list, to add, to none: four changes. The unknown person adds no signal.
    EXPECT_EQ(active.count(), 4);
}

TEST_F(ParticipantsViews, NoNoteMeansTheLiveSessionAndBadIdsNothing)
{
    ParticipantsPillModel pill;
    bind(pill, true);
    AddParticipantModel form;
    bind(form, true);
    form.setName(QStringLiteral("  Ada  "));
    form.commit();
    // The form trims the name on commit, so the blanks typed around Ada do not reach the store.
    EXPECT_EQ(namesOf(store->liveSession()), (QStringList{QStringLiteral("Me"), QStringLiteral("Ada")}));
    EXPECT_EQ(pill.summary(), QStringLiteral("Me, Ada"));
    EXPECT_FALSE(QFileInfo::exists(tempFile(QStringLiteral("participants.json")))) << "the live session is never saved";

    AddParticipantModel bad;
    bad.setStore(store.get());
    // An id that does not parse must not fall back to the live session as an empty one does.
    // Otherwise Bo would land in whatever is being recorded.
    bad.setNoteId(QStringLiteral("not-a-note"));
    QSignalSpy closed(&bad, &AddParticipantModel::closeRequested);
    bad.setName(QStringLiteral("Bo"));
    bad.commit();
    EXPECT_EQ(closed.count(), 0);
    EXPECT_EQ(namesOf(store->liveSession()), (QStringList{QStringLiteral("Me"), QStringLiteral("Ada")}));
    EXPECT_TRUE(store->byNoteId().isEmpty());
}

// ---- Add / edit form ----

TEST_F(ParticipantsViews, AddFormSuggestsFromTheIndex)
{
    // Each entry holds a name, a meeting count and a last use. The ties in the counts are
    // deliberate: they leave the date to decide the order.
    ASSERT_TRUE(index->save({{QStringLiteral("Ada Lovelace"), 3, now.addDays(-2)},
                 {QStringLiteral("Adam Smith"), 1, now.addDays(-1)},
                 {QStringLiteral("Adele"), 3, now.addDays(-1)},
                 {QStringLiteral("Aditi"), 2, now},
                 {QStringLiteral("Adrian"), 2, now},
                 {QStringLiteral("Adriana"), 1, now},
                 {QStringLiteral("Bo"), 9, now}}));
    addOthers({QStringLiteral("Aditi")});
    AddParticipantModel form;
    bind(form);
    EXPECT_FALSE(form.canCommit());
    form.setName(QStringLiteral("   "));
    EXPECT_FALSE(form.showsSuggestionsBox());
    EXPECT_FALSE(form.canCommit());

    form.setName(QStringLiteral("ad"));
    // Six names match "ad"; without Aditi five remain. Adele and Ada Lovelace tie at 3, and Adele
    // was used a day later, so she leads. Adrian follows with 2, then Adriana, used today, before
    // Adam Smith, used yesterday. Bo has the highest count but does not match.
    QStringList shown, counts;
    for (const QVariant &v : form.suggestions()) {
        shown << v.toMap().value(QStringLiteral("name")).toString();
        counts << v.toMap().value(QStringLiteral("countText")).toString();
    }
    // Aditi is on the note already; at most five, by count then by recency.
    EXPECT_EQ(shown, (QStringList{QStringLiteral("Adele"), QStringLiteral("Ada Lovelace"), QStringLiteral("Adrian"), QStringLiteral("Adriana"), QStringLiteral("Adam Smith")}));
    EXPECT_EQ(counts, (QStringList{QStringLiteral("3 meetings"), QStringLiteral("3 meetings"), QStringLiteral("2 meetings"), QStringLiteral("1 meeting"), QStringLiteral("1 meeting")}));
    EXPECT_TRUE(form.showsNewPersonRow());
    EXPECT_EQ(form.newPersonText(), QStringLiteral("Press Enter to add “ad” as a new participant"));

    // The comparison ignores case and outer blanks, so "ADELE " already is Adele and no new person
    // is offered.
    form.setName(QStringLiteral("ADELE "));
    EXPECT_FALSE(form.showsNewPersonRow()) << "the name is one of the suggestions";
    form.setName(QStringLiteral("Zed"));
    // With no suggestion left the box still shows, because it also carries the row for adding a
    // new person.
    EXPECT_TRUE(form.suggestions().isEmpty());
    EXPECT_TRUE(form.showsSuggestionsBox());
    EXPECT_TRUE(form.showsNewPersonRow());

    QSignalSpy closed(&form, &AddParticipantModel::closeRequested);
    // Choosing adds the person at once and asks to close, without a commit(), and the "Zed" still
    // typed in the field is not used.
    form.choose(QStringLiteral("Adrian"));
    EXPECT_EQ(closed.count(), 1);
    EXPECT_EQ(namesOf(store->participants(note)), (QStringList{QStringLiteral("Me"), QStringLiteral("Aditi"), QStringLiteral("Adrian")}));
    // Entry 4 is Adrian in the order saved above: 2 meetings plus this one make 3.
    EXPECT_EQ(index->load().at(4).meetingCount, 3) << "the index counts the new use";
}

TEST_F(ParticipantsViews, AddFormRefusesDuplicatesUntilTheNameChanges)
{
    addOthers({QStringLiteral("Ada")});
    AddParticipantModel form;
    bind(form);
    QSignalSpy closed(&form, &AddParticipantModel::closeRequested);
    // Duplicates are found regardless of case and outer blanks, and the user's own entry counts
    // too, so "ME" is refused.
    for (const char *dup : {" ada ", "ME"}) {
        form.setName(QLatin1String(dup));
        form.commit();
        EXPECT_EQ(form.error(), QStringLiteral("Already added — click that avatar to edit instead.")) << dup;
        EXPECT_EQ(closed.count(), 0);
        EXPECT_EQ(form.name(), QLatin1String(dup)) << "the typed name stays";
    }
    // Changing the name clears the error by itself, before any new commit.
    form.setName(QStringLiteral("ME!"));
    EXPECT_EQ(form.error(), QString());
    form.setName(QString());
    form.commit();
    EXPECT_EQ(closed.count(), 0) << "a blank name does nothing";
    EXPECT_EQ(store->participants(note).size(), 2);
}

TEST_F(ParticipantsViews, EditFormRenamesAndRemoves)
{
    addOthers({QStringLiteral("Ada"), QStringLiteral("Bo")});
    // The user's entry is at 0, so the first person added is at 1. The form takes the id and not
    // the name, which is about to change.
    const QString adaId = store->participants(note).at(1).id;
    AddParticipantModel form;
    bind(form);
    form.edit(adaId);
    EXPECT_EQ(form.mode(), AddParticipantModel::Mode::edit);
    EXPECT_EQ(form.name(), QStringLiteral("Ada"));
    EXPECT_EQ(form.title(), QStringLiteral("Edit participant"));
    EXPECT_EQ(form.commitTitle(), QStringLiteral("Save"));
    EXPECT_TRUE(form.showsRemove());
    EXPECT_FALSE(form.showsSuggestionsBox());
    QSignalSpy closed(&form, &AddParticipantModel::closeRequested);

    form.setName(QStringLiteral("ADA"));
    form.commit();
    EXPECT_EQ(closed.count(), 1) << "a change of letter case alone closes";
    // The form closed, but the stored spelling is kept: a change in case alone is not written.
    EXPECT_EQ(store->participants(note).at(1).name, QStringLiteral("Ada"));

    // Bo is on the note already, so this rename is refused with an error and Ada keeps her name.
    form.setName(QStringLiteral("bo"));
    form.commit();
    EXPECT_FALSE(form.error().isEmpty());
    form.setName(QStringLiteral(" Ada King "));
    form.commit();
    EXPECT_EQ(store->participants(note).at(1).name, QStringLiteral("Ada King"));

    // Removes the person being edited, whatever the name field holds at that moment.
    form.remove();
    EXPECT_EQ(namesOf(store->participants(note)), (QStringList{QStringLiteral("Me"), QStringLiteral("Bo")}));

    // The user's own entry: no Remove, and another person's name is allowed.
    AddParticipantModel me;
    bind(me);
    me.edit(QStringLiteral("me"));
    EXPECT_FALSE(me.showsRemove());
    me.remove();
    EXPECT_EQ(store->participants(note).size(), 2) << "the user's entry is never removed";
    // Bo is on the note, yet the user may take the same name. It goes to the name store, and
    // setting it here also marks the name prompt as shown, so the user is not asked again.
    me.setName(QStringLiteral("Bo"));
    me.commit();
    EXPECT_EQ(names->displayName(), QStringLiteral("Bo"));
    EXPECT_TRUE(names->hasShownPrompt());
}

// ---- List popover ----

TEST_F(ParticipantsViews, ListFiltersAddsAndRemoves)
{
    addOthers({QStringLiteral("Ada Lovelace"), QStringLiteral("Bo")});
    ParticipantsListModel list;
    QAbstractItemModelTester tester(list.rows(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    bind(list);
    // Both spies start after bind(), so the first filling of the rows is not counted.
    QSignalSpy inserted(list.rows(), &QAbstractItemModel::rowsInserted);
    QSignalSpy reset(list.rows(), &QAbstractItemModel::modelReset);

    // A blank query filters nothing and offers no one to add.
    list.setQuery(QStringLiteral("   "));
    EXPECT_EQ(rowNames(*list.rows()), (QStringList{QStringLiteral("Me"), QStringLiteral("Ada Lovelace"), QStringLiteral("Bo")}));
    EXPECT_FALSE(list.showsAddRow());
    list.setQuery(QStringLiteral("LOVE"));
    EXPECT_EQ(rowNames(*list.rows()), (QStringList{QStringLiteral("Ada Lovelace")}));
    EXPECT_FALSE(list.showsAddRow()) << "part of a name is a match";
    // The blanks around the query are dropped both for the search and for the name offered in the
    // add row.
    list.setQuery(QStringLiteral(" Cy "));
    EXPECT_EQ(list.rows()->count(), 0);
    EXPECT_TRUE(list.showsAddRow());
    EXPECT_EQ(list.addRowText(), QStringLiteral("Add “Cy” as new participant"));
    list.addFromQuery();
    // Adding clears the query, which brings the full list back with the new person at its end.
    EXPECT_EQ(list.query(), QString());
    EXPECT_EQ(rowNames(*list.rows()), (QStringList{QStringLiteral("Me"), QStringLiteral("Ada Lovelace"), QStringLiteral("Bo"), QStringLiteral("Cy")}));

    // Removing the user's entry is ignored: four rows stay.
    list.remove(QStringLiteral("me"));
    EXPECT_EQ(list.rows()->count(), 4);
    list.remove(store->participants(note).at(2).id);
    EXPECT_EQ(rowNames(*list.rows()), (QStringList{QStringLiteral("Me"), QStringLiteral("Ada Lovelace"), QStringLiteral("Cy")}));
    // Filtering, adding and removing must arrive as row inserts and removals. A reset would make
    // an attached view rebuild all its rows and lose their state.
    EXPECT_EQ(reset.count(), 0);
    EXPECT_GT(inserted.count(), 0);
}

TEST_F(ParticipantsViews, ListStatesAndTitles)
{
    addOthers({QStringLiteral("Ada")});
    ParticipantsListModel list;
    bind(list);
    EXPECT_EQ(list.state(), ParticipantsListModel::State::list);
    list.startAdding();
    EXPECT_EQ(list.state(), ParticipantsListModel::State::add);
    EXPECT_EQ(list.headerTitle(), QStringLiteral("Add participant"));
    // Editing lies over the add state and does not replace it, so endEditing() falls back to add
    // and not to the list.
    list.startEditing(QStringLiteral("me"));
    EXPECT_EQ(list.state(), ParticipantsListModel::State::edit) << "editing wins";
    EXPECT_EQ(list.headerTitle(), QStringLiteral("Edit participant"));
    list.endEditing();
    EXPECT_EQ(list.state(), ParticipantsListModel::State::add);
    list.setQuery(QStringLiteral("ad"));
    list.backToList();
    EXPECT_EQ(list.state(), ParticipantsListModel::State::list);
    EXPECT_EQ(list.query(), QStringLiteral("ad")) << "the query survives";
}

TEST_F(ParticipantsViews, ANoteWithoutStoredPeopleListsTheUser)
{
    // Nothing was stored for this note, so the single row is the user's entry supplied by the
    // store.
    ParticipantsListModel list;
    bind(list);
    EXPECT_EQ(rowNames(*list.rows()), QStringList{QStringLiteral("Me")});
    EXPECT_TRUE(list.rows()->rows().first().isMe);

    // A pill bound to a note it has never seen reads without changing what
    // it reads (a view's binding would otherwise loop on its own read).
    ParticipantsPillModel pill;
    bind(pill);
    QSignalSpy changed(&pill, &ParticipantsBinding::peopleChanged);
    pill.setNoteId(QUuid::createUuid().toString(QUuid::WithoutBraces));
    // Switching the note may signal more than once, so the count is taken after the switch and
    // must not move during the reads that follow.
    const auto signalled = changed.count();
    ASSERT_GE(signalled, 1);
    EXPECT_EQ(pill.summary(), QStringLiteral("Me"));
    EXPECT_TRUE(pill.showsChip());
    EXPECT_EQ(changed.count(), signalled) << "reading the new note's people signalled a change";
}

// ---- Hover card ----

TEST(HoverCardTimerTest, OpensAfterARestAndClosesAfterLeavingBoth)
{
    ManualScheduler scheduler;
    HoverCardTimer timer(scheduler);
    timer.rowHoverChanged(true);
    ASSERT_EQ(scheduler.entries.size(), 1u);
    EXPECT_EQ(scheduler.entries.back().delay, std::chrono::milliseconds(400));
    // Leaving before 0.4 s cancels the opening.
    timer.rowHoverChanged(false);
    // One timer is live because leaving the row cancelled the 400 ms opening and started a 300 ms
    // closing. Firing it leaves the card closed.
    EXPECT_EQ(scheduler.live(), 1);
    EXPECT_EQ(scheduler.entries.back().delay, std::chrono::milliseconds(300));
    scheduler.fireAll();
    EXPECT_FALSE(timer.showCard());

    timer.rowHoverChanged(true);
    scheduler.fireAll();
    EXPECT_TRUE(timer.showCard());
    // Row to card within 0.3 s keeps it open.
    timer.rowHoverChanged(false);
    timer.cardHoverChanged(true);
    // Entering the card cancelled the pending close, so the fireAll() below has nothing to run and
    // the card stays.
    EXPECT_EQ(scheduler.live(), 0);
    scheduler.fireAll();
    EXPECT_TRUE(timer.showCard());
    // The row stays highlighted while the pointer is on its card, and loses the highlight together
    // with the card.
    EXPECT_TRUE(timer.highlighted());
    timer.cardHoverChanged(false);
    scheduler.fireAll();
    EXPECT_FALSE(timer.showCard());
    EXPECT_FALSE(timer.highlighted());
}

// ---- Name prompt ----

TEST_F(ParticipantsViews, NamePromptSavesOnceForEveryNote)
{
    const QUuid other = QUuid::createUuid();
    // Reads the note while the user still has no name, so the check after saving shows that a list
    // already read takes on the new one.
    store->participants(note);
    store->addParticipant(QStringLiteral("Ada"), other);
    MeNamePromptModel prompt;
    prompt.setParticipants(store.get());
    QSignalSpy done(&prompt, &MeNamePromptModel::done);
    EXPECT_TRUE(prompt.shouldShow());

    // A draft of blanks cannot be saved: save() does nothing, and the prompt remains due.
    prompt.setDraft(QStringLiteral("   "));
    EXPECT_FALSE(prompt.canSave());
    prompt.save();
    EXPECT_EQ(done.count(), 0);
    EXPECT_TRUE(prompt.shouldShow());

    // Outer blanks and the newline are trimmed before the name is stored.
    prompt.setDraft(QStringLiteral("  Sam Rivera \n"));
    prompt.save();
    EXPECT_EQ(done.count(), 1);
    EXPECT_FALSE(prompt.shouldShow());
    EXPECT_EQ(store->participants(note).first().name, QStringLiteral("Sam Rivera"));
    EXPECT_EQ(store->participants(other).first().name, QStringLiteral("Sam Rivera"));
    EXPECT_EQ(store->liveSession().first().name, QStringLiteral("Sam Rivera"));

    // From here the first prompt must not be used: it was given the store that open() destroys. A
    // new prompt checks that the answer was kept on disk.
    open();
    EXPECT_EQ(names->displayName(), QStringLiteral("Sam Rivera"));
    EXPECT_EQ(store->participants(other).first().name, QStringLiteral("Sam Rivera"));
    MeNamePromptModel later;
    later.setParticipants(store.get());
    EXPECT_FALSE(later.shouldShow());
}

TEST_F(ParticipantsViews, NamePromptSkippedStaysDismissedAfterARestart)
{
    MeNamePromptModel prompt;
    prompt.setParticipants(store.get());
    QSignalSpy done(&prompt, &MeNamePromptModel::done);
    // A draft is typed first, to show that skip() discards it: the display name stays empty and
    // the user is still listed as "Me".
    prompt.setDraft(QStringLiteral("Sam"));
    prompt.skip();
    EXPECT_EQ(done.count(), 1);
    EXPECT_EQ(names->displayName(), QString());
    EXPECT_EQ(store->participants(note).first().name, QStringLiteral("Me"));
    // The dismissal has to be in the files by now, because the reopened stores know nothing else
    // about it.
    open();
    MeNamePromptModel later;
    later.setParticipants(store.get());
    EXPECT_FALSE(later.shouldShow());
}
