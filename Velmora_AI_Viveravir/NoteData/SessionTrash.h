#pragma once

#include "NoteData/DataResult.h"

#include <QDateTime>
#include <QString>

// Moves session folders to the desktop's Trash (the freedesktop.org home trash:
// <trash>/files/<name> plus <trash>/info/<name>.trashinfo), so the file manager
// can restore them. Only folders inside the sessions root are ever moved.
class SessionTrash
{
public:
    // `trashFolder` is usually $XDG_DATA_HOME/Trash.
    SessionTrash(QString trashFolder, QString sessionsRoot);

    DataStatus moveToTrash(const QString &folder, const QDateTime &now) const;

    QString trashFolder() const { return m_trashFolder; }

private:
    QString m_trashFolder;
    QString m_sessionsRoot;
};
