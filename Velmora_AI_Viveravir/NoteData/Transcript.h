#pragma once

#include "NoteData/DataResult.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <optional>

// Which side of the conversation a line came from.
enum class Speaker { me, them };

QString speakerRawValue(Speaker speaker);
std::optional<Speaker> speakerFromRawValue(const QString &raw);

// One transcript line.
struct Segment
{
    Speaker speaker = Speaker::me;
    QString text;
    qint64 startMs = 0;
    qint64 endMs = 0;

    // "them-1500-4200": computed, never stored.
    QString id() const;

    QJsonObject toJson() const;
    static DataResult<Segment> fromJson(const QJsonValue &value);

    friend bool operator==(const Segment &a, const Segment &b);
};

// The whole transcript of one recording session ("transcript.json").
struct Transcript
{
    QString sessionID;
    double durationSeconds = 0;
    QList<Segment> segments;

    QJsonObject toJson() const;
    static DataResult<Transcript> fromJson(const QJsonValue &value);

    friend bool operator==(const Transcript &a, const Transcript &b);
};

// A list of segments as a JSON array, and back; one bad segment fails the list.
QJsonArray segmentsToJson(const QList<Segment> &segments);
DataResult<QList<Segment>> segmentsFromJson(const QJsonValue &value);

// Texts compare under canonical equivalence, not byte for byte.
bool canonicallyEqual(const QString &a, const QString &b);
