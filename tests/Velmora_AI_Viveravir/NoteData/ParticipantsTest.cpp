/*
 * Checks how people's names are stored for suggestions, per note and for the user, and which
 * permissions the files holding them get. The tests use real files below one temporary folder and
 * a settable clock, so ranking times and the suffixes of files set aside are predictable. Many of
 * them put raw JSON on disk first, then build a store on it and compare memory, file and log.
 * Stores are often closed in an inner scope and opened again on the same path, which separates
 * what was saved from what only lived in memory.
 */
#include "LogCapture.h"
#include "NoteData/FileUtil.h"
#include "NoteData/Note.h"
#include "NoteData/ParticipantsIndex.h"
#include "NoteData/ParticipantsStore.h"
#include "NoteData/UserNameStore.h"
#include "Foundation/UserDefaults.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimeZone>
#include <memory>

namespace {

// Keeps the order of the entries, so comparing the result also checks ranking and position, not
// just membership.
QStringList names(const QList<ParticipantsIndex::Entry> &entries)
{
    QStringList out;
    for (const auto &e : entries)
        out.append(e.name);
    return out;
}

QStringList names(const QList<Participant> &list)
{
    QStringList out;
    for (const auto &p : list)
        out.append(p.name);
    return out;
}

} // namespace

// The fixture shares one defaults object and one clock among the helpers. An index from index()
// holds a pointer to the fixture through its clock and must not outlive it.
class ParticipantsTest : public TempDirTest
{
protected:
    // The base set-up comes first because the defaults path is taken from tempFile().
    void SetUp() override
    {
        TempDirTest::SetUp();
        m_defaults = std::make_unique<UserDefaults>(tempFile(QStringLiteral("defaults.ini")));
    }
    QString indexFile() const { return tempFile(QStringLiteral("support/VelmoraViveravir/participants_index.json")); }
    QString participantsFile() const { return tempFile(QStringLiteral("data/participants.json")); }
    // The clock reads m_now on each call instead of copying it, so moving m_now also moves the
    // time of an index that already exists. RecordAndRename depends on this.
    ParticipantsIndex index(bool seed = false) const { return ParticipantsIndex(indexFile(), seed, [this] { return m_now; }); }

    // Puts the bytes in place without going through the index, which lets a test supply content
    // the index itself would not write. The path has to stay equal to indexFile().
    void writeIndex(const char *json) const { writeFile(QStringLiteral("support/VelmoraViveravir/participants_index.json"), json); }

    // The suffix of a file set aside is this time in UTC, here 20250314T090000Z. Changing the
    // value means changing the suffixes expected further down.
    QDateTime m_now = QDateTime(QDate(2025, 3, 14), QTime(9, 0), QTimeZone::utc());
    std::unique_ptr<UserDefaults> m_defaults;
};

TEST_F(ParticipantsTest, IndexSeedsOnlyWhenAskedAndNeverForABlankQuery)
{
    // Three spaces count as an empty query, and that is settled before seeding: although seeding
    // is on, no file appears.
    EXPECT_TRUE(index(true).suggestions(QStringLiteral("   "), 5, {}).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(indexFile()));
    // Without seeding, a missing file reads as an empty list and is not created by the lookup.
    EXPECT_TRUE(index(false).suggestions(QStringLiteral("a"), 5, {}).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(indexFile()));

    // With seeding on, load() itself writes the six starter entries to disk. The first one is
    // dated an hour before the clock, at 08:00.
    const auto seeded = index(true).load();
    ASSERT_EQ(seeded.size(), 6);
    EXPECT_EQ(seeded[0].meetingCount, 4);
    EXPECT_EQ(seeded[0].lastUsedAt, m_now.addSecs(-3600));
    EXPECT_TRUE(QFileInfo::exists(indexFile()));
    const QByteArray file = readFile(indexFile());
    // Pins the alphabetical key order in the file: lastUsedAt, meetingCount, name.
    EXPECT_LT(file.indexOf("lastUsedAt"), file.indexOf("meetingCount"));
    EXPECT_LT(file.indexOf("meetingCount"), file.indexOf("\"name\""));
    EXPECT_EQ(ParticipantsIndex::defaultFileURL(QStringLiteral("/x")), QStringLiteral("/x/VelmoraViveravir/participants_index.json"));
}

