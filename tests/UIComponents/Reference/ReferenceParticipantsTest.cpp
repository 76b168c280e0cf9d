/*
 * Checks how people are kept and shown around the reference notes: the index file, the user's
 * name, the list of each note, and the models for the pill, the list and the hover card. A
 * DesignMockEnvironment built over a temporary preferences file and data folder supplies the
 * connected stores, so an edit in the directory can be checked in the index or the name store.
 * Clicks travel from a model through the navigator to the message bus, where the tests spy on
 * them. The last test follows such a request on to the main view and the note page.
 */
#include "Participants/ParticipantRecentNotesModel.h"
#include "Participants/ParticipantsListModel.h"
#include "Participants/ParticipantsPillModel.h"
#include "States/DesignMockEnvironment.h"
#include "States/NotePageController.h"
#include "States/ReferenceMainViewModel.h"
#include "States/ReferenceNotesStore.h"
#include "States/ReferenceParticipantsNavigator.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

class ReferenceParticipants : public TempDirTest
{
protected:
    // This only names a path under the test's temporary folder and creates nothing. A test can
    // therefore tell from the file's existence whether the index has written, and a test that
    // plants a file must make the folder first.
    QString dataFolder() const { return tempFile(QStringLiteral("VelmoraReference")); }
    QString indexFile() const { return QDir(dataFolder()).filePath(QStringLiteral("participants_index.json")); }
};

// Reduces entries to their names in the order given, so comparing the result checks the ranking as
// well as the content.
QStringList names(const QList<ParticipantsIndex::Entry> &entries)
{
    QStringList out;
    for (const auto &e : entries)
        out << e.name;
    return out;
}

// Stored lists only, with e-mail addresses, as calendar people bring them.
class PeopleByNote : public ParticipantsDirectory
{
public:
    // A missing note id gives an empty list. For an unknown note, value() returns an empty list
    // without inserting one, so reading leaves the map unchanged.
    QList<Participant> participants(const NoteId &note) override { return note ? lists.value(*note) : QList<Participant>{}; }
    QList<Participant> storedParticipants(const QUuid &note) const override { return lists.value(note); }
    // Suggestions and edits are inert here, so the contents of the lists change only when a test
    // writes to them directly.
    QList<ParticipantsIndex::Entry> suggestions(const QString &, const NoteId &) override { return {}; }
    bool hasParticipant(const QString &, const NoteId &) override { return false; }
    void addParticipant(const QString &, const NoteId &) override {}
    void renameParticipant(const QString &, const QString &, const NoteId &) override {}
    void removeParticipant(const QString &, const NoteId &) override {}
    QString userName() const override { return QStringLiteral("Me"); }
    bool namePromptAnswered() const override { return true; }
    void saveUserName(const QString &) override {}
    void dismissNamePrompt() override {}

    // Keyed by note identifier and filled directly by the test.
    QHash<QUuid, QList<Participant>> lists;
};

} // namespace

// The index is the reference build's own file: sample people seed it there,
// on the first real query only.
TEST_F(ReferenceParticipants, IndexIsSeededInTheReferenceFolderOnly)
{
    DesignMockEnvironment env(tempFile(QStringLiteral("defaults.ini")), dataFolder());
    const ParticipantsIndex &index = env.participantsIndex();
    EXPECT_EQ(index.fileURL(), indexFile());
    // A prefix that is blank after trimming is no real query: it returns nothing and must not
    // create the file.
    EXPECT_TRUE(index.suggestions(QStringLiteral("   "), 5, {}).isEmpty());
    EXPECT_FALSE(QFile::exists(indexFile()));

    const QList<ParticipantsIndex::Entry> seeds = index.seedEntries();
    ASSERT_EQ(seeds.size(), 6);
    // The letter is taken from the seed data, so the query is sure to have a match and the test
    // does not depend on a particular name. Upper case also exercises matching without case.
    const QString first = seeds.first().name.left(1);
    EXPECT_FALSE(index.suggestions(first.toUpper(), 5, {}).isEmpty());
    EXPECT_TRUE(QFile::exists(indexFile()));
    // Loading after the query gives the six seeds, which shows that they were stored and not just
    // used for the answer.
    EXPECT_EQ(index.load().size(), 6);
}

