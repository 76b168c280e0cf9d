/*
 * Checks the dashboard's note list from two sides. The DashboardModelRules tests call static
 * functions of DashboardModel on hand-built notes, people and events and compare the returned
 * lists and labels. The DashboardModelTest fixture builds a DesignMockEnvironment in a temporary
 * directory, changes its stores, main view or recording, and reads the effect back through the
 * model's rows, labels and signals. Those tests share the environment's sample notes and address
 * them by position, so the order, titles and stars of the samples matter. Recording and calendar
 * become ready through the event loop, so tests wait for them before checking.
 */
#include "States/DashboardModel.h"
#include "CalendarCore/CalendarStore.h"
#include "DashboardPage/DayRowsModel.h"
#include "States/DesignMockEnvironment.h"
#include "States/NoteSelectionModel.h"
#include "support/TempDir.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using RNote = ReferenceSample::Note;
using Kind = NavSelection::Kind;

// Gives the note a fresh id on each call, so two notes with equal titles stay distinct and can key
// a participant map. The duration keeps its default; the sort test fills it in afterwards.
RNote note(const QString &title, const QString &day, std::optional<QString> summary = std::nullopt, bool starred = false,
          std::optional<QUuid> folder = std::nullopt)
{
    RNote n;
    n.id = QUuid::createUuid();
    n.title = title;
    n.dateGroup = day;
    n.summary = std::move(summary);
    n.starred = starred;
    n.folderId = folder;
    return n;
}

// Email and photo stay at their defaults. isMe marks the user, whom folderPeople, subtitle and
// avatarName treat differently from other people.
Participant person(const QString &id, const QString &name, bool isMe = false)
{
    Participant p;
    p.id = id;
    p.name = name;
    p.isMe = isMe;
    return p;
}

// Keeps the order of the list, so comparing the result checks the order as well as which notes are
// there.
QStringList titles(const QList<RNote> &notes)
{
    QStringList out;
    for (const auto &n : notes)
        out << n.title;
    return out;
}

// Reads the titles through rowCount and data, as a view would, so it sees the rows after
// selection, search and folder filters. The result is a snapshot and has to be taken again after a
// change.
QStringList visibleTitles(const DashboardModel &model)
{
    QStringList out;
    for (int r = 0; r < model.rowCount(); ++r)
        out << model.data(model.index(r), DashboardModel::TitleRole).toString();
    return out;
}

} // namespace

TEST(DashboardModelRules, SelectionAndSearchFilter)
{
    const QUuid folder = QUuid::createUuid();
    const QList<RNote> notes = {
        note(QStringLiteral("Q3 STRATEGY"), QStringLiteral("Today"), QStringLiteral("numbers"), true),
        note(QStringLiteral("Standup"), QStringLiteral("Today"), QStringLiteral("the strategy deck"), false, folder),
        note(QStringLiteral("Café chat"), QStringLiteral("Yesterday")),
        note(QStringLiteral("Retro"), QStringLiteral("Yesterday"), std::nullopt, true),
    };
    // Participants are looked up by note id. Only the third note has an entry, so the person cases
    // also cover notes with no list at all.
    DashboardModel::ParticipantLists people;
    people[notes[2].id] = {person(QStringLiteral("me"), QStringLiteral("Me"), true), person(QStringLiteral("a"), QStringLiteral("Ana Lee"))};

    // The name is printed when a case fails; the expected titles are compared in order.
    struct Case
    {
        const char *name;
        NavSelection selection;
        QString query;
        QStringList expected;
    };
    // Blanks around the query are dropped: " strategy " finds "Q3 STRATEGY", which has no blank
    // after the word, and "Standup" through its summary. A query of nothing but blanks and breaks,
    // or an empty one, keeps what the selection holds. Person names compare exactly, unlike search
    // text.
    const Case cases[] = {
        {"all, blank query of blanks and breaks", NavSelection::of(Kind::allNotes), QStringLiteral("  \n\t"),
         {QStringLiteral("Q3 STRATEGY"), QStringLiteral("Standup"), QStringLiteral("Café chat"), QStringLiteral("Retro")}},
        {"case is ignored, the summary matches", NavSelection::of(Kind::allNotes), QStringLiteral(" strategy "),
         {QStringLiteral("Q3 STRATEGY"), QStringLiteral("Standup")}},
        {"accents are not ignored", NavSelection::of(Kind::allNotes), QStringLiteral("cafe"), {}},
        {"starred narrows the search", NavSelection::of(Kind::starred), QStringLiteral("strategy"), {QStringLiteral("Q3 STRATEGY")}},
        {"starred", NavSelection::of(Kind::starred), {}, {QStringLiteral("Q3 STRATEGY"), QStringLiteral("Retro")}},
        {"folder", NavSelection::ofFolder(folder), {}, {QStringLiteral("Standup")}},
        {"unknown folder", NavSelection::ofFolder(QUuid::createUuid()), {}, {}},
        {"person by exact name", NavSelection::ofPerson(QStringLiteral("Ana Lee")), {}, {QStringLiteral("Café chat")}},
        {"person in another case", NavSelection::ofPerson(QStringLiteral("ana lee")), {}, {}},
        {"trash lists none", NavSelection::of(Kind::trash), {}, {}},
        {"ask AI lists none", NavSelection::of(Kind::askAI), {}, {}},
    };
    // The selection cuts the list first and the query is then tried on what is left. That is why
    // "strategy" under starred gives one note, while under all notes it gives two.
    for (const Case &c : cases) {
        QList<RNote> kept;
        for (const auto &n : DashboardModel::scopedNotes(notes, c.selection, people))
            if (DashboardModel::matches(n, c.query))
                kept << n;
        EXPECT_EQ(titles(kept), c.expected) << c.name;
    }
}

