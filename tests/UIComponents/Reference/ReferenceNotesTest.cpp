/*
 * Pins down the canned data of the reference screens and the rules of the store that serves it.
 * The first two tests read fixed notes and summaries, the next three drive ReferenceNotesStore,
 * and the last one checks the JSON codecs of Participant and Segment. A new store starts with the
 * nine sample notes, so the store tests rely on known rows and counts. Edits go in by note
 * identifier, and the results are read back by row.
 */
#include "States/ReferenceNotesStore.h"
#include "States/ReferenceSummaries.h"
#include "States/SampleNotes.h"
#include "NoteData/Participant.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <QAbstractItemModelTester>
#include <QSet>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {
// The date is fixed, so two calls differ in their time alone: at(9, 0) and at(9, 5) are five
// minutes apart on the same day.
QDateTime at(int h, int m) { return QDateTime(QDate(2026, 12, 17), QTime(h, m)); }
} // namespace

TEST(SampleNotes, NineNotesInFourGroupsWithStableIdentifiers)
{
    const QList<ReferenceSample::Note> &all = ReferenceSample::allNotes();
    // Fatal, because the loop below indexes rows 0 to 8 without a further check.
    ASSERT_EQ(all.size(), 9);
    const char16_t *titles[] = {u"Q3 Strategy Review", u"1:1 with Mira", u"Velmora accounting product launch roadmap",
                                u"Design system color tokens review", u"Sprint retrospective \u2014 CI/CD pipeline",
                                u"Customer feedback synthesis", u"Tillpoint payment gateway deep-dive",
                                u"Onboarding flow redesign brainstorm", u"Mobile app performance audit"};
    const char *groups[] = {"Today", "Today", "Yesterday", "Yesterday", "Earlier this week", "Earlier this week",
                            "Earlier this week", "April 2026", "April 2026"};
    QSet<QUuid> ids;
    int starred = 0;
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(all[i].title, QString::fromUtf16(titles[i])) << i;
        EXPECT_EQ(all[i].dateGroup, QLatin1String(groups[i])) << i;
        // One expectation covers four optional fields: if any of them is set, the condition is
        // true and the row fails. The message gives the row but not the field.
        EXPECT_FALSE(all[i].folderId || all[i].userNotes || all[i].transcript || all[i].eventStart) << i;
        ids.insert(all[i].id);
        // The flag adds as 0 or 1, so the sum is the number of starred notes.
        starred += all[i].starred;
        for (const QString &tag : all[i].tags)
            EXPECT_TRUE(QStringList({QStringLiteral("Engineering"), QStringLiteral("Research"), QStringLiteral("Accounting"), QStringLiteral("Design"), QStringLiteral("Payments")}).contains(tag)) << i;
    }
    // A set drops duplicates, so nine entries after nine inserts prove that no two notes share an
    // identifier.
    EXPECT_EQ(ids.size(), 9);
    EXPECT_EQ(starred, 2);
    EXPECT_TRUE(all[1].tags.isEmpty());
    EXPECT_EQ(all[6].duration, QStringLiteral("1h 03 min"));
    EXPECT_EQ(all[7].time, QStringLiteral("Apr 28 \u00B7 3:00 PM"));

    // The groups hold the same notes, each labelled "Today" inside them.
    const QList<ReferenceSample::NoteGroup> &g = ReferenceSample::groups();
    // The group sizes follow from the table above: 2 + 2 + 3 + 2 = 9. The fourth group therefore
    // starts at row 7 of the flat list, which is why its first note is compared with all[7].
    ASSERT_EQ(g.size(), 4);
    EXPECT_EQ(g[2].notes.size(), 3);
    EXPECT_EQ(g[3].notes[0].id, all[7].id);
    EXPECT_EQ(g[3].notes[0].dateGroup, QStringLiteral("Today"));
    EXPECT_EQ(ReferenceSample::allNotes()[0].id, all[0].id);
}