TEST_F(ReferenceParticipants, IndexRanksAndMatchesWithoutCase)
{
    DesignMockEnvironment env(tempFile(QStringLiteral("defaults.ini")), dataFolder());
    const ParticipantsIndex &index = env.participantsIndex();
    // The two spellings count as one person with two meetings, kept under the first spelling.
    // Zelda Beta has one meeting and therefore ranks second.
    index.record(QStringLiteral("Zed Alpha"));
    index.record(QStringLiteral("zed alpha"));
    index.record(QStringLiteral("Zelda Beta"));
    // Most meetings first; the stored letter case is kept; prefix of the whole name only.
    EXPECT_EQ(names(index.suggestions(QStringLiteral("  ZE "), 5, {})), QStringList({QStringLiteral("Zed Alpha"), QStringLiteral("Zelda Beta")}));
    // The query is the second word of "Zed Alpha". Matching starts at the beginning of the whole
    // name, so it finds nothing.
    EXPECT_TRUE(index.suggestions(QStringLiteral("alpha"), 5, {}).isEmpty());
    // Excluded names are compared without case but not trimmed. "ZED ALPHA" removes the entry,
    // while "Zed Alpha " with its trailing space does not, so both names come back.
    EXPECT_EQ(names(index.suggestions(QStringLiteral("ze"), 5, {QStringLiteral("ZED ALPHA")})), QStringList({QStringLiteral("Zelda Beta")}));
    EXPECT_EQ(index.suggestions(QStringLiteral("ze"), 5, {QStringLiteral("Zed Alpha ")}).size(), 2);
    // A limit of zero gives an empty result, although two names match.
    EXPECT_TRUE(index.suggestions(QStringLiteral("ze"), 0, {}).isEmpty());
}

// A damaged file is kept aside, not overwritten with one entry.
TEST_F(ReferenceParticipants, RecordOverAnUndecodableFileKeepsItAside)
{
    // The environment does not exist yet, so the folder has to be made here before the damaged
    // file can be written.
    QDir().mkpath(dataFolder());
    const QByteArray damaged = R"({"participants":[{"name":"Ada","meetingCount":2,"lastUsedAt":"2026-01-01T10:00:00.5Z"}]})";
    {
        // The inner scope closes the file, which flushes it to disk before the environment reads
        // it.
        QFile f(indexFile());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(damaged);
    }
    DesignMockEnvironment env(tempFile(QStringLiteral("defaults.ini")), dataFolder());
    // The file names Ada, who would match this prefix, so an empty answer shows that its content
    // was not accepted. The read alone does not have to move the file; the checks on the copy come
    // after record().
    EXPECT_TRUE(env.participantsIndex().suggestions(QStringLiteral("a"), 5, {}).isEmpty());
    env.participantsIndex().record(QStringLiteral("Grace"));

    const QStringList aside = QDir(dataFolder()).entryList({QStringLiteral("participants_index.json.corrupt-*")}, QDir::Files);
    // Exactly one copy is expected, and the next lines use its name to compare it byte for byte
    // with what was planted.
    ASSERT_EQ(aside.size(), 1);
    EXPECT_EQ(readFile(QDir(dataFolder()).filePath(aside.first())), damaged);
    // The new index starts from the recorded name alone: neither Ada nor the sample people are in
    // it.
    EXPECT_EQ(names(env.participantsIndex().load()), QStringList({QStringLiteral("Grace")}));
}

TEST_F(ReferenceParticipants, UserNameLivesInTheReferencePreferences)
{
    const QString defaults = tempFile(QStringLiteral("defaults.ini"));
    {
        // The environment lives in its own scope and is gone before the preferences are read
        // again, so the second half sees what reached the file and not a value held in memory.
        DesignMockEnvironment env(defaults, dataFolder());
        UserNameStore &name = *env.userNameStore();
        // With no name stored, the resolved name falls back to "Me".
        EXPECT_EQ(name.resolvedName(), QStringLiteral("Me"));
        // Setting a name trims it and also marks the prompt as shown, so a user who has given a
        // name is not asked again.
        name.setDisplayName(QStringLiteral("  Ada \n"));
        EXPECT_EQ(name.displayName(), QStringLiteral("Ada"));
        EXPECT_TRUE(name.hasShownPrompt());
    }
    // A separate reader over the same path confirms both the keys and the values. The fallbacks,
    // an empty string and false, would fail the checks if a key were missing.
    UserDefaults reread(defaults);
    EXPECT_EQ(reread.stringValue(QStringLiteral("userDisplayName")).valueOr(QString()), QStringLiteral("Ada"));
    EXPECT_TRUE(reread.boolValue(QStringLiteral("hasShownMeNamePrompt")).valueOr(false));
}