TEST_F(ParticipantsTest, SuggestionsMatchPrefixesRankAndExclude)
{
    writeIndex(R"({"participants":[
        {"name":"Anna Berg","meetingCount":2,"lastUsedAt":"2025-03-01T10:00:00Z"},
        {"name":"anders","meetingCount":2,"lastUsedAt":"2025-03-05T10:00:00Z"},
        {"name":"Joanna","meetingCount":9,"lastUsedAt":"2025-03-05T10:00:00Z"},
        {"name":"ANNIKA","meetingCount":5,"lastUsedAt":"2025-01-01T10:00:00Z"},
        {"name":"Ant","meetingCount":2,"lastUsedAt":"2025-03-01T10:00:00Z"},
        {"name":"A\u0301da","meetingCount":1,"lastUsedAt":"2025-03-01T10:00:00Z"}]})");
    const auto idx = index();
    // The query is trimmed and compared without case against the start of the name, so Joanna
    // stays out despite her count of 9. ANNIKA leads with 5 meetings, anders follows among those
    // with 2 because he was used last, on 5 March. Anna Berg and Ant tie on both values.
    EXPECT_EQ(names(idx.suggestions(QStringLiteral(" an "), 10, {})), (QStringList{QStringLiteral("ANNIKA"), QStringLiteral("anders"), QStringLiteral("Anna Berg"), QStringLiteral("Ant")}));
    EXPECT_EQ(names(idx.suggestions(QStringLiteral("an"), 2, {})), (QStringList{QStringLiteral("ANNIKA"), QStringLiteral("anders")}));
    EXPECT_TRUE(idx.suggestions(QStringLiteral("an"), 0, {}).isEmpty());
    // Exclusion ignores case but does not trim: "annika" removes ANNIKA, while "Ant " with its
    // trailing space leaves Ant in the list.
    EXPECT_EQ(names(idx.suggestions(QStringLiteral("an"), 10, {QStringLiteral("annika"), QStringLiteral("Ant ")})),
              (QStringList{QStringLiteral("anders"), QStringLiteral("Anna Berg"), QStringLiteral("Ant")}));
    EXPECT_EQ(idx.suggestions(QStringLiteral("A"), 10, {}).size(), 4); // "Á" is not "A"
    // The query is the single character á, the stored name a capital A plus accent. They match, so
    // both composition and case are evened out before comparing, yet the name comes back as it was
    // stored.
    EXPECT_EQ(names(idx.suggestions(QStringLiteral("\u00e1"), 10, {})), QStringList{QStringLiteral("A\u0301da")});

    // Anna would match "an", but an entry without meetingCount cannot be decoded, so nothing is
    // suggested.
    writeIndex(R"({"participants":[{"name":"Anna","lastUsedAt":"2025-03-01T10:00:00Z"}]})");
    EXPECT_TRUE(index().suggestions(QStringLiteral("an"), 5, {}).isEmpty());
}