TEST(DashboardModelRules, GroupsFollowTheFirstAppearanceOfTheirLabel)
{
    // "Today" stands at both ends with "Yesterday" between, so "c" has to join the group opened by
    // "a" instead of starting a third one.
    const QList<RNote> notes = {note(QStringLiteral("a"), QStringLiteral("Today")), note(QStringLiteral("b"), QStringLiteral("Yesterday")), note(QStringLiteral("c"), QStringLiteral("Today"))};
    const auto groups = DashboardModel::groupByDay(notes);
    // An assertion, because the checks below index both groups.
    ASSERT_EQ(groups.size(), 2);
    EXPECT_EQ(groups[0].date, QStringLiteral("Today"));
    EXPECT_EQ(titles(groups[0].notes), QStringList({QStringLiteral("a"), QStringLiteral("c")}));
    EXPECT_EQ(groups[1].date, QStringLiteral("Yesterday"));
    // Groups need ids of their own to be told apart.
    EXPECT_NE(groups[0].id, groups[1].id);
}

TEST(DashboardModelRules, FolderPeopleCountOrderAndEmail)
{
    const QList<RNote> notes = {note(QStringLiteral("1"), QStringLiteral("Mon")), note(QStringLiteral("2"), QStringLiteral("Tue")), note(QStringLiteral("3"), QStringLiteral("Wed"))};
    DashboardModel::ParticipantLists people;
    const auto me = person(QStringLiteral("me"), QStringLiteral("Me"), true);
    const auto bo = person(QStringLiteral("bo"), QStringLiteral("  Bo Chen"));
    const auto ana = person(QStringLiteral("ana"), QStringLiteral("Ana"));
    const auto cy = person(QStringLiteral("cy"), QStringLiteral("Cy"));
    // Bo is in three notes, the others in one each. Ana is met in the first note and Cy in the
    // second, which is the order their tie has to keep.
    people[notes[0].id] = {ana, bo};
    people[notes[1].id] = {bo, cy, me};
    people[notes[2].id] = {bo};
    const auto rows = DashboardModel::folderPeople(notes, people);
    QStringList order;
    for (const auto &r : rows)
        order << r.name;
    // The user first despite fewer notes; Ana and Cy tie and keep their order.
    EXPECT_EQ(order, QStringList({QStringLiteral("Me"), QStringLiteral("  Bo Chen"), QStringLiteral("Ana"), QStringLiteral("Cy")}));
    // Row 1 is Bo, after the user.
    EXPECT_EQ(rows[1].noteCount, 3);
    // The last note is the day of the first listed note that has the person: Bo is in all three,
    // and "Mon" heads the list. The notes are therefore expected newest first.
    EXPECT_EQ(rows[1].lastNote, QStringLiteral("Mon"));
    // The address uses the first word of the name in lower case, so "  Bo Chen" gives "bo" in
    // spite of the leading blanks.
    EXPECT_EQ(rows[1].email, QStringLiteral("bo@velmora.example"));

    EXPECT_EQ(DashboardModel::personEmail(QStringLiteral("Ana")), QStringLiteral("ana@velmora.example"));
    // A name without any word is put before the @ unchanged: empty stays empty, and three blanks
    // stay three blanks.
    EXPECT_EQ(DashboardModel::personEmail(QStringLiteral("")), QStringLiteral("@velmora.example"));
    EXPECT_EQ(DashboardModel::personEmail(QStringLiteral("   ")), QStringLiteral("   @velmora.example"));
}