TEST_F(ReferenceParticipants, DuplicatesAreRefusedAndOnlyNewNamesReachTheIndex)
{
    DesignMockEnvironment env(tempFile(QStringLiteral("defaults.ini")), dataFolder());
    MockParticipantsDirectory &store = *env.participantsStore();
    const QUuid note = QUuid::createUuid();

    // A note never seen gets a list with the user alone, and keeps it.
    EXPECT_EQ(store.participants(note).size(), 1);
    // The read just above has stored a list, so participants() on this directory is not a plain
    // lookup.
    EXPECT_EQ(store.storedLists(), 1);
    store.addParticipant(QStringLiteral("Ada King"), note);
    // Asks the index anew at each call, so the same helper serves before and after the refused
    // additions.
    const auto counted = [&] { return env.participantsIndex().suggestions(QStringLiteral("ada"), 5, {}); };
    ASSERT_EQ(counted().size(), 1);
    // Refused in turn: the same name with spaces around it, the same name in capitals, the user's
    // own name, and a blank one.
    const struct { const char *name; } refused[] = {{"  ada king \n"}, {"ADA KING"}, {"me"}, {"   "}};
    for (const auto &r : refused) {
        store.addParticipant(QString::fromLatin1(r.name), note);
        EXPECT_EQ(store.participants(note).size(), 2) << r.name;
    }
    // Still one meeting after four refused additions, so a duplicate must be turned away before
    // the index is told about it.
    EXPECT_EQ(counted().first().meetingCount, 1);
    // The user's own entry cannot be removed; it stays first, under the id "me".
    store.removeParticipant(QStringLiteral("me"), note);
    EXPECT_EQ(store.participants(note).first().id, QStringLiteral("me"));

    // Suggestions leave out the note's people and the user.
    env.participantsIndex().record(QStringLiteral("Adaline"));
    // Ada King matches the prefix too but is already on this note, so Adaline alone is offered.
    EXPECT_EQ(names(store.suggestions(QStringLiteral("ada"), note)), QStringList({QStringLiteral("Adaline")}));
    EXPECT_TRUE(store.suggestions(QStringLiteral("  "), note).isEmpty());
}

TEST_F(ReferenceParticipants, RenamesFollowTheirCaseRules)
{
    DesignMockEnvironment env(tempFile(QStringLiteral("defaults.ini")), dataFolder());
    MockParticipantsDirectory &store = *env.participantsStore();
    const QUuid a = QUuid::createUuid(), b = QUuid::createUuid();
    // Each addition puts the person after the user's entry, which is why the checks below read
    // position 1.
    store.addParticipant(QStringLiteral("Grace"), a);
    store.addParticipant(QStringLiteral("grace"), b);   // another note: its own entry
    store.addPerson(QStringLiteral("Grace"));
    store.addPerson(QStringLiteral("GRACE"));           // refused, still counted
    EXPECT_EQ(store.addedPeople(), QStringList({QStringLiteral("Grace")}));

    // Exact match in notes, any case on the people list.
    store.renamePerson(QStringLiteral("Grace"), QStringLiteral(" Grace Hopper "));
    // The new name is trimmed. Note b holds "grace" in lower case, which is not an exact match, so
    // it keeps its old name.
    EXPECT_EQ(store.participants(a).at(1).name, QStringLiteral("Grace Hopper"));
    EXPECT_EQ(store.participants(b).at(1).name, QStringLiteral("grace"));
    EXPECT_EQ(store.addedPeople(), QStringList({QStringLiteral("Grace Hopper")}));
    // The index knows the new name as well, so later suggestions can offer it.
    EXPECT_EQ(names(env.participantsIndex().suggestions(QStringLiteral("grace h"), 5, {})), QStringList({QStringLiteral("Grace Hopper")}));

    // The user's entry: the name is kept and every list follows.
    store.renameParticipant(QStringLiteral("me"), QStringLiteral("  Ada \n"), std::nullopt);
    EXPECT_EQ(env.userNameStore()->displayName(), QStringLiteral("Ada"));
    EXPECT_TRUE(env.userNameStore()->hasShownPrompt());
    // An empty note id stands for the list of the live session. It follows the user's new name
    // just as the saved note does.
    EXPECT_EQ(store.participants(std::nullopt).first().name, QStringLiteral("Ada"));
    EXPECT_EQ(store.participants(a).first().name, QStringLiteral("Ada"));

    // Asking to remove the user by name has no effect, since every list must keep its own user
    // entry. The same call with another person's name clears that person from the note and from
    // the people list.
    store.removePersonEverywhere(QStringLiteral("Ada"));
    EXPECT_EQ(store.participants(a).first().name, QStringLiteral("Ada"));
    store.removePersonEverywhere(QStringLiteral("Grace Hopper"));
    EXPECT_EQ(store.participants(a).size(), 1);
    EXPECT_TRUE(store.addedPeople().isEmpty());
}

