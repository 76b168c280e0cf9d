#pragma once

#include "NoteData/Transcript.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QUuid>
#include <optional>

// The reference build's notes: plain records kept in memory by its notes
// store, and the nine canned notes every store starts with. Named apart
// from the application's note record, which shares a program with it.
namespace ReferenceSample {

struct Note
{
    QUuid id;
    QString title;
    QString time;                     // "2:30 PM", "Apr 28 · 3:00 PM"
    std::optional<QString> duration;  // "47 min"
    std::optional<QString> summary;
    QStringList tags;
    bool starred = false;
    std::optional<QUuid> folderId;
    QString dateGroup;                // the day group it is listed under
    std::optional<QString> userNotes;
    std::optional<QList<Segment>> transcript;
    std::optional<QUrl> sessionDirectory;
    std::optional<QString> calendarEventId;
    std::optional<QString> eventTitle;
    std::optional<QDateTime> eventStart;
    std::optional<QDateTime> calendarLastSyncedAt;
};

struct NoteGroup
{
    QUuid id;
    QString date;
    QList<Note> notes;
};

// The four canned day groups; inside them every note's day group reads
// "Today". Built once per run, so the identifiers stay the same all run.
const QList<NoteGroup> &groups();
// The nine canned notes, group after group, each with its group's label.
const QList<Note> &allNotes();
// Their ids, in the same order.
QList<QUuid> allNoteIds();

} // namespace ReferenceSample