TEST(DashboardModelRules, TitlesMessagesAndConditions)
{
    // A folder selection carries just the id, so the name is passed separately; with none to pass,
    // the title falls back to "Folder".
    EXPECT_EQ(DashboardModel::pageTitle(NavSelection::ofFolder(QUuid::createUuid()), std::nullopt), QStringLiteral("Folder"));
    EXPECT_EQ(DashboardModel::pageTitle(NavSelection::ofFolder(QUuid::createUuid()), QStringLiteral("Work")), QStringLiteral("Work"));
    EXPECT_EQ(DashboardModel::pageTitle(NavSelection::ofPerson(QStringLiteral("Ana")), std::nullopt), QStringLiteral("Ana"));
    EXPECT_EQ(DashboardModel::pageTitle(NavSelection::of(Kind::allNotes), std::nullopt), QStringLiteral("All notes"));
    EXPECT_EQ(DashboardModel::emptySymbol(NavSelection::of(Kind::starred)), QStringLiteral("star"));
    // Trash has its own text but shares the folder symbol.
    EXPECT_EQ(DashboardModel::emptySymbol(NavSelection::of(Kind::trash)), QStringLiteral("folder"));
    EXPECT_EQ(DashboardModel::emptyText(NavSelection::of(Kind::trash)), QStringLiteral("Trash is empty"));
    EXPECT_EQ(DashboardModel::emptyText(NavSelection::of(Kind::settings)), QStringLiteral(""));
    // The message quotes the query as typed, with its blanks, although matching ignores them.
    EXPECT_EQ(DashboardModel::searchEmptyText(QStringLiteral(" x ")), QStringLiteral("No notes match \u201C x \u201D"));

    // Live row: detached, recording or paused, not on a People tab.
    EXPECT_TRUE(DashboardModel::showsLiveRow(true, true, false));
    // Each refusal here changes one argument of the accepted call above, so each condition is
    // proven by itself. The banner checks below work the same way.
    EXPECT_FALSE(DashboardModel::showsLiveRow(false, true, false));
    EXPECT_FALSE(DashboardModel::showsLiveRow(true, false, false));
    EXPECT_FALSE(DashboardModel::showsLiveRow(true, true, true));
    // A draft title wins over the planned one once its blanks are trimmed.
    EXPECT_EQ(DashboardModel::liveRowTitle(QStringLiteral("  Sync  "), QStringLiteral("Planned")), QStringLiteral("Sync"));
    EXPECT_EQ(DashboardModel::liveRowTitle(QStringLiteral("   "), std::nullopt), QStringLiteral("New note"));
    // "New note" stands in for a planned title that is absent, not for one that is empty: a
    // present but empty title comes back as it is.
    EXPECT_EQ(DashboardModel::liveRowTitle(QStringLiteral(""), QStringLiteral("")), QStringLiteral(""));

    // Banners: the download one everywhere, the other two on All notes only.
    EXPECT_TRUE(DashboardModel::showsDownloadBanner(true, false, false));
    EXPECT_FALSE(DashboardModel::showsDownloadBanner(false, false, false));
    EXPECT_FALSE(DashboardModel::showsDownloadBanner(true, true, false));
    EXPECT_FALSE(DashboardModel::showsDownloadBanner(true, false, true));
    EXPECT_TRUE(DashboardModel::showsDetectionPromo(true, false, false));
    EXPECT_FALSE(DashboardModel::showsDetectionPromo(false, false, false));
    EXPECT_FALSE(DashboardModel::showsDetectionPromo(true, true, false));
    EXPECT_FALSE(DashboardModel::showsDetectionPromo(true, false, true));
    EXPECT_TRUE(DashboardModel::showsConnectBanner(true, false, false));
    EXPECT_FALSE(DashboardModel::showsConnectBanner(true, false, true));
    EXPECT_FALSE(DashboardModel::showsConnectBanner(true, true, false));
    EXPECT_FALSE(DashboardModel::showsConnectBanner(false, false, false));
}

TEST(DashboardModelRules, AttendeesBecomeTheNotesPeople)
{
    // A name can be absent or present but empty; both occur below and both have to fall back to
    // the address.
    auto attendee = [](const char *email, std::optional<QString> name, bool self = false) {
        UIComponents::EventAttendee a;
        a.email = QString::fromLatin1(email);
        a.displayName = std::move(name);
        a.isSelf = self;
        return a;
    };
    UIComponents::CalendarEvent event;
    event.attendees = {attendee("ada@northwind.example", QStringLiteral("Ada Moss")),
                       attendee("me@northwind.example", QStringLiteral("Sam"), true),
                       attendee("lee.fern@northwind.example", QString()), attendee("kim", std::nullopt),
                       attendee("@northwind.example", std::nullopt)};
    event.attendees[0].photoURL = QUrl(QStringLiteral("https://images.example.com/ada.png"));
    const QList<Participant> people = DashboardModel::attendeeParticipants(event);
    // The loop below indexes four people, so a wrong size has to stop the test here.
    ASSERT_EQ(people.size(), 4);
    // The address doubles as the person's id, so one column checks both.
    const struct { const char *id; const char *name; } rows[] = {
        {"ada@northwind.example", "Ada Moss"}, {"lee.fern@northwind.example", "lee.fern"}, {"kim", "kim"},
        {"@northwind.example", ""},
    };
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(people[i].id, QString::fromLatin1(rows[i].id));
        EXPECT_EQ(people[i].email, QString::fromLatin1(rows[i].id));
        EXPECT_EQ(people[i].name, QString::fromLatin1(rows[i].name));
        EXPECT_FALSE(people[i].isMe);
        EXPECT_TRUE(people[i].isFromCalendar);
    }
    EXPECT_EQ(people[0].photoURL, event.attendees[0].photoURL);
    // An event without attendees gives an empty list; the user is not added at this stage.
    EXPECT_TRUE(DashboardModel::attendeeParticipants({}).isEmpty());
}