TEST_F(ParticipantsTest, RecordAndRename)
{
    const auto idx = index();
    // A blank name is dropped before any write, so the file does not come into being.
    idx.record(QStringLiteral("   "));
    EXPECT_FALSE(QFileInfo::exists(indexFile()));
    idx.record(QStringLiteral("  Ola Nordmann "));
    // Moves the clock between the two records, so that the entry's time shows which of them set
    // it.
    m_now = m_now.addSecs(30);
    idx.record(QStringLiteral("OLA NORDMANN"));
    auto entries = idx.load();
    ASSERT_EQ(entries.size(), 1);
    // The second record found the first despite the capitals: the count went to 2 and the time
    // moved on, but the first spelling, trimmed, was kept.
    EXPECT_EQ(entries[0], (ParticipantsIndex::Entry{QStringLiteral("Ola Nordmann"), 2, m_now}));

    const QByteArray before = readFile(indexFile());
    // A rename that changes only the case, or that names someone unknown, must leave the file byte
    // for byte as it was.
    idx.rename(QStringLiteral("ola nordmann"), QStringLiteral("OLA Nordmann"));
    idx.rename(QStringLiteral("Nobody"), QStringLiteral("Someone"));
    EXPECT_EQ(readFile(indexFile()), before);
    idx.record(QStringLiteral("Kari"));
    // Renaming onto a name already present does not merge the two. Both entries remain in their
    // places, and the first still carries its own count of 2.
    idx.rename(QStringLiteral("Ola Nordmann"), QStringLiteral(" Kari "));
    entries = idx.load();
    EXPECT_EQ(names(entries), (QStringList{QStringLiteral("Kari"), QStringLiteral("Kari")}));
    EXPECT_EQ(entries[0].meetingCount, 2);
}

TEST_F(ParticipantsTest, AnUndecodableIndexIsKeptAsideAndANewOneStarts)
{
    // Broken syntax, a wrong top level, a wrong type for the list, a stray number among the
    // entries and a missing field. One bad entry condemns this whole file, unlike
    // participants.json, where only that entry is lost.
    const char *damaged[] = {
        "{not json",
        R"([1, 2])",
        R"({"participants":{"name":"Ola"}})",
        R"({"participants":[{"name":"Ola","meetingCount":2,"lastUsedAt":"2025-03-01T10:00:00Z"}, 7]})",
        R"({"participants":[{"name":"Ola","lastUsedAt":"2025-03-01T10:00:00Z"}]})",
    };
    const QString aside = indexFile() + QStringLiteral(".corrupt-20250314T090000Z");
    for (const char *json : damaged) {
        // The clock stands still, so each round uses the same name for the file set aside. The
        // copy from the round before has to go first.
        QFile::remove(aside);
        writeIndex(json);
        // Recording one name is enough to move the damaged file away and start a new one that
        // holds only Kari.
        index().record(QStringLiteral("Kari"));
        EXPECT_EQ(readFile(aside), QByteArray(json)) << json;
        EXPECT_EQ(names(index().load()), QStringList{QStringLiteral("Kari")}) << json;
    }
}

TEST_F(ParticipantsTest, UserNameStore)
{
    {
        UserNameStore store(*m_defaults);
        EXPECT_EQ(store.displayName(), QString());
        EXPECT_FALSE(store.hasShownPrompt());
        EXPECT_EQ(store.resolvedName(), QStringLiteral("Me"));
        store.setDisplayName(QStringLiteral("  Kim Lee \n"));
        EXPECT_EQ(m_defaults->stringValue(QStringLiteral("userDisplayName")).value, QStringLiteral("Kim Lee"));
    }
    {
        // A second store on the same defaults sees the name and the prompt flag, so both live in
        // the defaults and not in the store. Setting a name was enough to mark the prompt as
        // shown.
        UserNameStore store(*m_defaults);
        EXPECT_EQ(store.displayName(), QStringLiteral("Kim Lee"));
        EXPECT_TRUE(store.hasShownPrompt());
        // A blank name brings back the fallback "Me" but leaves the prompt flag set, so clearing
        // the name does not count as never having been asked.
        store.setDisplayName(QStringLiteral("   "));
        EXPECT_EQ(store.resolvedName(), QStringLiteral("Me"));
        EXPECT_TRUE(m_defaults->boolValue(QStringLiteral("hasShownMeNamePrompt")).value);
        store.resetNamePrompt();
    }
    EXPECT_FALSE(m_defaults->contains(QStringLiteral("userDisplayName")));
    // Written past the store and so not trimmed. displayName() returns the raw value, while
    // resolvedName() trims it when read.
    m_defaults->setString(QStringLiteral("userDisplayName"), QStringLiteral(" Ada \n"));
    UserNameStore store(*m_defaults);
    EXPECT_EQ(store.displayName(), QStringLiteral(" Ada \n"));
    EXPECT_EQ(store.resolvedName(), QStringLiteral("Ada"));
}

