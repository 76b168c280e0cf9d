/*
 * Gives QML tests the build's screenshot folder, creating it when missing.
 */
#include "TestPaths.h"

#include <QDir>

QString TestPaths::screenshotDir() const
{
    const QString dir = QStringLiteral(VELMORA_SCREENSHOT_DIR);
    QDir().mkpath(dir);
    return dir;
}