TEST(ReferenceSummaries, CannedTextsAndFreshIdentifiers)
{
    using T = ReferenceSummaries::SummaryTemplate;
    // The two calls differ in the time passed in. The summaries must then differ as wholes and in
    // their section ids, while the text of the bullets stays the same.
    const NoteSummary a = ReferenceSummaries::sample(at(9, 0));
    const NoteSummary b = ReferenceSummaries::sample(at(9, 5));
    EXPECT_EQ(a.title, QStringLiteral("Q3 Strategy Review"));
    EXPECT_EQ(a.durationLabel, QStringLiteral("47 min"));
    ASSERT_EQ(a.sections.size(), 3);
    EXPECT_NE(a, b);
    EXPECT_NE(a.sections[0].id, b.sections[0].id);
    EXPECT_EQ(a.sections[0].bullets, b.sections[0].bullets);
    // The four leading spaces belong to the stored text, so code that trims bullets would fail
    // here.
    EXPECT_EQ(a.sections[0].bullets[1], QStringLiteral("    Rolls out to the first 50 beta users only."));
    EXPECT_EQ(a.sections[1].bullets[0], QStringLiteral("Tamsin \u2192 align with marketing on launch sequence (due Fri)."));
    EXPECT_TRUE(a.markdownBody.isEmpty());

    // For each template, the number of sections and the title of the first one. The loop stops the
    // test on a wrong count, so the later look at section index 3 of userInterview is reached only
    // after four sections were seen.
    const struct { T t; int count; const char16_t *first; } cases[] = {
        {T::general, 3, u"Key decisions"}, {T::oneToOne, 4, u"Wins & highlights"}, {T::userInterview, 4, u"Background"},
        {T::sales, 4, u"Company overview"}, {T::brainstorm, 4, u"Ideas raised"},
    };
    for (const auto &c : cases) {
        const auto sections = ReferenceSummaries::sampleSections(c.t, at(9, 0));
        ASSERT_EQ(sections.size(), c.count) << int(c.t);
        EXPECT_EQ(sections[0].title, QString::fromUtf16(c.first)) << int(c.t);
    }
    EXPECT_EQ(ReferenceSummaries::sampleSections(T::userInterview, at(9, 0))[3].bullets[0],
              QStringLiteral("\u201CIf recurring invoices just worked, you'd save me a day a month.\u201D"));
    EXPECT_EQ(ReferenceSummaries::sampleSections(T::sales, at(9, 0))[1].bullets[0],
              QStringLiteral("Localization gaps \u2014 GST, ABN, Tax Invoice compliance."));
}

TEST(ReferenceNotesStore, QuickNoteTitles)
{
    // Sixty characters is the longest title kept whole. With 61, the first 60 stay and an ellipsis
    // follows. With 59 letters, a space and "bc", the cut at 60 ends on the space, which is
    // dropped before the ellipsis, leaving 59 letters. Blank text gives no note at all.
    const QString sixty(60, QLatin1Char('a'));
    const struct { QString text; std::optional<QString> title; } cases[] = {
        {QStringLiteral("  \n\t \n"), std::nullopt},
        {QStringLiteral("  Call Ada\nabout the launch\nand the budget  "), QStringLiteral("Call Ada")},
        {sixty, sixty},
        {sixty + QStringLiteral("b"), sixty + QChar(0x2026)},
        {QString(59, QLatin1Char('a')) + QStringLiteral(" bc"), QString(59, QLatin1Char('a')) + QChar(0x2026)},
        {QStringLiteral("\tTabbed title\t\nrest"), QStringLiteral("Tabbed title")},
    };
    for (const auto &c : cases) {
        // A new store for each case keeps the cases apart: a refused text leaves exactly the nine
        // samples, and an accepted one is the first row. The injected clock makes the time label
        // predictable.
        ReferenceNotesStore store([] { return at(14, 5); });
        const auto id = store.addQuickNote(c.text);
        // Fatal, because both optionals are dereferenced below. Once they agree, an empty id also
        // means that no title was expected.
        ASSERT_EQ(id.has_value(), c.title.has_value()) << c.text.toStdString();
        if (!id) {
            EXPECT_EQ(store.count(), 9);
            continue;
        }
        const ReferenceSample::Note &n = store.notes().first();
        EXPECT_EQ(n.id, *id);
        EXPECT_EQ(n.title, *c.title) << c.text.toStdString();
        // The notes keep the whole text with its inner line breaks, trimmed at both ends; the
        // title takes the first line alone.
        EXPECT_EQ(n.userNotes, c.text.trimmed());
        EXPECT_EQ(n.dateGroup, QStringLiteral("Today"));
        // Computed through the default locale and not written as "2:05 PM", because the AM/PM text
        // depends on the locale of the machine.
        EXPECT_EQ(n.time, QLocale().toString(QTime(14, 5), QStringLiteral("h:mm AP")));
    }
}

