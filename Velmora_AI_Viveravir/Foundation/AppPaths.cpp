/*
 * Joins a product's folder name to the user's data and configuration locations; it only builds
 * paths and creates nothing on disk.
 */
#include "AppPaths.h"

#include <QDir>
#include <QStandardPaths>

AppPaths::AppPaths(QString dataFolder, QString configFolder)
    : m_dataFolder(std::move(dataFolder))
    , m_configFolder(std::move(configFolder))
{
}

AppPaths AppPaths::forProduct(const QString &name)
{
    // The generic locations leave out the running application's name, so the name passed in alone
    // sets the folder.
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return AppPaths(QDir(data).filePath(name), QDir(config).filePath(name));
}

QString AppPaths::userDefaultsFile() const { return QDir(m_configFolder).filePath(QStringLiteral("defaults.ini")); }