TEST(DashboardModelRules, RowLabels)
{
    // Day or date text in front of a time like "4:30 PM" is cut off. Texts with nothing in front
    // come back whole, whether in 24-hour form, in lower case or without the blank.
    const std::pair<const char *, const char *> times[] = {
        {"Tue 4:30 PM", "4:30 PM"}, {"Apr 28 \u00B7 3:00 PM", "3:00 PM"}, {"2:30 PM", "2:30 PM"},
        {"Mon 9:00 AM", "9:00 AM"}, {"14:30", "14:30"}, {"4:30 pm", "4:30 pm"}, {"9:00AM", "9:00AM"},
    };
    // The middle dot takes more than one byte, so the text has to be read as UTF-8; read as
    // Latin-1 it would become two characters.
    for (const auto &[time, label] : times)
        EXPECT_EQ(DashboardModel::noteTimeLabel(QString::fromUtf8(time)), QString::fromUtf8(label)) << time;

    // The index is the sum of the character codes modulo 8: "A" is 65, which leaves 1, and "AB" is
    // 65 + 66 = 131, which leaves 3.
    EXPECT_EQ(DashboardModel::tileIndex(QStringLiteral("A")), 1);
    EXPECT_EQ(DashboardModel::tileIndex(QStringLiteral("AB")), 3);
    // rgb() reports an opaque colour whatever the alpha is, so the alpha needs the separate check
    // below, with a tolerance for rounding.
    EXPECT_EQ(DashboardModel::tileColor(1).rgb(), QColor(0xE5, 0x82, 0x9B).rgb());
    EXPECT_NEAR(DashboardModel::tileColor(1).alphaF(), 0.22, 0.01);
    EXPECT_EQ(DashboardModel::letterColor(1), QColor(0xBF, 0x3F, 0x62));
    // Codes are taken per code point. 0x1F600 leaves 0, while adding its two UTF-16 halves would
    // leave 5.
    EXPECT_EQ(DashboardModel::tileIndex(QString::fromUtf8("\U0001F600")), 0x1F600 % 8);

    Folder tinted;
    tinted.colorHex = QStringLiteral("3B82F6");
    // The same colour with an emoji added: the emoji suppresses the tint even though a colour is
    // stored.
    Folder emoji = tinted;
    emoji.emoji = QStringLiteral("\U0001F4C1");
    EXPECT_EQ(DashboardModel::folderTint(tinted), QColor(0x3B, 0x82, 0xF6));
    EXPECT_FALSE(DashboardModel::folderTint(emoji));
    EXPECT_FALSE(DashboardModel::folderTint(std::nullopt));

    const auto me = person(QStringLiteral("me"), QStringLiteral("Me"), true);
    // The user is named when there is nobody else, whether the list is empty or holds just the
    // user. As soon as others are present, the user is left out.
    EXPECT_EQ(DashboardModel::subtitle({}), QStringLiteral("Me"));
    EXPECT_EQ(DashboardModel::subtitle({me}), QStringLiteral("Me"));
    EXPECT_EQ(DashboardModel::subtitle({me, person(QStringLiteral("a"), QStringLiteral("Ana")), person(QStringLiteral("b"), QStringLiteral("Bo"))}), QStringLiteral("Ana, Bo"));
    // Two names are spelled out and the rest are counted: three people give two names and the
    // number 1.
    EXPECT_EQ(DashboardModel::subtitle({person(QStringLiteral("a"), QStringLiteral("Ana")), person(QStringLiteral("b"), QStringLiteral("Bo")), person(QStringLiteral("c"), QStringLiteral("Cy"))}), QStringLiteral("Ana, Bo & 1 others"));
    EXPECT_EQ(DashboardModel::avatarName({me, person(QStringLiteral("a"), QStringLiteral("Ana"))}), QStringLiteral("Ana"));
    // With just the user in the list there is no name to draw an avatar from.
    EXPECT_EQ(DashboardModel::avatarName({me}), QStringLiteral(""));
}

// Gives each test a fresh environment, so folders, stars or recordings made in one test do not
// reach the next.
class DashboardModelTest : public TempDirTest
{
protected:
    void SetUp() override
    {
        // The base comes first, because the paths on the next line lie in the temporary directory
        // it prepares.
        TempDirTest::SetUp();
        env = std::make_unique<DesignMockEnvironment>(tempFile(QStringLiteral("defaults.ini")), tempFile(QStringLiteral("Data")));
    }
    // The tests hold references to objects handed out by this environment, so it has to outlive
    // them.
    std::unique_ptr<DesignMockEnvironment> env;
};