TEST_F(ParticipantsTest, StoreEditsNotesAndTheLiveSession)
{
    // The trailing underscore keeps this variable from hiding the names() helpers used below.
    UserNameStore names_(*m_defaults);
    auto idx = index();
    const QUuid note = QUuid::createUuid();
    {
        ParticipantsStore store(names_, idx, participantsFile());
        EXPECT_EQ(names(store.liveSession()), QStringList{QStringLiteral("Me")});
        // No note id means the live session. That stays in memory, so participants.json is not
        // written, but the name still goes into the suggestions index.
        store.addParticipant(QStringLiteral("Bo"), std::nullopt);
        EXPECT_FALSE(QFileInfo::exists(participantsFile()));
        EXPECT_EQ(idx.load().size(), 1);

        // A note without an entry is treated as having just the user in it.
        EXPECT_EQ(store.promptBlock(note), QStringLiteral("Participants in this meeting:\n- Me (the user)"));
        store.addParticipant(QStringLiteral("  Ana  "), note);
        // Differs from "Ana" only in case and a leading space, so it is taken as the same person
        // and adds nothing.
        store.addParticipant(QStringLiteral(" ana"), note);
        EXPECT_EQ(names(store.participants(note)), (QStringList{QStringLiteral("Me"), QStringLiteral("Ana")}));
        ASSERT_TRUE(QFileInfo::exists(participantsFile()));
        // The file is compact JSON, on one line.
        EXPECT_FALSE(readFile(participantsFile()).contains('\n'));

        // The id "me" stands for the user, so this rename reaches the UserNameStore and shows in
        // the live session too, not just in this note.
        store.renameParticipant(QStringLiteral("me"), QStringLiteral("  Kim "), note);
        EXPECT_EQ(names_.displayName(), QStringLiteral("Kim"));
        EXPECT_EQ(store.liveSession().first().name, QStringLiteral("Kim"));
        const QString anaId = store.participants(note)[1].id;
        EXPECT_EQ(parseUuid(anaId).isNull(), false);
        // The index entry is renamed in place, so Bo stays first and no entry for Ana is left
        // over.
        store.renameParticipant(anaId, QStringLiteral("Anastasia"), note);
        EXPECT_EQ(names(idx.load()), (QStringList{QStringLiteral("Bo"), QStringLiteral("Anastasia")}));

        // Committing stores the live people under the new note and then starts over with the user
        // alone; Bo is gone from the live session.
        store.commitLiveSession(QUuid::createUuid());
        EXPECT_EQ(names(store.liveSession()), QStringList{QStringLiteral("Kim")});
        store.removeParticipant(QStringLiteral("me"), note);
        store.removeParticipant(anaId, note);
        EXPECT_EQ(store.promptBlock(note), QString());
    }
    ParticipantsStore again(names_, idx, participantsFile());
    // The committed note and the emptied one. The empty list has to be saved as well, since a note
    // with no entry would show the user again.
    EXPECT_EQ(again.byNoteId().size(), 2);
    EXPECT_TRUE(again.participants(note).isEmpty());
}

