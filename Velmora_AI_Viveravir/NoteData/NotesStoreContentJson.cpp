// The JSON text of a note's transcript and summary sections in the database.
#include "NoteData/NotesStore.h"

#include <QJsonArray>
#include <QJsonDocument>

// A missing list and an empty one both give nothing, so "[]" is never produced here.
// decodeTranscript() reads "[]" as nothing too, which keeps both directions agreed that an empty
// transcript is no transcript.
std::optional<QString> NotesStore::encodeTranscript(const std::optional<QList<Segment>> &segments)
{
    if (!segments || segments->isEmpty())
        return std::nullopt;
    return QString::fromUtf8(QJsonDocument(segmentsToJson(*segments)).toJson(QJsonDocument::Compact));
}

std::optional<QString> NotesStore::encodeSections(const std::optional<QList<NoteSummary::Section>> &sections)
{
    if (!sections || sections->isEmpty())
        return std::nullopt;
    return QString::fromUtf8(QJsonDocument(sectionsToJson(*sections)).toJson(QJsonDocument::Compact));
}

namespace {

// Missing text, a syntax error and valid JSON with another top level, such as {"a":1}, all end as
// nullopt. Callers cannot tell these cases apart, and nothing is logged.
std::optional<QJsonArray> parseArray(const std::optional<QString> &text)
{
    if (!text)
        return std::nullopt;
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(text->toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !doc.isArray())
        return std::nullopt;
    return doc.array();
}

} // namespace

std::optional<QList<Segment>> NotesStore::decodeTranscript(const std::optional<QString> &text)
{
    const auto array = parseArray(text);
    if (!array)
        return std::nullopt;
    auto segments = segmentsFromJson(*array);
    // A list that cannot be read and one with no segments give the same answer, so a caller that
    // gets a value can rely on at least one segment.
    if (!segments || segments->isEmpty())
        return std::nullopt;
    return segments.value();
}

std::optional<QList<NoteSummary::Section>> NotesStore::decodeSections(const std::optional<QString> &text)
{
    const auto array = parseArray(text);
    if (!array)
        return std::nullopt;
    auto sections = sectionsFromJson(*array);
    if (!sections || sections->isEmpty())
        return std::nullopt;
    return sections.value();
}

// Stored markdown wins over the sections, even when they would render differently. Empty markdown
// counts as missing and falls through to the sections, and an empty rendering becomes nullopt, so
// a returned value always has text.
std::optional<QString> NotesStore::effectiveSummaryMarkdown(const std::optional<QString> &markdown,
                                                            const std::optional<QList<NoteSummary::Section>> &sections)
{
    if (markdown && !markdown->isEmpty())
        return markdown;
    if (sections && !sections->isEmpty()) {
        const QString text = NoteSummary::markdownFor(*sections);
        if (!text.isEmpty())
            return text;
    }
    return std::nullopt;
}