TEST_F(DashboardModelTest, FollowsTheMainViewAndTheStoresWithRowSignals)
{
    DashboardModel &model = *env->dashboard();
    // In fatal mode a row signal that does not fit the model's contents ends the run at the change
    // that caused it.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    // Stays at zero to the end: filters, stars, moves and deletions have to arrive as row changes,
    // because a reset would make a view drop its scroll position and current item.
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    ReferenceNotesStore &notes = *env->notesStore();
    ASSERT_EQ(model.rowCount(), notes.count());

    env->mainView()->setSearchQuery(QStringLiteral("review"));
    EXPECT_EQ(visibleTitles(model), QStringList({QStringLiteral("Q3 Strategy Review"), QStringLiteral("Design system color tokens review")}));
    // Cleared before the folder is shown; otherwise the search would narrow the folder's rows as
    // well.
    env->mainView()->setSearchQuery(QString());

    const auto folder = env->folderStore()->createFolder(QStringLiteral("Work"));
    ASSERT_TRUE(folder);
    const QString second = notes.notes().at(1).id.toString(QUuid::WithoutBraces);
    // Ids are parsed, not compared as text, so the upper-case form finds the note. Further down,
    // ids with braces work too.
    model.moveNote(second.toUpper(), folder->id.toString(QUuid::WithoutBraces));
    env->mainView()->showFolder(folder->id);
    EXPECT_EQ(model.pageTitle(), QStringLiteral("Work"));
    EXPECT_EQ(visibleTitles(model), QStringList({QStringLiteral("1:1 with Mira")}));
    // The drag id is the upper-case form without braces.
    EXPECT_EQ(model.data(model.index(0), DashboardModel::DragIdRole).toString(), second.toUpper());
    EXPECT_EQ(model.data(model.index(0), DashboardModel::FolderNameRole).toString(), QStringLiteral("Work"));

    env->mainView()->select(ReferenceMainViewModel::Nav::starred);
    const QStringList starred = visibleTitles(model);
    model.setStarred(notes.notes().at(1).id.toString(), true);
    // The second sample note is not starred beforehand, so starring it adds one row while the
    // starred list is on screen.
    EXPECT_EQ(visibleTitles(model).size(), starred.size() + 1);
    model.deleteNote(notes.notes().at(0).id.toString());
    // The first sample note is starred, so deleting it takes one row away: size + 1 - 1 is the
    // size at the start.
    EXPECT_EQ(visibleTitles(model).size(), starred.size());
    EXPECT_EQ(resets.count(), 0);
}

TEST_F(DashboardModelTest, SelectionTogglesAndBulkActionsSkipVanishedNotes)
{
    NoteSelectionModel &selection = *env->noteSelection();
    QSignalSpy changes(&selection, &NoteSelectionModel::selectedChanged);
    ReferenceNotesStore &notes = *env->notesStore();
    const QString a = notes.notes().at(0).id.toString(QUuid::WithoutBraces);
    const QString b = notes.notes().at(1).id.toString(QUuid::WithoutBraces);

    // Given in upper case, the id is kept in the lower-case form without braces, as the check of
    // selectedIds shows.
    selection.toggle(a.toUpper());
    selection.toggle(b);
    selection.toggle(b);
    // One signal per toggle, including the one that takes b out again. A text that is no id,
    // below, changes nothing and sends none.
    EXPECT_EQ(changes.count(), 3);
    EXPECT_EQ(selection.selectedIds(), QStringList({a}));
    selection.toggle(QStringLiteral("not an id"));
    EXPECT_EQ(changes.count(), 3);

    selection.toggle(b);
    const auto folder = env->folderStore()->createFolder(QStringLiteral("Work"));
    ASSERT_TRUE(folder);
    // Deleted in the store, not through the selection. The note behind b moves up to index 0,
    // which is where the move is checked.
    notes.deleteNote(QUuid::fromString(a)); // gone before the bulk move
    const int before = notes.count();
    // An id without a note has to be passed over without stopping the rest: b is still filed, and
    // the count stays as it was.
    env->dashboard()->moveNotes(selection.selectedIds(), folder->id.toString());
    EXPECT_EQ(notes.notes().at(0).folderId, folder->id);
    EXPECT_EQ(notes.count(), before);

    env->dashboard()->deleteNotes(selection.selectedIds());
    // Only b is left to delete, so the count falls by one although two notes had been selected.
    EXPECT_EQ(notes.count(), before - 1);
    selection.clear();
    EXPECT_EQ(selection.count(), 0);
}

