#pragma once

#include "NoteData/DataResult.h"
#include "NoteData/DateFormatter.h"
#include "NoteData/Note.h"

#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>

#include <functional>

class NoteOnDisk;

// The note.json in each session folder: a full copy of its note, so a note
// survives without the database and can be brought back into it.
class NoteFileMirror
{
public:
    using Clock = std::function<QDateTime()>;

    NoteFileMirror(QString sessionsRoot, Clock clock, DateContext dates);

    // The whole note as its note.json; a note without a session folder has none.
    DataStatus write(const Sample::Note &note) const;
    // Changes the fields a lite update touches and keeps the rest of the file;
    // a missing file is written whole, an undecodable one is left alone.
    DataStatus patch(const Sample::Note &note, const std::function<void(NoteOnDisk &)> &change) const;
    // Every decodable note.json under the sessions folder, newest first,
    // leaving out the folders (by path) already known.
    QList<Sample::Note> scan(const QSet<QString> &skipFolders = {}) const;
    Sample::Note note(const NoteOnDisk &record, const QString &directory) const;
    // Session folders a kill left with nothing in them, except those in `keep`.
    int removeEmptySessionFolders(const QSet<QString> &keep = {}) const;

private:
    // An unreadable note.json is renamed with a ".corrupt-" suffix and its reason logged.
    void setAside(const QString &path, const QString &reason) const;

    QString m_sessionsRoot;
    Clock m_clock;
    DateContext m_dates;
};