TEST_F(ReferenceParticipants, PromptBlockCommitAndSamplePeople)
{
    DesignMockEnvironment env(tempFile(QStringLiteral("defaults.ini")), dataFolder());
    MockParticipantsDirectory &store = *env.participantsStore();
    const QUuid note = QUuid::createUuid();
    // Added without a note id, so the person joins the live session's list. Committing gives that
    // list to the note and leaves the live list with the user alone.
    store.addParticipant(QStringLiteral("Osmund"), std::nullopt);
    store.commitLiveSession(note);
    // The exact text matters: a heading, then one dash line per person, with the user marked.
    EXPECT_EQ(store.promptBlock(note), QStringLiteral("Participants in this meeting:\n- Me (the user)\n- Osmund"));
    EXPECT_EQ(store.participants(std::nullopt).size(), 1);

    store.applySampleParticipants(true);
    const QList<ReferenceSample::Note> &samples = ReferenceSample::allNotes();
    const QStringList &sample = MockParticipantsDirectory::sampleNames();
    // The number of sample people on each note, repeating 2, 3, 4. The user comes on top, so note
    // 0 has 1 + 2 = 3 entries.
    const int expected[] = {2, 3, 4, 2, 3, 4, 2, 3, 4};
    for (int i = 0; i < samples.size(); ++i) {
        const QList<Participant> list = store.participants(samples[i].id);
        ASSERT_EQ(list.size(), 1 + expected[i]) << i;
        EXPECT_TRUE(list.first().isMe);
        // The first sample person of note i is name i % 8, so note 8 wraps round to name 0 again.
        EXPECT_EQ(list.at(1).name, sample.at(i % 8)) << i;
        EXPECT_EQ(list.at(1).id, QStringLiteral("sample-") + sample.at(i % 8)) << i;
    }
    // Edited sample lists stay on a second switch-on and go on switch-off.
    store.removeParticipant(QStringLiteral("sample-") + sample.at(0), samples[0].id);
    store.applySampleParticipants(true);
    // Three entries less the removed one. Switching the samples on again did not restore the
    // person.
    EXPECT_EQ(store.participants(samples[0].id).size(), 2);
    store.applySampleParticipants(false);
    // The list committed to the note above is not a sample list, so it survives the switch-off.
    EXPECT_EQ(store.storedLists(), 1);
}

