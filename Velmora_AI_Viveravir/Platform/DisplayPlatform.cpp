#include "DisplayPlatform.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

void DisplayPlatform::preferXcb()
{
    if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        return;
    const bool wayland = qEnvironmentVariable("XDG_SESSION_TYPE") == QLatin1String("wayland")
        || qEnvironmentVariableIsSet("WAYLAND_DISPLAY");
    if (wayland && qEnvironmentVariableIsSet("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("xcb"));
}

void DisplayPlatform::limitSoftwareRasterizerThreads()
{
    // The user's own value, even an empty one, is left to the rasteriser.
    if (qEnvironmentVariableIsSet("LP_NUM_THREADS"))
        return;
    qputenv("LP_NUM_THREADS", QByteArray::number(softwareRasterizerThreads));
}

bool DisplayPlatform::hasDisplay()
{
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform.startsWith("offscreen") || platform.startsWith("minimal") || platform.startsWith("vnc"))
        return true;
    return qEnvironmentVariableIsSet("DISPLAY") || qEnvironmentVariableIsSet("WAYLAND_DISPLAY");
}
