#pragma once

// The note-data records the recording state works with. Until the note-data
// module lands this holds stand-ins with the same names and signatures; it
// then becomes a list of includes of that module.

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <optional>

enum class Speaker { me, them };

QString speakerRawValue(Speaker speaker);

struct Segment
{
    Speaker speaker = Speaker::me;
    QString text;
    qint64 startMs = 0;
    qint64 endMs = 0;

    QJsonObject toJson() const;
    friend bool operator==(const Segment &a, const Segment &b) = default;
};

struct Transcript
{
    QString sessionID;
    double durationSeconds = 0;
    QList<Segment> segments;

    QJsonObject toJson() const;
    // Empty when the value is not a well-formed transcript.
    static std::optional<Transcript> decode(const QJsonValue &value);
};

struct SessionError
{
    QString description;
};

struct Session
{
    QString id;
    QString directory;
    QDateTime startedAt;

    // Makes the folder named after the start time under the root.
    static std::optional<Session> make(const QDateTime &startedAt, const QString &rootDirectory, QString *error);

    friend bool operator==(const Session &a, const Session &b) = default;
};

struct NoteSummary
{
    struct Section
    {
        QUuid id;
        QString title;
        QStringList bullets;
        friend bool operator==(const Section &a, const Section &b) = default;
    };

    QString title;
    QDateTime date;
    QString durationLabel;
    QList<Section> sections;
    QString markdownBody;

    static NoteSummary parse(const QString &modelOutput, const QDateTime &date, const QString &durationLabel);
    friend bool operator==(const NoteSummary &a, const NoteSummary &b) = default;
};

namespace Sample {
struct Note
{
    QUuid id;
    QString title;
    std::optional<QString> userNotes;
    std::optional<QList<Segment>> transcript;
    std::optional<QString> sessionDirectory;
    std::optional<QString> calendarEventId;
};
} // namespace Sample

QString formatDurationLabel(double seconds);
QString speakerLabeledTranscript(const QList<Segment> &segments);