TEST(ReferenceNotesStore, EditsByIdentifierWithRowSignals)
{
    ReferenceNotesStore store;
    // The tester listens to the model's signals during the edits below and aborts the run when
    // rows and signals disagree, so it checks more than the expectations written here.
    QAbstractItemModelTester tester(&store, QAbstractItemModelTester::FailureReportingMode::Fatal);
    const QUuid first = store.notes().at(0).id;
    QSignalSpy changes(&store, &QAbstractItemModel::dataChanged);

    // A blank title and an unknown identifier are both ignored, and neither may emit dataChanged,
    // or views would refresh for nothing.
    store.renameNote(first, QStringLiteral("   "));
    store.renameNote(QUuid::createUuid(), QStringLiteral("Nobody"));
    EXPECT_EQ(changes.count(), 0);
    store.renameNote(first, QStringLiteral("  Renamed \n"));
    EXPECT_EQ(store.notes().at(0).title, QStringLiteral("Renamed"));

    // A null string clears the notes to "not set", while a single space is kept as it is. Titles
    // are trimmed, user notes are not.
    store.setUserNotes(first, QString());
    EXPECT_FALSE(store.notes().at(0).userNotes);
    store.setUserNotes(first, QStringLiteral(" "));
    EXPECT_EQ(store.notes().at(0).userNotes, QStringLiteral(" "));

    // Rows 0 and 4 go into one folder and row 2 into another. Detaching the first folder must
    // clear both of its notes and leave row 2 alone.
    const QUuid folder = QUuid::createUuid(), other = QUuid::createUuid();
    store.moveNote(first, folder);
    store.moveNote(store.notes().at(2).id, other);
    store.moveNote(store.notes().at(4).id, folder);
    store.detachFolder(folder);
    EXPECT_FALSE(store.notes().at(0).folderId);
    EXPECT_FALSE(store.notes().at(4).folderId);
    EXPECT_EQ(store.notes().at(2).folderId, other);

    store.setStarred(first, false);
    EXPECT_FALSE(store.notes().at(0).starred);
    store.deleteNote(first);
    EXPECT_EQ(store.count(), 8);
    // Deleting the same identifier twice is harmless: the second call finds no row and the count
    // stays at 8.
    store.deleteNote(first);
    EXPECT_EQ(store.count(), 8);
}

TEST(ReferenceNotesStore, SampleNotesComeAndGoByIdentifier)
{
    ReferenceNotesStore store;
    QAbstractItemModelTester tester(&store, QAbstractItemModelTester::FailureReportingMode::Fatal);
    const auto quick = store.addQuickNote(QStringLiteral("Mine"));
    ASSERT_TRUE(quick);
    // The quick note holds row 0, so the samples start at row 1, with ten rows in all.
    const QUuid sample = store.notes().at(1).id;
    store.setStarred(sample, false);
    store.moveNote(store.notes().at(2).id, QUuid::createUuid());

    // The steps share one store, so their order matters. Counts run 1 + 9 = 10, then 9 after the
    // deletion, 1 with the samples gone, and 10 again once they return.
    const struct { const char *step; bool show; int count; } steps[] = {
        {"shown: true changes nothing", true, 10},
        {"one deleted: true still changes nothing", true, 9},
        {"false removes the rest, folders or not", false, 1},
        {"false again changes nothing", false, 1},
        {"true brings all nine back at the end", true, 10},
    };
    for (const auto &s : steps) {
        // A prefix test: rfind with position 0 can match only at the start. The deletion comes
        // before the call with true, which shows that switching on what is already on does not
        // bring a deleted sample back.
        if (std::string(s.step).rfind("one deleted", 0) == 0)
            store.deleteNote(store.notes().at(3).id);
        store.applySampleNotes(s.show);
        EXPECT_EQ(store.count(), s.count) << s.step;
    }
    EXPECT_EQ(store.notes().at(0).id, *quick);
    EXPECT_EQ(store.notes().at(1).title, QStringLiteral("Q3 Strategy Review"));
    // The canned values return: earlier stars and folders are not kept.
    EXPECT_EQ(store.notes().at(1).id, sample);
    EXPECT_TRUE(store.notes().at(1).starred);
    EXPECT_FALSE(store.notes().at(2).folderId);
}

