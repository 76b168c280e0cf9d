#pragma once

#include "NoteData/Note.h"

#include <QByteArray>

// The whole content of one session folder's note.json.
class NoteOnDisk
{
public:
    QUuid id;
    QDateTime savedAt;
    QString title;
    std::optional<QString> duration;
    std::optional<QString> summary;
    QStringList tags;
    bool starred = false;
    std::optional<QString> userNotes;
    std::optional<QList<Segment>> transcript;
    std::optional<QList<NoteSummary::Section>> summarySections;
    std::optional<QString> summaryMarkdown;
    std::optional<QString> calendarEventId;
    std::optional<QString> eventTitle;
    std::optional<QDateTime> eventStart;
    std::optional<QDateTime> calendarLastSyncedAt;

    NoteOnDisk() = default;
    explicit NoteOnDisk(const Sample::Note &note);

    // Pretty-printed, keys sorted, dates in whole UTC seconds, absent values left out.
    QByteArray encoded() const;
    static DataResult<NoteOnDisk> decode(const QByteArray &json);
};
