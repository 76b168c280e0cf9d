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
    // Puts bytes at a path in one step; replaceable so a test can fail the write where a crash would stop it.
    using Writer = std::function<DataStatus(const QString &path, const QByteArray &data)>;

    NoteFileMirror(QString sessionsRoot, Clock clock, DateContext dates);

    QString sessionsRoot() const { return m_sessionsRoot; }
    void setWriter(Writer writer);

    // Session folders are stored by name, relative to the sessions root, so
    // the data folder can move. A stored absolute path (older databases) is
    // re-based onto the root by its last component; a name that is empty or
    // climbs out gives no folder.
    std::optional<QString> folderFor(const std::optional<QString> &stored) const;
    // What the database stores for a folder: its name when it lies in the
    // root, else the path unchanged.
    std::optional<QString> storedFolder(const std::optional<QString> &folder) const;
    // The note.json of a session folder.
    static QString noteFilePath(const QString &directory);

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

    DataStatus writeRecord(const NoteOnDisk &record, const QString &path) const;

    QString m_sessionsRoot;
    Writer m_writer;
    Clock m_clock;
    DateContext m_dates;
};
