#pragma once

#include "NoteData/NoteSummary.h"
#include "NoteData/Transcript.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <optional>

namespace Sample {

// The note record of the whole application. In the store's list the four
// content fields (userNotes, transcript, summarySections, summaryMarkdown) are
// absent unless the note is open: absent there means "not loaded", not "empty".
struct Note
{
    QUuid id;
    QString title;
    QDateTime savedAt;
    QString time; // label of savedAt, made when the value is built
    std::optional<QString> duration;
    std::optional<QString> summary;
    QStringList tags;
    bool starred = false;
    std::optional<QString> userNotes;
    std::optional<QList<Segment>> transcript;
    std::optional<QString> sessionDirectory; // absolute path of the session folder
    std::optional<QList<NoteSummary::Section>> summarySections;
    std::optional<QString> summaryMarkdown;
    std::optional<QString> calendarEventId;
    std::optional<QString> eventTitle;
    std::optional<QDateTime> eventStart;
    std::optional<QDateTime> calendarLastSyncedAt;
};

// One titled age group of notes ("Today", "Yesterday", "March", "2024", ...).
struct NoteGroup
{
    QUuid id;
    QString date;
    QList<Note> notes;
};

} // namespace Sample

using Note = Sample::Note;

// The canonical upper-case text of a note identifier.
inline QString uuidText(const QUuid &id)
{
    return id.toString(QUuid::WithoutBraces).toUpper();
}

// A UUID from its 36-character text (either case); null when it is not one.
inline QUuid parseUuid(const QString &text)
{
    if (text.size() != 36)
        return QUuid();
    return QUuid::fromString(text);
}