// The reference records are the application's Segment and Participant: their
// codecs hold the reference build's JSON rules.
TEST(ReferenceRecords, JsonRoundTripsAndRefusedShapes)
{
    // The last argument marks a calendar person. Neither that flag nor the two empty optionals
    // produce a key, and keys() returns its list sorted, hence id, isMe, name.
    Participant calendar{QStringLiteral("42"), QStringLiteral("Ada"), false, std::nullopt, std::nullopt, true};
    const QJsonObject plain = calendar.toJson();
    EXPECT_EQ(plain.keys(), QStringList({QStringLiteral("id"), QStringLiteral("isMe"), QStringLiteral("name")}));
    const auto back = Participant::fromJson(plain);
    ASSERT_TRUE(back.ok());
    // The calendar flag is lost on the way through JSON, so the copy read back does not equal the
    // original.
    EXPECT_FALSE(back.value().isFromCalendar);
    EXPECT_FALSE(back.value() == calendar);

    // An e-mail of JSON null reads as no e-mail, but a record without isMe is refused.
    const auto nullEmail = Participant::fromJson(QJsonObject{{QStringLiteral("id"), QStringLiteral("1")}, {QStringLiteral("name"), QStringLiteral("Ada")}, {QStringLiteral("isMe"), false}, {QStringLiteral("email"), QJsonValue::Null}});
    ASSERT_TRUE(nullEmail.ok());
    EXPECT_FALSE(nullEmail.value().email);
    EXPECT_FALSE(Participant::fromJson(QJsonObject{{QStringLiteral("id"), QStringLiteral("1")}, {QStringLiteral("name"), QStringLiteral("Ada")}}).ok());

    const Segment line{Speaker::them, QStringLiteral("Hello"), 1200, 3400};
    EXPECT_EQ(line.id(), QStringLiteral("them-1200-3400"));
    const auto again = Segment::fromJson(line.toJson());
    ASSERT_TRUE(again.ok());
    EXPECT_EQ(again.value(), line);
    // Refused in turn: a speaker in the wrong letter case, a start that is not a whole number of
    // milliseconds, and a missing end.
    const QJsonObject refused[] = {
        {{QStringLiteral("speaker"), QStringLiteral("Them")}, {QStringLiteral("text"), QStringLiteral("x")}, {QStringLiteral("start_ms"), 0}, {QStringLiteral("end_ms"), 1}},
        {{QStringLiteral("speaker"), QStringLiteral("me")}, {QStringLiteral("text"), QStringLiteral("x")}, {QStringLiteral("start_ms"), 0.5}, {QStringLiteral("end_ms"), 1}},
        {{QStringLiteral("speaker"), QStringLiteral("me")}, {QStringLiteral("text"), QStringLiteral("x")}, {QStringLiteral("start_ms"), 0}},
    };
    for (const QJsonObject &o : refused)
        EXPECT_FALSE(Segment::fromJson(o).ok()) << QJsonDocument(o).toJson().toStdString();
    // The id leaves the text out: two lines of one side and span share it.
    EXPECT_EQ((Segment{Speaker::me, QStringLiteral("a"), 1, 2}).id(), (Segment{Speaker::me, QStringLiteral("b"), 1, 2}).id());
}