TEST_F(ParticipantsTest, CalendarAttendeesMergeByMatchKey)
{
    UserNameStore names_(*m_defaults);
    auto idx = index();
    ParticipantsStore store(names_, idx, participantsFile());
    CalendarLink::CalendarEvent event;
    event.id = QStringLiteral("evt");
    event.attendees = {{QStringLiteral("me@x.org"), QStringLiteral("Kim From Calendar"), true, std::nullopt},
                       {QStringLiteral("ana@x.org"), std::nullopt, false, QUrl(QStringLiteral("https://x.org/a.png"))},
                       {QStringLiteral("bo@x.org"), QStringLiteral("Bo"), false, std::nullopt},
                       {QStringLiteral("BO@x.org"), QStringLiteral("Bo Again"), false, std::nullopt}};
    for (const auto &[email, name] : {std::pair{"@ana@x.org", "ana"}, {"plain", "plain"}, {"", ""}})
        EXPECT_EQ((CalendarLink::EventAttendee{QString::fromUtf8(email), QString(), false, std::nullopt}.resolvedName()), QString::fromUtf8(name));
    // No display name is set yet, so the user appears under the calendar's name. The two Bo
    // addresses differ only in case and remain two people here.
    store.beginLiveSession(event);
    EXPECT_EQ(names(store.liveSession()), (QStringList{QStringLiteral("Kim From Calendar"), QStringLiteral("ana"), QStringLiteral("Bo"), QStringLiteral("Bo Again")}));
    EXPECT_TRUE(store.liveSession()[1].isFromCalendar);
    // Once the user has chosen a name, it wins over the one in the calendar.
    names_.setDisplayName(QStringLiteral("Kim"));
    store.beginLiveSession(event);
    EXPECT_EQ(store.liveSession().first().name, QStringLiteral("Kim"));

    const QUuid note = QUuid::createUuid();
    store.addParticipant(QStringLiteral("Bo"), note);             // typed, no e-mail: matches only by name
    store.addParticipant(QStringLiteral("ana@x.org"), note);      // typed name equal to an e-mail
    store.addParticipants(ParticipantsStore::participants(event), note);
    const auto list = store.participants(note);
    EXPECT_EQ(names(list), (QStringList{QStringLiteral("Kim"), QStringLiteral("Bo"), QStringLiteral("ana"), QStringLiteral("Bo Again")}));
    EXPECT_EQ(list[2].email, QStringLiteral("ana@x.org"));
    EXPECT_EQ(list[2].photoURL, QUrl(QStringLiteral("https://x.org/a.png")));
    EXPECT_EQ(list[1].email, std::nullopt);
    EXPECT_TRUE(list[2].isFromCalendar);

    // The calendar mark holds only in memory; after reading the file again it is false for
    // everyone.
    ParticipantsStore reread(names_, idx, participantsFile());
    for (const auto &p : reread.participants(note))
        EXPECT_FALSE(p.isFromCalendar);
}

TEST_F(ParticipantsTest, UnreadableFileIsMovedAsideBeforeTheFirstSave)
{
    const QUuid good = QUuid::createUuid();
    // Valid JSON with one good key and one that is no UUID. Only the bad key is skipped, so one
    // note remains.
    writeFile(QStringLiteral("data/participants.json"),
              QStringLiteral("{\"%1\":[{\"id\":\"me\",\"name\":\"Me\",\"isMe\":true}],\"not-a-uuid\":[]}").arg(good.toString(QUuid::WithoutBraces).toUpper()).toUtf8());
    UserNameStore names_(*m_defaults);
    auto idx = index();
    {
        ParticipantsStore store(names_, idx, participantsFile());
        EXPECT_EQ(store.byNoteId().size(), 1);
        EXPECT_TRUE(store.byNoteId().contains(good));
    }
    writeFile(QStringLiteral("data/participants.json"), "{\"broken\": ");
    // Must exist before the store is built, or the message logged while loading would be missed.
    LogCapture log;
    ParticipantsStore store(names_, idx, participantsFile(), [this] { return m_now; });
    EXPECT_TRUE(store.byNoteId().isEmpty());
    const QString aside = participantsFile() + QStringLiteral(".corrupt-20250314T090000Z");
    EXPECT_EQ(readFile(aside), QByteArray("{\"broken\": "));
    EXPECT_EQ(log.matching(QStringLiteral("[ParticipantsStore] participants.json unreadable, moved aside to ")).size(), 1);
    // The save after the move creates a new participants.json and must not touch the copy set
    // aside.
    store.addParticipant(QStringLiteral("Ana"), QUuid::createUuid());
    EXPECT_EQ(readFile(aside), QByteArray("{\"broken\": "));
}

