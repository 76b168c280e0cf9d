/*
 * Converts a note to and from the JSON text of its file. The constructor copies a Sample::Note
 * into the record, encoded() writes the record out, and decode() rebuilds one from bytes with the
 * strict readers of JsonDecoding. The key names stand in both encoded() and decode(), so a change
 * in one needs the same change in the other. decode() stops at the first fault and returns its
 * error, so a caller gets a full record or none.
 */
#include "NoteData/NoteOnDisk.h"

#include "NoteData/JsonDecoding.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace JsonDecoding;

// time and sessionDirectory are not copied: the label is derived from savedAt, and the folder is
// known from where the file lies.
NoteOnDisk::NoteOnDisk(const Sample::Note &note)
    : id(note.id)
    , savedAt(note.savedAt)
    , title(note.title)
    , duration(note.duration)
    , summary(note.summary)
    , tags(note.tags)
    , starred(note.starred)
    , userNotes(note.userNotes)
    , transcript(note.transcript)
    , summarySections(note.summarySections)
    , summaryMarkdown(note.summaryMarkdown)
    , calendarEventId(note.calendarEventId)
    , eventTitle(note.eventTitle)
    , eventStart(note.eventStart)
    , calendarLastSyncedAt(note.calendarLastSyncedAt)
{
}

QByteArray NoteOnDisk::encoded() const
{
    // QJsonObject keeps its keys sorted, so the order of the inserts has no effect on the file.
    QJsonObject o;
    o.insert(QStringLiteral("id"), uuidText(id));
    o.insert(QStringLiteral("saved_at"), isoDateText(savedAt));
    o.insert(QStringLiteral("title"), title);
    o.insert(QStringLiteral("tags"), QJsonArray::fromStringList(tags));
    o.insert(QStringLiteral("starred"), starred);
    // An absent value leaves its key out, while an empty string is written and reads back as set,
    // so the two stay distinct.
    auto text = [&](const char *key, const std::optional<QString> &v) {
        if (v)
            o.insert(QLatin1String(key), *v);
    };
    auto date = [&](const char *key, const std::optional<QDateTime> &v) {
        if (v)
            o.insert(QLatin1String(key), isoDateText(*v));
    };
    text("duration", duration);
    text("summary", summary);
    text("user_notes", userNotes);
    if (transcript)
        o.insert(QStringLiteral("transcript"), segmentsToJson(*transcript));
    if (summarySections)
        o.insert(QStringLiteral("summary_sections"), sectionsToJson(*summarySections));
    text("summary_markdown", summaryMarkdown);
    text("calendar_event_id", calendarEventId);
    text("event_title", eventTitle);
    date("event_start", eventStart);
    date("calendar_last_synced_at", calendarLastSyncedAt);
    return QJsonDocument(o).toJson(QJsonDocument::Indented);
}

DataResult<NoteOnDisk> NoteOnDisk::decode(const QByteArray &json)
{
    QJsonParseError parseError{};
    const QJsonDocument doc = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError)
        return DataError{DataError::Kind::Decoding, parseError.errorString()};
    if (!doc.isObject())
        return typeMismatch(QStringLiteral("note"), QStringLiteral("an object"));
    const QJsonObject o = doc.object();
    NoteOnDisk r;
    const auto idText = requiredString(o, QStringLiteral("id"));
    if (!idText)
        return idText.error();
    r.id = parseUuid(*idText);
    // parseUuid gives a null identifier for text that is not a UUID, for instance one without its
    // hyphens, at 32 characters.
    if (r.id.isNull())
        return invalidValue(QStringLiteral("id"), QStringLiteral("not a UUID"));
    const auto savedAt = requiredDate(o, QStringLiteral("saved_at"));
    if (!savedAt)
        return savedAt.error();
    r.savedAt = *savedAt;
    const auto title = requiredString(o, QStringLiteral("title"));
    if (!title)
        return title.error();
    r.title = *title;
    const auto tags = requiredStringList(o, QStringLiteral("tags"));
    if (!tags)
        return tags.error();
    r.tags = *tags;
    const auto starred = requiredBool(o, QStringLiteral("starred"));
    if (!starred)
        return starred.error();
    r.starred = *starred;

    // The first entry spells out std::pair, which fixes the element type for the bare braces after
    // it. The targets are fields of r: a missing or null key leaves its field an empty optional,
    // while a wrong type ends the decoding.
    for (auto [key, target] : {std::pair{"duration", &r.duration}, {"summary", &r.summary}, {"user_notes", &r.userNotes},
                               {"summary_markdown", &r.summaryMarkdown}, {"calendar_event_id", &r.calendarEventId},
                               {"event_title", &r.eventTitle}}) {
        const auto v = optionalString(o, QLatin1String(key));
        if (!v)
            return v.error();
        *target = *v;
    }
    for (auto [key, target] : {std::pair{"event_start", &r.eventStart}, {"calendar_last_synced_at", &r.calendarLastSyncedAt}}) {
        const auto v = optionalDate(o, QLatin1String(key));
        if (!v)
            return v.error();
        *target = *v;
    }
    // Presence is checked first so that a missing or null key leaves the field unset instead of
    // being handed to segmentsFromJson.
    if (isPresent(o, QStringLiteral("transcript"))) {
        auto segments = segmentsFromJson(o.value(QStringLiteral("transcript")));
        if (!segments)
            return segments.error();
        r.transcript = *segments;
    }
    if (isPresent(o, QStringLiteral("summary_sections"))) {
        auto sections = sectionsFromJson(o.value(QStringLiteral("summary_sections")));
        if (!sections)
            return sections.error();
        r.summarySections = *sections;
    }
    return r;
}
