#pragma once

#include "Foundation/AppPaths.h"

#include <QString>

// The reference build: the screens over mock data. It keeps its own data
// folder and settings file so it never touches the application's notes,
// names, preferences or log.
namespace ReferenceBuild {
inline QString productFolderName() { return QStringLiteral("VelmoraReference"); }
// ~/.local/share/VelmoraReference and ~/.config/VelmoraReference.
AppPaths paths();
// The run's log, in the data folder.
QString logFile();
}