TEST_F(DashboardModelTest, TheLiveRowFollowsTheDetachedMockRecording)
{
    DashboardModel &model = *env->dashboard();
    MockRecordingSurface &recording = *env->recording();
    QSignalSpy live(&model, &DashboardModel::liveRowChanged);
    EXPECT_FALSE(model.showsLiveRow());
    recording.startRecording();
    recording.setDetached(true);
    // The recording starts through the event loop, so the test has to wait before it can expect
    // the live row.
    QTRY_COMPARE_WITH_TIMEOUT(int(recording.status()), int(RecordingSurface::Status::recording), 5000);
    EXPECT_TRUE(model.showsLiveRow());
    EXPECT_EQ(model.liveRowTitle(), QStringLiteral("New note"));
    // Starting, detaching and the status change may each send the signal, so the exact count is
    // left open.
    EXPECT_GT(live.count(), 0);
    EXPECT_TRUE(env->liveClock()->text().startsWith(QStringLiteral("Recording \u00B7 ")));

    recording.setTitleDraft(QStringLiteral("  Weekly sync "));
    EXPECT_EQ(model.liveRowTitle(), QStringLiteral("Weekly sync"));
    recording.togglePauseRecording();
    // A paused recording keeps its row; the row and the clock text just show the pause.
    EXPECT_TRUE(model.liveRowPaused());
    EXPECT_TRUE(env->liveClock()->text().startsWith(QStringLiteral("Paused")));

    // A folder's People tab hides the row; another place brings the Notes tab back.
    const auto folder = env->folderStore()->createFolder(QStringLiteral("Work"));
    ASSERT_TRUE(folder);
    env->mainView()->showFolder(folder->id);
    model.setFolderTab(DashboardModel::FolderTab::people);
    EXPECT_FALSE(model.showsLiveRow());
    env->mainView()->showAllNotes();
    // The tab returns to notes when the folder is left. If it stayed on people, the live row would
    // remain hidden on the other pages.
    EXPECT_EQ(model.folderTab(), DashboardModel::FolderTab::notes);
    EXPECT_TRUE(model.showsLiveRow());
    recording.stopRecording();
    EXPECT_FALSE(model.showsLiveRow());
}

TEST_F(DashboardModelTest, AnEventOpenedInTheUpcomingCardPreparesItsNote)
{
    UIComponents::CalendarStore &calendar = *env->calendarStore();
    UpcomingEventsModel &card = *env->upcomingEvents()->card();
    // Both have to be ready: the lookup below reads the calendar's events, and the card opens them
    // by id.
    QTRY_VERIFY_WITH_TIMEOUT(!calendar.events().isEmpty() && card.shown() && !card.loading(), 5000);
    // Returns a copy, which stays valid if the store replaces its list. A missing title is
    // reported and yields an empty event, so the test goes on and later checks fail too.
    auto eventNamed = [&](const QString &title) {
        for (const auto &e : calendar.events())
            if (e.summary == title)
                return e;
        ADD_FAILURE() << title.toStdString();
        return UIComponents::CalendarEvent{};
    };
    const UIComponents::CalendarEvent standup = eventNamed(QStringLiteral("Team standup"));
    const auto folder = env->folderStore()->createFolder(QStringLiteral("Standups"));
    ASSERT_TRUE(folder);
    // The folder is tied to the event's id in the calendar; opening the event has to carry it over
    // to the prepared note.
    calendar.assignFolder(folder->id, standup.id);
    env->userNameStore()->setDisplayName(QStringLiteral("  Dana  "));
    MockRecordingSurface &recording = *env->recording();
    MockParticipantsDirectory &people = *env->participantsStore();

    // One call schedules the recording with title and folder, fills the participants and switches
    // to the live note page.
    card.openEvent(standup.id);
    EXPECT_EQ(recording.status(), RecordingSurface::Status::scheduled);
    EXPECT_EQ(recording.scheduledTitle(), QStringLiteral("Team standup"));
    EXPECT_EQ(recording.scheduledFolderId(), folder->id);
    EXPECT_EQ(env->mainView()->page(), ReferenceMainViewModel::Page::liveNote);
    QStringList names;
    for (const Participant &p : people.participants(std::nullopt))
        names << p.name;
    // The user comes first, under the display name without its blanks, and the event's other
    // attendees follow in their order.
    EXPECT_EQ(names, QStringList({QStringLiteral("Dana"), QStringLiteral("Ada Moss"), QStringLiteral("Lee Fern"), QStringLiteral("Kim Oak")}));
    EXPECT_TRUE(people.participants(std::nullopt).first().isMe);

    // Another event in its place: only the user, no folder.
    const UIComponents::CalendarEvent focus = eventNamed(QStringLiteral("Focus time"));
    // Opening a second event replaces the preparation as a whole: a folder or attendee left from
    // the standup would show here.
    card.openEvent(focus.id);
    EXPECT_EQ(recording.scheduledTitle(), std::optional<QString>(QStringLiteral("Focus time")));
    EXPECT_EQ(recording.scheduledFolderId(), std::nullopt);
    EXPECT_EQ(people.participants(std::nullopt).size(), 1);

    // A running recording keeps its text and notes.
    recording.startRecording(QStringLiteral("my notes"));
    QTRY_COMPARE_WITH_TIMEOUT(int(recording.status()), int(RecordingSurface::Status::recording), 5000);
    recording.setDetached(true);
    // Opening an event while a recording runs must not schedule over it: the status, the typed
    // notes and the title of "Focus time" all stay.
    card.openEvent(standup.id);
    EXPECT_EQ(recording.status(), RecordingSurface::Status::recording);
    EXPECT_EQ(recording.userNotes(), QStringLiteral("my notes"));
    EXPECT_EQ(recording.scheduledTitle(), QStringLiteral("Focus time"));
    recording.stopRecording();
}

