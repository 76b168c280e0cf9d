/*
 * Tests the JSON file form of a note in both directions. One note is encoded first with only its
 * required fields and then with its optional ones, and each result is decoded again to see what
 * survives. Hand-written files then mark the border between what decode() refuses and what it
 * accepts.
 */
#include "NoteData/NoteOnDisk.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTimeZone>
#include <gtest/gtest.h>

TEST(NoteOnDiskTest, MinimalAndFullFilesHaveSortedKeys)
{
    Sample::Note n;
    n.id = QUuid::fromString(QStringLiteral("{6ba7b810-9dad-11d1-80b4-00c04fd430c8}"));
    n.title = QStringLiteral("T");
    n.savedAt = QDateTime(QDate(2025, 3, 14), QTime(9, 5, 7, 999), QTimeZone(QByteArrayLiteral("Asia/Tokyo")));
    const QByteArray minimal = NoteOnDisk(n).encoded();
    // QJsonObject returns its keys sorted whatever the file's order, so this shows only which keys
    // are present; the order in the bytes is checked further down.
    EXPECT_EQ(QJsonDocument::fromJson(minimal).object().keys(), (QStringList{QStringLiteral("id"), QStringLiteral("saved_at"), QStringLiteral("starred"), QStringLiteral("tags"), QStringLiteral("title")}));
    EXPECT_TRUE(minimal.contains("\"6BA7B810-9DAD-11D1-80B4-00C04FD430C8\""));
    // 09:05:07.999 in Tokyo is 00:05:07 UTC. The milliseconds are cut, not rounded up, so the
    // decoded time is 999 ms earlier than the original.
    EXPECT_TRUE(minimal.contains("\"2025-03-14T00:05:07Z\""));
    EXPECT_TRUE(minimal.contains("\n    \"id\""));

    const auto back = NoteOnDisk::decode(minimal);
    ASSERT_TRUE(back.ok());
    EXPECT_EQ(back->savedAt, n.savedAt.addMSecs(-999));

    n.duration = QStringLiteral("1 min");
    n.summary = QStringLiteral("s");
    n.userNotes = QStringLiteral("u");
    n.transcript = QList<Segment>{{Speaker::me, QStringLiteral("x"), 0, 1}};
    n.summarySections = QList<NoteSummary::Section>{{QUuid::createUuid(), QStringLiteral("A"), {}}};
    n.summaryMarkdown = QString();
    n.calendarEventId = QStringLiteral("e");
    n.eventTitle = QStringLiteral("E");
    n.eventStart = n.savedAt;
    n.calendarLastSyncedAt = n.savedAt;
    const QByteArray full = NoteOnDisk(n).encoded();
    const QStringList order{QStringLiteral("calendar_event_id"), QStringLiteral("calendar_last_synced_at"), QStringLiteral("duration"), QStringLiteral("event_start"), QStringLiteral("event_title"), QStringLiteral("id"),
                            QStringLiteral("saved_at"), QStringLiteral("starred"), QStringLiteral("summary"), QStringLiteral("summary_markdown"), QStringLiteral("summary_sections"), QStringLiteral("tags"), QStringLiteral("title"),
                            QStringLiteral("transcript"), QStringLiteral("user_notes")};
    qsizetype last = -1;
    for (const QString &key : order) {
        // The line break and exactly four spaces match top-level keys only, not the "id" or
        // "title" nested in a section. A missing key gives -1, which is never greater than last,
        // so it fails too.
        const qsizetype at = full.indexOf(QByteArray("\n    \"" + key.toUtf8() + "\":"));
        EXPECT_GT(at, last) << key.toStdString();
        last = at;
    }
    const auto fullBack = NoteOnDisk::decode(full);
    ASSERT_TRUE(fullBack.ok());
    EXPECT_EQ(fullBack->summaryMarkdown, QString()); // present but empty stays empty
    EXPECT_EQ(fullBack->summarySections, n.summarySections);
}

TEST(NoteOnDiskTest, UndecodableFiles)
{
    // In order: no starred, no tags, fractional seconds, a malformed id, a bad transcript entry
    // and a root that is not an object. A broken optional field is enough to refuse the whole
    // file.
    const char *files[] = {
        R"({"id":"6BA7B810-9DAD-11D1-80B4-00C04FD430C8","saved_at":"2025-03-14T09:05:07Z","title":"T","starred":false})",
        R"({"id":"6BA7B810-9DAD-11D1-80B4-00C04FD430C8","saved_at":"2025-03-14T09:05:07Z","title":"T","tags":[]})",
        R"({"id":"6BA7B810-9DAD-11D1-80B4-00C04FD430C8","saved_at":"2025-03-14T09:05:07.5Z","title":"T","tags":[],"starred":false})",
        R"({"id":"nope","saved_at":"2025-03-14T09:05:07Z","title":"T","tags":[],"starred":false})",
        R"({"id":"6BA7B810-9DAD-11D1-80B4-00C04FD430C8","saved_at":"2025-03-14T09:05:07Z","title":"T","tags":[],"starred":false,"transcript":[{"speaker":"x"}]})",
        "[1]",
    };
    for (const char *f : files)
        EXPECT_FALSE(NoteOnDisk::decode(QByteArray(f)).ok()) << f;
    // Accepted variations: a lowercase id, a time with a UTC offset, null for an optional field
    // and an unknown key.
    EXPECT_TRUE(NoteOnDisk::decode(R"({"id":"6ba7b810-9dad-11d1-80b4-00c04fd430c8","saved_at":"2025-03-14T10:05:07+01:00","title":"T","tags":[],"starred":false,"duration":null,"x":1})").ok());
}
