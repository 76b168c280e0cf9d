/*
 * Converts transcripts to and from JSON, creates a session's folder, and turns model output and
 * durations into what a note shows. Writing and reading share the same key and speaker names, so a
 * change to one side must be made on the other. Decoding rejects a malformed transcript as a whole
 * instead of returning part of it.
 */
#include "Recording/State/NoteRecords.h"

#include <QDir>
#include <cmath>

QString speakerRawValue(Speaker speaker)
{
    return speaker == Speaker::me ? QStringLiteral("me") : QStringLiteral("them");
}

QJsonObject Segment::toJson() const
{
    return QJsonObject{{QStringLiteral("speaker"), speakerRawValue(speaker)},
                       {QStringLiteral("text"), text},
                       {QStringLiteral("start_ms"), startMs},
                       {QStringLiteral("end_ms"), endMs}};
}

QJsonObject Transcript::toJson() const
{
    QJsonArray list;
    for (const Segment &s : segments)
        list.append(s.toJson());
    return QJsonObject{{QStringLiteral("session_id"), sessionID},
                       {QStringLiteral("duration_seconds"), durationSeconds},
                       {QStringLiteral("segments"), list}};
}

std::optional<Transcript> Transcript::decode(const QJsonValue &value)
{
    // A value that is not an object becomes an empty one here and then fails the key checks below.
    const QJsonObject o = value.toObject();
    if (!o.value(QStringLiteral("session_id")).isString() || !o.value(QStringLiteral("duration_seconds")).isDouble()
        || !o.value(QStringLiteral("segments")).isArray())
        return std::nullopt;
    Transcript t{o.value(QStringLiteral("session_id")).toString(), o.value(QStringLiteral("duration_seconds")).toDouble(), {}};
    for (const QJsonValue &v : o.value(QStringLiteral("segments")).toArray()) {
        const QJsonObject s = v.toObject();
        const QString speaker = s.value(QStringLiteral("speaker")).toString();
        // One segment with an unknown speaker or without text discards the whole transcript, while
        // a missing time is read as 0.
        if ((speaker != QLatin1String("me") && speaker != QLatin1String("them")) || !s.value(QStringLiteral("text")).isString())
            return std::nullopt;
        t.segments.append(Segment{speaker == QLatin1String("me") ? Speaker::me : Speaker::them,
                                  s.value(QStringLiteral("text")).toString(),
                                  qint64(s.value(QStringLiteral("start_ms")).toDouble()),
                                  qint64(s.value(QStringLiteral("end_ms")).toDouble())});
    }
    return t;
}

std::optional<Session> Session::make(const QDateTime &startedAt, const QString &rootDirectory, QString *error)
{
    // Colons are not allowed in Windows file names, so 09:30:15 becomes 09-30-15; UTC keeps the
    // names independent of the local time zone.
    const QString name = startedAt.toUTC().toString(Qt::ISODate).replace(u':', u'-');
    const QString dir = QDir(rootDirectory).filePath(name);
    if (!QDir().mkpath(dir)) {
        if (error)
            *error = QStringLiteral("could not create %1").arg(dir);
        return std::nullopt;
    }
    return Session{name, dir, startedAt};
}

NoteSummary NoteSummary::parse(const QString &modelOutput, const QDateTime &date, const QString &durationLabel)
{
    QStringList lines = modelOutput.trimmed().split(u'\n');
    QString title;
    // Only a leading heading is taken as the title: "## Weekly sync" gives "Weekly sync". Without
    // one, the whole output stays in the body and the title falls back to the placeholder, as it
    // does for a bare "#".
    if (!lines.isEmpty() && lines.front().startsWith(u'#')) {
        title = lines.takeFirst();
        while (title.startsWith(u'#') || title.startsWith(u' '))
            title.remove(0, 1);
    }
    return NoteSummary{title.isEmpty() ? QStringLiteral("Untitled meeting") : title, date, durationLabel, {},
                       lines.join(u'\n').trimmed()};
}

QString formatDurationLabel(double seconds)
{
    // Written as a negation so that NaN also ends here, before the conversion to an integer.
    if (!(seconds >= 1))
        return QStringLiteral("0 min");
    // Rounded before the ranges are chosen: 59.6 becomes 60 and reads "1 min", while 3725 reads
    // "1h 2m", its last 5 seconds dropped.
    const qint64 s = qint64(std::round(seconds));
    if (s < 60)
        return QStringLiteral("<1 min");
    if (s < 3600)
        return QStringLiteral("%1 min").arg(s / 60);
    return QStringLiteral("%1h %2m").arg(s / 3600).arg((s % 3600) / 60);
}

// Keeps the order of the list it is given, so callers sort first; an empty list gives an empty
// string.
QString speakerLabeledTranscript(const QList<Segment> &segments)
{
    QStringList lines;
    for (const Segment &s : segments)
        lines << (s.speaker == Speaker::me ? QStringLiteral("Me: ") : QStringLiteral("Them: ")) + s.text;
    return lines.join(QStringLiteral("\n\n"));
}