TEST_F(DashboardModelTest, DayLabelsAndTheSelectedFolder)
{
    DashboardModel &model = *env->dashboard();
    env->applySampleData(true);
    ASSERT_GT(model.rowCount(), 2);
    // Rows of one day stand together, and off the list there is no day.
    QStringList days;
    // A label that differs from the previous row's has to be new. For rows labelled Today,
    // Yesterday, Today the third would fail, since Today is already in the list.
    for (int row = 0; row < model.rowCount(); ++row) {
        EXPECT_FALSE(model.dayOf(row).isEmpty()) << row;
        if (days.isEmpty() || days.last() != model.dayOf(row)) {
            EXPECT_FALSE(days.contains(model.dayOf(row))) << row;
            days << model.dayOf(row);
        }
    }
    // One before the first row and one past the last are both accepted and give an empty label.
    EXPECT_TRUE(model.dayOf(-1).isEmpty());
    EXPECT_TRUE(model.dayOf(model.rowCount()).isEmpty());

    // Without a folder selected the map is empty; with one, its id is given without braces.
    EXPECT_TRUE(model.selectedFolder().isEmpty());
    const auto folder = env->folderStore()->createFolder(QStringLiteral("Work"));
    ASSERT_TRUE(folder);
    env->mainView()->showFolder(folder->id);
    EXPECT_EQ(model.selectedFolder().value(QStringLiteral("name")).toString(), QStringLiteral("Work"));
    EXPECT_EQ(model.selectedFolder().value(QStringLiteral("id")).toString(), folder->id.toString(QUuid::WithoutBraces));

    // Absent, empty and blank details count alike as nothing to show.
    const struct { std::optional<QString> details; bool shown; } rows[] = {
        {std::nullopt, false}, {QString(), false}, {QStringLiteral(" \n\t "), false},
        {QStringLiteral("  Weekly syncs "), true},
    };
    for (const auto &row : rows)
        EXPECT_EQ(DashboardModel::showsFolderDetails(row.details), row.shown) << row.details.value_or(QStringLiteral("none")).toStdString();
}