namespace {

// A note's people as participants.json holds them: `count` entries, the
// one at `bad` (if any) replaced by `badEntry`.
QJsonArray people(int count, int bad = -1, const QJsonValue &badEntry = {})
{
    QJsonArray list;
    // Entry 0 is the user. The default -1 never equals i, so nothing is replaced, while people(60,
    // 59, 42) turns the last entry into a bare number.
    for (int i = 0; i < count; ++i)
        list.append(i == bad ? badEntry
                             : QJsonValue(QJsonObject{{QStringLiteral("id"), QStringLiteral("p%1").arg(i)}, {QStringLiteral("name"), QStringLiteral("Person %1").arg(i)}, {QStringLiteral("isMe"), i == 0}}));
    return list;
}

// The form note ids take as keys in participants.json. QUuid prints lower case, hence toUpper().
QString key(const QUuid &id) { return id.toString(QUuid::WithoutBraces).toUpper(); }

} // namespace

TEST_F(ParticipantsTest, OneWrongEntryCostsOnlyItself)
{
    const QUuid crowded = QUuid::createUuid(), other = QUuid::createUuid();
    // The first four cases spoil one of 60 people, which leaves 59. The last gives an object where
    // a list belongs, so that the note as a whole cannot be read.
    const struct
    {
        const char *name;
        QJsonValue notePeople; // of `crowded`
        int kept;              // -1: the note is skipped
    } cases[] = {
        {"isMe as a text", people(60, 7, QJsonObject{{QStringLiteral("id"), QStringLiteral("p7")}, {QStringLiteral("name"), QStringLiteral("Ana")}, {QStringLiteral("isMe"), QStringLiteral("no")}}), 59},
        {"no name", people(60, 3, QJsonObject{{QStringLiteral("id"), QStringLiteral("p3")}, {QStringLiteral("isMe"), false}}), 59},
        {"a number for an entry", people(60, 59, 42), 59},
        {"a photo that is no address", people(60, 1, QJsonObject{{QStringLiteral("id"), QStringLiteral("p1")}, {QStringLiteral("name"), QStringLiteral("Bo")}, {QStringLiteral("isMe"), false}, {QStringLiteral("photoURL"), QStringLiteral("")}}), 59},
        {"a note that is no list", QJsonObject{{QStringLiteral("p0"), QStringLiteral("Ana")}}, -1},
    };
    for (const auto &c : cases) {
        // Removes the copy kept by the case before, which has the same name because the clock does
        // not move.
        QDir(tempFile(QStringLiteral("data"))).removeRecursively();
        const QByteArray original = QJsonDocument(QJsonObject{{key(crowded), c.notePeople}, {key(other), people(2)}}).toJson();
        writeFile(QStringLiteral("data/participants.json"), original);
        UserNameStore names_(*m_defaults);
        auto idx = index();
        LogCapture log;
        {
            ParticipantsStore store(names_, idx, participantsFile(), [this] { return m_now; });
            EXPECT_EQ(store.byNoteId().value(other).size(), 2) << c.name;
            // Asks contains() because value() gives an empty list for a missing note as well,
            // which would hide the difference.
            EXPECT_EQ(store.byNoteId().contains(crowded), c.kept >= 0) << c.name;
            if (c.kept >= 0) {
                EXPECT_EQ(store.byNoteId().value(crowded).size(), c.kept) << c.name;
            }
            // One message for each load, whether an entry or a whole note was skipped.
            EXPECT_EQ(log.matching(QStringLiteral("[ParticipantsStore] participants.json: ")).size(), 1) << c.name;
            EXPECT_FALSE(QFile::exists(participantsFile() + QStringLiteral(".corrupt-20250314T090000Z"))) << c.name << ": the file stays in place";
            EXPECT_EQ(readFile(participantsFile() + QStringLiteral(".skipped-20250314T090000Z")), original) << c.name << ": what was skipped is kept";
            // Forces a save. From here on the skipped data is no longer in participants.json, only
            // in the copy, and the other note grows from 2 to 3 people.
            store.addParticipant(QStringLiteral("Cy"), other);
        }
        ParticipantsStore reread(names_, idx, participantsFile());
        EXPECT_EQ(reread.byNoteId().value(other).size(), 3) << c.name;
        if (c.kept >= 0) {
            EXPECT_EQ(reread.byNoteId().value(crowded).size(), c.kept) << c.name << ": the save kept the others";
        }
    }
}

