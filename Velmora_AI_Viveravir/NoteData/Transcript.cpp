#include "NoteData/Transcript.h"

#include "NoteData/JsonDecoding.h"

#include <QJsonArray>

using namespace JsonDecoding;

QString speakerRawValue(Speaker speaker)
{
    return speaker == Speaker::me ? QStringLiteral("me") : QStringLiteral("them");
}

std::optional<Speaker> speakerFromRawValue(const QString &raw)
{
    if (raw == QLatin1String("me"))
        return Speaker::me;
    if (raw == QLatin1String("them"))
        return Speaker::them;
    return std::nullopt;
}

bool canonicallyEqual(const QString &a, const QString &b)
{
    if (a == b)
        return true;
    return a.normalized(QString::NormalizationForm_D) == b.normalized(QString::NormalizationForm_D);
}

QString Segment::id() const
{
    return QStringLiteral("%1-%2-%3").arg(speakerRawValue(speaker)).arg(startMs).arg(endMs);
}

QJsonObject Segment::toJson() const
{
    return QJsonObject{{QStringLiteral("speaker"), speakerRawValue(speaker)},
                       {QStringLiteral("text"), text},
                       {QStringLiteral("start_ms"), startMs},
                       {QStringLiteral("end_ms"), endMs}};
}

DataResult<Segment> Segment::fromJson(const QJsonValue &value)
{
    if (!value.isObject())
        return typeMismatch(QStringLiteral("segment"), QStringLiteral("an object"));
    const QJsonObject o = value.toObject();
    const auto speakerText = requiredString(o, QStringLiteral("speaker"));
    if (!speakerText)
        return speakerText.error();
    const auto speaker = speakerFromRawValue(*speakerText);
    if (!speaker)
        return invalidValue(QStringLiteral("speaker"), QStringLiteral("\"%1\" is not a speaker").arg(*speakerText));
    const auto text = requiredString(o, QStringLiteral("text"));
    if (!text)
        return text.error();
    const auto start = requiredInteger(o, QStringLiteral("start_ms"));
    if (!start)
        return start.error();
    const auto end = requiredInteger(o, QStringLiteral("end_ms"));
    if (!end)
        return end.error();
    return Segment{*speaker, *text, *start, *end};
}

bool operator==(const Segment &a, const Segment &b)
{
    return a.speaker == b.speaker && a.startMs == b.startMs && a.endMs == b.endMs && canonicallyEqual(a.text, b.text);
}

QJsonArray segmentsToJson(const QList<Segment> &segments)
{
    QJsonArray array;
    for (const Segment &s : segments)
        array.append(s.toJson());
    return array;
}

DataResult<QList<Segment>> segmentsFromJson(const QJsonValue &value)
{
    if (!value.isArray())
        return typeMismatch(QStringLiteral("segments"), QStringLiteral("an array"));
    QList<Segment> list;
    for (const QJsonValue &v : value.toArray()) {
        auto segment = Segment::fromJson(v);
        if (!segment)
            return segment.error();
        list.append(*segment);
    }
    return list;
}

QJsonObject Transcript::toJson() const
{
    return QJsonObject{{QStringLiteral("session_id"), sessionID},
                       {QStringLiteral("duration_seconds"), durationSeconds},
                       {QStringLiteral("segments"), segmentsToJson(segments)}};
}

DataResult<Transcript> Transcript::fromJson(const QJsonValue &value)
{
    if (!value.isObject())
        return typeMismatch(QStringLiteral("transcript"), QStringLiteral("an object"));
    const QJsonObject o = value.toObject();
    const auto session = requiredString(o, QStringLiteral("session_id"));
    if (!session)
        return session.error();
    const auto duration = requiredNumber(o, QStringLiteral("duration_seconds"));
    if (!duration)
        return duration.error();
    if (!o.contains(QStringLiteral("segments")))
        return keyNotFound(QStringLiteral("segments"));
    auto segments = segmentsFromJson(o.value(QStringLiteral("segments")));
    if (!segments)
        return segments.error();
    return Transcript{*session, *duration, *segments};
}

bool operator==(const Transcript &a, const Transcript &b)
{
    return a.durationSeconds == b.durationSeconds && a.segments == b.segments && canonicallyEqual(a.sessionID, b.sessionID);
}
