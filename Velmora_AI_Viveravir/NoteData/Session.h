#pragma once

#include "NoteData/DataResult.h"

#include <QDateTime>
#include <QString>

// One recording's (or quick note's) folder under the sessions root, named after
// the UTC second it started: 2025-03-14T09-05-07Z.
struct Session
{
    QString id;        // the folder's name
    QString directory; // absolute path of the folder
    QDateTime startedAt;

    // "<data folder>/sessions", created (owner-only) when missing; a failure
    // is not reported here: the next create() reports it.
    static QString rootDirectory(const QString &dataFolder);

    // The base folder name of a start time: ISO 8601 UTC, whole seconds, ":" -> "-".
    static QString folderName(const QDateTime &startedAt);

    // Makes a new folder for the start time. A second session in the same
    // second gets "<name>-2", "<name>-3", ... so that two sessions never share
    // one folder and names still sort by start time.
    static DataResult<Session> create(const QDateTime &startedAt, const QString &rootDirectory);

    friend bool operator==(const Session &a, const Session &b)
    {
        return a.id == b.id && a.directory == b.directory && a.startedAt == b.startedAt;
    }
};
