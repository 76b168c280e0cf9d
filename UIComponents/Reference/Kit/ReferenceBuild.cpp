/*
 * Derives the reference build's folders and log path from its one product folder name.
 */
#include "ReferenceBuild.h"

#include <QDir>

namespace ReferenceBuild {

AppPaths paths()
{
    return AppPaths::forProduct(productFolderName());
}

QString logFile()
{
    return QDir(paths().dataFolder()).filePath(QStringLiteral("debug.log"));
}

} // namespace ReferenceBuild
