#pragma once

#include "NoteData/DataResult.h"
#include "NoteData/Transcript.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <optional>

// The structured result of one summary run.
struct NoteSummary
{
    // One titled bullet list of a summary.
    struct Section
    {
        QUuid id;
        QString title;
        QStringList bullets;

        // "## title" and, with bullets, one "- bullet" line each; no trailing line break.
        QString markdown() const;

        QJsonObject toJson() const;
        static DataResult<Section> fromJson(const QJsonValue &value);

        friend bool operator==(const Section &a, const Section &b)
        {
            return a.id == b.id && a.title == b.title && a.bullets == b.bullets;
        }
    };

    QString title;
    QDateTime date;
    QString durationLabel;
    QList<Section> sections;
    QString markdownBody;

    friend bool operator==(const NoteSummary &a, const NoteSummary &b)
    {
        return a.title == b.title && a.date == b.date && a.durationLabel == b.durationLabel
            && a.sections == b.sections && a.markdownBody == b.markdownBody;
    }

    // Turns a language model's reply into a summary; never fails.
    static NoteSummary parse(const QString &modelOutput, const QDateTime &date, const QString &durationLabel);
    static QList<Section> sectionsFromMarkdown(const QString &markdown);
    static QString markdownFor(const QList<Section> &sections);
};

QJsonArray sectionsToJson(const QList<NoteSummary::Section> &sections);
DataResult<QList<NoteSummary::Section>> sectionsFromJson(const QJsonValue &value);

// The first content line of summary markdown as plain text; absent when none.
std::optional<QString> summaryPreview(const QString &markdown);
// One line as a bullet: list marker and task box removed, spaces trimmed.
QString summaryBulletText(const QString &line);
// Inline markdown (emphasis, code, links) reduced to its plain characters.
QString plainText(const QString &inlineMarkdown);
// "0 min", "<1 min", "12 min", "1h 5m".
QString formatDurationLabel(double seconds);
// "Me: ..." / "Them: ..." turns separated by an empty line.
QString speakerLabeledTranscript(const QList<Segment> &segments);
QString normalizeSummaryBody(const QString &body);
bool isMarkdownBlockLine(const QString &line);