TEST_F(ParticipantsTest, PeopleOfAFileSetAsideComeBackBeforeTheNextSave)
{
    // An earlier start set the whole file aside for one wrong entry and then
    // saved a file with one note only.
    const QUuid crowded = QUuid::createUuid(), later = QUuid::createUuid();
    const QString aside = participantsFile() + QStringLiteral(".corrupt-20250101T000000Z");
    // The crowded note exists only in this older file, with 59 of its 60 entries readable. The
    // later note is in both files, with 9 people here and 1 in the current one.
    writeFile(QStringLiteral("data/participants.json.corrupt-20250101T000000Z"),
              QJsonDocument(QJsonObject{{key(crowded), people(60, 7, QJsonObject{{QStringLiteral("id"), QStringLiteral("p7")}, {QStringLiteral("name"), QStringLiteral("Ana")}, {QStringLiteral("isMe"), QStringLiteral("no")}})},
                                        {key(later), people(9)}})
                  .toJson());
    writeFile(QStringLiteral("data/participants.json"), QJsonDocument(QJsonObject{{key(later), people(1)}}).toJson());
    UserNameStore names_(*m_defaults);
    auto idx = index();
    {
        ParticipantsStore store(names_, idx, participantsFile(), [this] { return m_now; });
        EXPECT_EQ(store.byNoteId().value(crowded).size(), 59);
        EXPECT_EQ(store.byNoteId().value(later).size(), 1) << "the current file wins for the notes it has";
    }
    EXPECT_FALSE(QFile::exists(aside));
    EXPECT_TRUE(QFile::exists(aside + QStringLiteral(".merged"))) << "kept, and not merged twice";
    // Nothing was added in between, so the 59 people can only be in the file if the merge itself
    // saved them.
    ParticipantsStore reread(names_, idx, participantsFile());
    EXPECT_EQ(reread.byNoteId().value(crowded).size(), 59) << "the merge was saved";
}

TEST_F(ParticipantsTest, NamesAndSettingsFilesAreOwnerOnly)
{
    constexpr QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    // Looks at the group and other bits alone. Qt also reports bits for the current user, so
    // comparing the whole value with ownerOnly could fail on a correct file.
    const auto others = [](const QString &path) {
        return QFile::permissions(path) & (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther);
    };
    index(true).load();
    EXPECT_EQ(others(indexFile()), 0);

    // A file an older version left readable by all is tightened by the next save.
    writeFile(QStringLiteral("data/participants.json"), "{}");
    ASSERT_TRUE(QFile::setPermissions(participantsFile(), ownerOnly | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    ASSERT_TRUE(FileUtil::writeAtomically(participantsFile(), "{\"a\":1}").ok());
    EXPECT_EQ(others(participantsFile()), 0);

    m_defaults->setString(QStringLiteral("user.name"), QStringLiteral("Kari"));
    // Settings may be held in memory for a while; sync() makes sure the file is there before its
    // permissions are read.
    m_defaults->sync();
    EXPECT_EQ(others(tempFile(QStringLiteral("defaults.ini"))), 0);
    const QString older = tempFile(QStringLiteral("older.ini"));
    writeFile(QStringLiteral("older.ini"), "[General]\n");
    ASSERT_TRUE(QFile::setPermissions(older, ownerOnly | QFileDevice::ReadOther));
    // Opening the defaults is enough to tighten an existing file; no value has to be written
    // first.
    UserDefaults reopened(older);
    EXPECT_EQ(others(older), 0);
}