// The hover card's notes: matched by e-mail when the person has one, else
// by name, without case and without trimming; three at most, in the notes
// store's order; its links go out as the main window's requests.
TEST_F(ReferenceParticipants, HoverCardListsThePersonsNotesAndAsksForThem)
{
    DesignMockEnvironment env(tempFile(QStringLiteral("defaults.ini")), dataFolder());
    env.applySampleData(true);
    const QList<ReferenceSample::Note> &notes = env.notesStore()->notes();
    // The entries below are put on rows 0 to 5, so at least six notes must exist.
    ASSERT_GE(notes.size(), 6);
    // The card gets its notes through the environment's navigator but its people from this
    // separate store, which lets the test control names and addresses exactly.
    PeopleByNote store;
    // The row number picks the note. Indexing the map creates that note's list on first use.
    auto put = [&](int note, const QString &name, std::optional<QString> email = std::nullopt) {
        Participant p;
        p.id = QUuid::createUuid().toString();
        p.name = name;
        p.email = email;
        store.lists[notes.at(note).id].append(p);
    };
    // A card with the address matches rows 5 and 1 by e-mail and row 2 because its name is the
    // address itself. Rows 0, 3 and 4 share only the name and are left out. Row 5 is filled first
    // but expected last, which shows that the order comes from the notes store. The empty address
    // on row 0 counts as none, so a search by name still finds it.
    put(5, QStringLiteral("Ada Byron"), QStringLiteral("ADA@example.org"));
    put(1, QStringLiteral("Someone else"), QStringLiteral("ada@example.org"));
    put(2, QStringLiteral("ada@example.org"));
    put(3, QStringLiteral("Ada Byron"));
    put(4, QStringLiteral("Ada Byron "));
    put(0, QStringLiteral("ADA BYRON"), QString());

    ParticipantRecentNotesModel card;
    card.setNavigator(env.participantsNavigator());
    card.setStore(&store);
    struct Case
    {
        QString name, email;
        QList<int> expected;
    };
    const Case cases[] = {
        {QStringLiteral("Ada Byron"), QStringLiteral("Ada@Example.org"), {1, 2, 5}},
        // No e-mail (or an empty one): names only, nothing trimmed.
        {QStringLiteral("ada byron"), QString(), {0, 3}},
        {QStringLiteral("Ada Byron "), QString(), {4}},
        {QStringLiteral("Nobody"), QString(), {}},
    };
    for (const Case &c : cases) {
        card.setName(c.name);
        card.setEmail(c.email);
        // Turns the notes found back into row numbers, so one comparison covers both which notes
        // were found and their order.
        QList<int> found;
        for (const auto &n : card.recentNotes())
            found << int(std::find_if(notes.begin(), notes.end(), [&](const auto &x) { return x.id == n.id; }) - notes.begin());
        EXPECT_EQ(found, c.expected) << c.name.toStdString();
        EXPECT_EQ(card.hasNotes(), !c.expected.isEmpty());
    }

    QSignalSpy posted(env.messageBus(), &MessageBus::posted);
    card.setName(QStringLiteral("Ada Byron"));
    card.viewAll();
    card.open(notes.at(3).id.toString(QUuid::WithoutBraces));
    // Text that is not an identifier posts nothing, so just two requests are expected from three
    // calls.
    card.open(QStringLiteral("not a note"));
    ASSERT_EQ(posted.size(), 2);
    EXPECT_EQ(posted.at(0).at(0).toString(), QLatin1String(MessageBus::navigateToPerson));
    EXPECT_EQ(posted.at(0).at(1).toMap(), QVariantMap({{QStringLiteral("name"), QStringLiteral("Ada Byron")}}));
    EXPECT_EQ(posted.at(1).at(0).toString(), QLatin1String(MessageBus::openNote));
    const QVariantMap info = posted.at(1).at(1).toMap();
    ASSERT_EQ(info.size(), 1);
    // The type is checked on its own because toUuid() would also convert a string, and the
    // comparison below would then pass with the wrong type in the message.
    EXPECT_EQ(info.value(QStringLiteral("id")).metaType(), QMetaType::fromType<QUuid>());
    EXPECT_EQ(info.value(QStringLiteral("id")).toUuid(), notes.at(3).id);

    // Without a navigator the card lists nothing and asks nothing.
    card.setNavigator(nullptr);
    EXPECT_FALSE(card.hasNotes());
    card.viewAll();
    // The count is still two, so viewAll() without a navigator was dropped.
    EXPECT_EQ(posted.size(), 2);
}

