/*
 * Sets environment variables that Qt and the OpenGL rasteriser read at start-up, and answers
 * questions about the display. The two setters leave alone what the user has already set. The
 * renderer question needs a real context, while the display question only reads the environment,
 * so a yes does not prove that a server answers.
 */
#include "DisplayPlatform.h"

#include <QByteArray>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QString>
#include <QtGlobal>

void DisplayPlatform::preferXcb()
{
    if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        return;
    const bool wayland = qEnvironmentVariable("XDG_SESSION_TYPE") == QLatin1String("wayland")
        || qEnvironmentVariableIsSet("WAYLAND_DISPLAY");
    // Needs both: xcb connects through DISPLAY, so without it a Wayland session keeps Qt's own
    // choice.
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

bool DisplayPlatform::isSoftwareRenderer(const char *renderer)
{
    if (!renderer)
        return false;
    const QByteArray name = QByteArray(renderer).toLower();
    for (const char *rasterizer : {"llvmpipe", "softpipe", "swrast"}) {
        if (name.contains(rasterizer))
            return true;
    }
    return false;
}

bool DisplayPlatform::drawsInSoftware()
{
    QOffscreenSurface surface;
    surface.create();
    QOpenGLContext context;
    if (!surface.isValid() || !context.create() || !context.makeCurrent(&surface))
        return false;
    // The string belongs to the GL, so it is judged while the context is still current.
    const auto *renderer = reinterpret_cast<const char *>(context.functions()->glGetString(GL_RENDERER));
    const bool software = isSoftwareRenderer(renderer);
    context.doneCurrent();
    return software;
}

bool DisplayPlatform::hasDisplay()
{
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    // Prefixes, because options may follow the platform's name after a colon.
    if (platform.startsWith("offscreen") || platform.startsWith("minimal") || platform.startsWith("vnc"))
        return true;
    return qEnvironmentVariableIsSet("DISPLAY") || qEnvironmentVariableIsSet("WAYLAND_DISPLAY");
}
