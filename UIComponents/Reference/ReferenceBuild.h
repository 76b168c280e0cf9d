#pragma once

#include <QString>

// The reference build: the screens over mock data. It keeps its own data
// folder and settings file so it never touches the application's notes.
namespace ReferenceBuild {
inline QString productFolderName() { return QStringLiteral("VelmoraReference"); }
}