// Filing a day's first note elsewhere takes only that row out, where it
// stands, and the day keeps its group; the day's last note takes the group
// with it. Each day's rows follow in their own list.
TEST_F(DashboardModelTest, ANoteLeavesWhereItStandsAndItsDayKeepsItsGroup)
{
    DashboardModel &model = *env->dashboard();
    DayGroupsModel &days = *model.dayGroups();
    QAbstractItemModelTester rowsTester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QAbstractItemModelTester daysTester(&days, QAbstractItemModelTester::FailureReportingMode::Fatal);
    env->applySampleData(true);
    ReferenceNotesStore &notes = *env->notesStore();
    const auto work = env->folderStore()->createFolder(QStringLiteral("Work"));
    const auto elsewhere = env->folderStore()->createFolder(QStringLiteral("Elsewhere"));
    ASSERT_TRUE(work && elsewhere);
    const QString workId = work->id.toString(QUuid::WithoutBraces);
    // The two notes of "Today" and the first of "Yesterday".
    for (int i : {0, 1, 2})
        model.moveNote(notes.notes().at(i).id.toString(), workId);
    env->mainView()->showFolder(work->id);
    ASSERT_EQ(visibleTitles(model), QStringList({QStringLiteral("Q3 Strategy Review"), QStringLiteral("1:1 with Mira"),
                                                 QStringLiteral("Velmora accounting product launch roadmap")}));
    ASSERT_EQ(days.days(), QStringList({QStringLiteral("Today"), QStringLiteral("Yesterday")}));

    // A DayRowsModel needs both the dashboard and a day; it then lists the dashboard's rows
    // carrying that label.
    DayRowsModel today;
    today.setDashboard(&model);
    today.setDay(QStringLiteral("Today"));
    QAbstractItemModelTester todayTester(&today, QAbstractItemModelTester::FailureReportingMode::Fatal);
    ASSERT_EQ(today.rowCount(), 2);
    // placeOf turns a dashboard row into a place within the day. Row 1 is the second note of
    // "Today" and gives 1; row 2 belongs to "Yesterday" and gives -1.
    EXPECT_EQ(today.placeOf(1), 1);
    EXPECT_EQ(today.placeOf(2), -1);

    // Set up after the folder is filled, so they count just the moves that follow.
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy moved(&model, &QAbstractItemModel::rowsMoved);
    QSignalSpy daysRemoved(&days, &QAbstractItemModel::rowsRemoved);
    QSignalSpy todayRemoved(&today, &QAbstractItemModel::rowsRemoved);
    model.moveNote(notes.notes().at(0).id.toString(), elsewhere->id.toString(QUuid::WithoutBraces));
    ASSERT_EQ(removed.count(), 1);
    // The second argument of rowsRemoved is the first removed row; here the note stood at the top.
    EXPECT_EQ(removed.at(0).at(1).toInt(), 0);
    // The rows behind close up by the removal itself. A move signal on top would mean the list had
    // been rearranged.
    EXPECT_EQ(moved.count(), 0);
    EXPECT_EQ(daysRemoved.count(), 0);
    EXPECT_EQ(days.days(), QStringList({QStringLiteral("Today"), QStringLiteral("Yesterday")}));
    ASSERT_EQ(todayRemoved.count(), 1);
    EXPECT_EQ(today.data(today.index(0, 0), DashboardModel::TitleRole).toString(), QStringLiteral("1:1 with Mira"));
    // "1:1 with Mira" is now the dashboard's row 0 and also the first of its day.
    EXPECT_EQ(today.placeOf(0), 0);

    model.moveNote(notes.notes().at(1).id.toString(), elsewhere->id.toString(QUuid::WithoutBraces));
    // The day's last note is gone, so its group at row 0 goes as well; the separate list for the
    // day stays in use with no rows.
    ASSERT_EQ(daysRemoved.count(), 1);
    EXPECT_EQ(daysRemoved.at(0).at(1).toInt(), 0);
    EXPECT_EQ(days.days(), QStringList({QStringLiteral("Yesterday")}));
    EXPECT_EQ(today.rowCount(), 0);

    // Back again: the day's group comes back first, with its row.
    model.moveNote(notes.notes().at(1).id.toString(), workId);
    EXPECT_EQ(days.days(), QStringList({QStringLiteral("Today"), QStringLiteral("Yesterday")}));
    // The list fills again without another setDay, because it kept following its day while empty.
    EXPECT_EQ(today.rowCount(), 1);
    env->mainView()->showAllNotes();
    EXPECT_EQ(days.data(days.index(0), DayGroupsModel::DayRole).toString(), QStringLiteral("Today"));
    // Delegates read the label under this role name, so renaming it would break them.
    EXPECT_EQ(days.roleNames().value(DayGroupsModel::DayRole), "day");
}

TEST(DashboardModelRules, SortOrdersKeepTiesInStoreOrder)
{
    // A null duration leaves the field unset, which is the case of a note with no known length.
    auto timed = [](const char *title, const char *duration) {
        RNote n = note(QString::fromUtf8(title), QStringLiteral("Today"));
        if (duration)
            n.duration = QString::fromLatin1(duration);
        return n;
    };
    // "beta" and "delta" share 47 minutes, with beta first in the store, so the longest order
    // shows whether a tie keeps its place.
    const QList<RNote> notes = {timed("beta", "47 min"), timed("Alpha", "1h 12 min"), timed("gamma", nullptr),
                                timed("delta", "47 min")};
    using Order = DashboardModel::SortOrder;
    // Newest is the store order and oldest its reverse. For longest the minutes are 72, 47, 47 and
    // none, which gives Alpha, beta, delta, gamma.
    const struct { Order order; const char *title; QStringList expected; } rows[] = {
        {Order::newest, "Newest", {QStringLiteral("beta"), QStringLiteral("Alpha"), QStringLiteral("gamma"), QStringLiteral("delta")}},
        {Order::oldest, "Oldest", {QStringLiteral("delta"), QStringLiteral("gamma"), QStringLiteral("Alpha"), QStringLiteral("beta")}},
        {Order::longest, "Longest", {QStringLiteral("Alpha"), QStringLiteral("beta"), QStringLiteral("delta"), QStringLiteral("gamma")}},
        {Order::alpha, "A–Z", {QStringLiteral("Alpha"), QStringLiteral("beta"), QStringLiteral("delta"), QStringLiteral("gamma")}},
    };
    for (const auto &row : rows) {
        EXPECT_EQ(titles(DashboardModel::sorted(notes, row.order)), row.expected) << row.title;
        EXPECT_EQ(DashboardModel::sortTitle(row.order), QString::fromUtf8(row.title));
    }
    // Hours count 60 minutes each: 60 + 3 = 63. Text without a duration and a missing duration
    // both count as 0, which puts "gamma" last under longest.
    EXPECT_EQ(DashboardModel::durationMinutes(QStringLiteral("1h 03 min")), 63);
    EXPECT_EQ(DashboardModel::durationMinutes(QStringLiteral("soon")), 0);
    EXPECT_EQ(DashboardModel::durationMinutes(std::nullopt), 0);
}