// A row of the list opens its person, never the user; only with a navigator.
TEST_F(ReferenceParticipants, ListRowsOpenPeopleButNotTheUser)
{
    DesignMockEnvironment env(tempFile(QStringLiteral("defaults.ini")), dataFolder());
    MockParticipantsDirectory &store = *env.participantsStore();
    const QUuid note = QUuid::createUuid();
    store.addParticipant(QStringLiteral("Osmund Hale"), note);
    // Position 0 is the user, so the added person is at 1. The id is read back because the store
    // assigns it.
    const QString osmund = store.participants(note).at(1).id;
    ParticipantsListModel list;
    list.setStore(&store);
    list.setNoteId(note.toString(QUuid::WithoutBraces));
    QSignalSpy posted(env.messageBus(), &MessageBus::posted);
    list.select(osmund);
    EXPECT_EQ(posted.size(), 0) << "no navigator, no request";

    list.setNavigator(env.participantsNavigator());
    // Of these three selections, the user and the unknown id are ignored; the last one alone may
    // reach the bus.
    list.select(QStringLiteral("me"));
    list.select(QStringLiteral("unknown"));
    list.select(osmund);
    ASSERT_EQ(posted.size(), 1);
    EXPECT_EQ(posted.at(0).at(1).toMap().value(QStringLiteral("name")).toString(), QStringLiteral("Osmund Hale"));
}

// Over the reference store too, a pill bound to an unseen note gives it the
// user's entry once, when bound; reading it afterwards changes nothing.
TEST_F(ReferenceParticipants, ThePillStartsANotesListWhenBoundNotWhenRead)
{
    DesignMockEnvironment env(tempFile(QStringLiteral("defaults.ini")), dataFolder());
    MockParticipantsDirectory &store = *env.participantsStore();
    // Compared with the count before binding, so the test does not depend on how many lists the
    // environment starts with.
    const int before = store.storedLists();
    ParticipantsPillModel pill;
    pill.setStore(&store);
    // The spy is attached after setStore() and before the note is set, so what it counts comes
    // from the binding.
    QSignalSpy changed(&store, &ParticipantsDirectory::participantsChanged);
    pill.setNoteId(QUuid::createUuid().toString(QUuid::WithoutBraces));
    EXPECT_EQ(store.storedLists(), before + 1);
    EXPECT_EQ(changed.size(), 1);
    EXPECT_TRUE(pill.showsChip());
    EXPECT_EQ(pill.summary(), QStringLiteral("Me"));
    EXPECT_EQ(pill.hiddenCount(), 0);
    // Checked again after the three reads: a getter that altered the store would raise this count
    // and could set off refreshes without end.
    EXPECT_EQ(changed.size(), 1);
}

// A hover card's recent note, clicked on a note page, puts that note on the
// page; the same note asked again leaves the page as it is, and a live note
// on screen is never taken over.
TEST_F(ReferenceParticipants, ARecentNoteOpenedFromANotePageTakesThePageOver)
{
    DesignMockEnvironment env(tempFile(QStringLiteral("defaults.ini")), dataFolder());
    env.applySampleData(true);
    ReferenceMainViewModel &main = *env.mainView();
    NotePageController &page = *env.notePageController();
    // Copies, not references, so the expected ids and titles hold whatever happens to the store
    // during the test.
    const ReferenceSample::Note first = env.notesStore()->notes().at(0);
    const ReferenceSample::Note second = env.notesStore()->notes().at(1);
    // The page is brought up in the order of the application: the main view appears and opens the
    // note, then the page is shown and appears. The assertion on the id makes sure the takeover
    // starts from the first note.
    main.appear();
    main.openNote(first, first.time);
    env.showNotePage(false); // as the page does when it is built
    page.appear();
    ASSERT_EQ(page.noteId(), first.id);

    env.participantsNavigator()->openNote(second.id.toString(QUuid::WithoutBraces));
    // Both sides have to follow the request: the main view keeps the id as text, the page as a
    // QUuid along with the title.
    EXPECT_EQ(main.openedNoteId(), second.id.toString(QUuid::WithoutBraces));
    EXPECT_EQ(page.noteId(), second.id);
    EXPECT_EQ(page.title(), second.title);

    // The draft serves as a marker. Loading the note a second time would replace it with the
    // stored title, so its survival shows that the repeated request was ignored.
    page.setTitleDraft(QStringLiteral("Draft kept"));
    env.participantsNavigator()->openNote(second.id.toString(QUuid::WithoutBraces));
    EXPECT_EQ(page.titleDraft(), QStringLiteral("Draft kept"));

    // Now the page shows a live note, and a request for a different saved note must not push it
    // off the screen.
    page.openLive();
    env.participantsNavigator()->openNote(first.id.toString(QUuid::WithoutBraces));
    EXPECT_TRUE(page.isLive()) << "the live page is left alone";
}
