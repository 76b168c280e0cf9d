/*
 * Pins down the JSON form and the identity rules of segments, transcripts and participants. JSON
 * literals go through parse into the fromJson decoders, whose results are tested with ok() before
 * a value or an error is read. Records built in code go out through toJson, and several are
 * compared as compact bytes, so a renamed key or a changed number format shows up here. The tests
 * share no state and can run in any order.
 */
#include "NoteData/Participant.h"
#include "NoteData/Transcript.h"

#include <QJsonDocument>
#include <gtest/gtest.h>

namespace {

// Malformed JSON gives a null document and so an empty object. A typo in a literal therefore looks
// like a record with no keys, and a case that expects a failure would pass for the wrong reason.
QJsonObject parse(const char *json)
{
    return QJsonDocument::fromJson(QByteArray(json)).object();
}

} // namespace

TEST(RecordsTest, SegmentDecodingRequiresEveryKeyAndAKnownSpeaker)
{
    struct Case { const char *json; bool ok; };
    // Each bad row breaks one rule: a missing end_ms, a speaker in the wrong case, a null text, a
    // fractional start and a start given as a string. The good row shows that an unknown key is
    // ignored.
    const Case cases[] = {
        {R"({"speaker":"them","text":"hi","start_ms":1500,"end_ms":4200,"extra":1})", true},
        {R"({"speaker":"them","text":"hi","start_ms":1500})", false},
        {R"({"speaker":"Me","text":"hi","start_ms":1,"end_ms":2})", false},
        {R"({"speaker":"me","text":null,"start_ms":1,"end_ms":2})", false},
        {R"({"speaker":"me","text":"x","start_ms":1.5,"end_ms":2})", false},
        {R"({"speaker":"me","text":"x","start_ms":"1","end_ms":2})", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Segment::fromJson(parse(c.json)).ok(), c.ok) << c.json;

    // Picked by index, so the row without end_ms has to stay second in the table.
    const auto missing = Segment::fromJson(parse(cases[1].json));
    EXPECT_TRUE(missing.error().description.contains(QStringLiteral("end_ms")));
}

TEST(RecordsTest, SegmentIdentityAndEquality)
{
    const Segment a{Speaker::them, QStringLiteral("one"), 1500, 4200};
    const Segment b{Speaker::them, QStringLiteral("two"), 1500, 4200};
    // The id is made of speaker, start and end alone, so a changed text keeps the id while
    // equality tells the two apart.
    EXPECT_EQ(a.id(), QStringLiteral("them-1500-4200"));
    EXPECT_EQ(a.id(), b.id());
    EXPECT_FALSE(a == b);
    // Canonical equivalence: precomposed é equals e + combining acute.
    EXPECT_TRUE((Segment{Speaker::me, QStringLiteral("caf\u00e9"), 0, 1} == Segment{Speaker::me, QStringLiteral("cafe\u0301"), 0, 1}));
}

TEST(RecordsTest, TranscriptRoundTripsWithSortedKeysAndFailsOnOneBadSegment)
{
    const Transcript t{QStringLiteral("2025-03-14T09-05-07Z"), 4.2, {{Speaker::me, QStringLiteral("hello"), 0, 4200}}};
    const QByteArray text = QJsonDocument(t.toJson()).toJson(QJsonDocument::Compact);
    // QJsonObject keeps its keys sorted, so these bytes do not depend on the order in which toJson
    // inserts them.
    EXPECT_EQ(text, QByteArray(R"({"duration_seconds":4.2,"segments":[{"end_ms":4200,"speaker":"me","start_ms":0,"text":"hello"}],"session_id":"2025-03-14T09-05-07Z"})"));
    const auto back = Transcript::fromJson(QJsonDocument::fromJson(text).object());
    ASSERT_TRUE(back.ok());
    EXPECT_EQ(*back, t);

    const Transcript empty{QStringLiteral("s"), 0, {}};
    EXPECT_EQ(QJsonDocument(empty.toJson()).toJson(QJsonDocument::Compact),
              QByteArray(R"({"duration_seconds":0,"segments":[],"session_id":"s"})"));
    // The only segment lacks end_ms, and the whole transcript fails instead of losing that
    // segment.
    EXPECT_FALSE(Transcript::fromJson(parse(R"({"session_id":"s","duration_seconds":1,"segments":[{"speaker":"me","text":"x","start_ms":0}]})")).ok());
}

TEST(RecordsTest, ParticipantJsonLeavesOutAbsentValuesAndNeverCarriesTheCalendarFlag)
{
    Participant p{QStringLiteral("a@x.org"), QStringLiteral("Ana"), false, QStringLiteral("Ana@X.org"),
                  QUrl(QStringLiteral("https://x.org/a.png")), true};
    const auto back = Participant::fromJson(p.toJson());
    ASSERT_TRUE(back.ok());
    EXPECT_FALSE(back->isFromCalendar);
    EXPECT_FALSE(*back == p);
    // Clearing the flag makes the two equal, so it was the only difference that equality saw after
    // the round trip.
    p.isFromCalendar = false;
    EXPECT_TRUE(*back == p);

    const Participant me = Participant::me(QStringLiteral("Kim"));
    // An absent email or picture leaves its key out; it is not written as null.
    EXPECT_EQ(QJsonDocument(me.toJson()).toJson(QJsonDocument::Compact), QByteArray(R"({"id":"me","isMe":true,"name":"Kim"})"));

    // On the way in, a calendar flag in the JSON is ignored and a null email reads as absent.
    const auto flagged = Participant::fromJson(parse(R"({"id":"1","name":"B","isMe":false,"isFromCalendar":true,"email":null})"));
    ASSERT_TRUE(flagged.ok());
    EXPECT_FALSE(flagged->isFromCalendar);
    EXPECT_FALSE(flagged->email.has_value());
    EXPECT_FALSE(Participant::fromJson(parse(R"({"id":"1","name":"B"})")).ok());
    EXPECT_FALSE(Participant::fromJson(parse(R"({"id":"1","name":"B","isMe":false,"photoURL":"http://a b"})")).ok());
}

TEST(RecordsTest, MatchKeyPrefersANonEmptyEmail)
{
    struct Case { std::optional<QString> email; QString name; QString key; };
    // An email that is present but empty falls back to the name, while a single space counts as
    // non-empty and is not trimmed. Lower-casing reaches beyond ASCII, as ÉVA shows.
    const Case cases[] = {
        {QStringLiteral("Ana@Example.ORG"), QStringLiteral("Ana"), QStringLiteral("ana@example.org")},
        {QString(), QStringLiteral("ÉVA"), QStringLiteral("éva")},
        {std::nullopt, QStringLiteral("Bo"), QStringLiteral("bo")},
        {QStringLiteral(" "), QStringLiteral("Bo"), QStringLiteral(" ")},
    };
    for (const Case &c : cases)
        EXPECT_EQ((Participant{QStringLiteral("x"), c.name, false, c.email, std::nullopt, false}.matchKey()), c.key);
}
