#include "Design/AppIcon.h"
#include "Design/ThemeTable.h"
#include "Foundation/AppInfo.h"
#include "Platform/DisplayPlatform.h"
#include "Foundation/AppLog.h"
#include "Foundation/ModelMemory.h"
#include "Shell/ApplicationInstance.h"
#include "Shell/ProcessServices.h"
#include "Foundation/AppPaths.h"
#include "Shell/SingleInstance.h"
#include "Shell/VelmoraAppDelegate.h"
#include "Shell/VelmoraViveravirApp.h"

#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QSocketNotifier>
#include <QUrl>
#include <QtQml/qqmlextensionplugin.h>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

#include "Shell/QmlModulePlugins.h"

namespace {
int signalPipe[2] = {-1, -1};

void onTerminationSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(signalPipe[0], &byte, 1);
}

// Log-out and shut-down end the process through the same way out as the
// tray's quit command.
void routeTerminationSignals(VelmoraViveravirApp &velmora)
{
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, signalPipe) != 0)
        return;
    auto *notifier = new QSocketNotifier(signalPipe[1], QSocketNotifier::Read, &velmora);
    QObject::connect(notifier, &QSocketNotifier::activated, &velmora, [&velmora] {
        char byte = 0;
        [[maybe_unused]] const auto got = ::read(signalPipe[1], &byte, 1);
        velmora.quit();
    });
    struct sigaction action = {};
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGHUP, &action, nullptr);
}
} // namespace

int main(int argc, char *argv[])
{
    limitHeapArenas();
    DisplayPlatform::preferXcb();
    DisplayPlatform::limitSoftwareRasterizerThreads();
    const std::unique_ptr<QGuiApplication> qtApp = createApplication(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("Velmora AI Viveravir"));
    // Taskbars match the window to its desktop entry and icon by these.
    QGuiApplication::setDesktopFileName(QStringLiteral(VELMORA_DESKTOP_ID));
    QGuiApplication::setWindowIcon(AppIcon::windowIcon(QStringLiteral(VELMORA_DESKTOP_ID)));
    QGuiApplication::setApplicationVersion(
        AppInfo::main().string(QStringLiteral("CFBundleShortVersionString")).value_or(QStringLiteral("0")));
    // The process lives on in the tray when its window closes.
    QGuiApplication::setQuitOnLastWindowClosed(VelmoraAppDelegate::applicationShouldTerminateAfterLastWindowClosed());

    SingleInstance instance(SingleInstance::defaultName());
    if (!instance.claim())
        return 0; // the running copy brings its window forward
    // From here every line of the run, Qt's own included, reaches the debug
    // log; not before, since a second copy's first line would empty the
    // running copy's file.
    AppLog::installMessageHandler();

    // Before the first engine: the main window, the tray's windows and every
    // floating panel read this one table.
    ThemeTable::install(ThemeTable::application());
    // A software rasteriser spends on the distance-field text of a page about
    // as much as on the rest of its frame; glyphs drawn from the font's own
    // bitmaps cost it a fraction of that. Read as each text item is made, so
    // set before any view exists.
    if (DisplayPlatform::drawsInSoftware())
        QQuickWindow::setTextRenderType(QQuickWindow::NativeTextRendering);

    // Registers the fonts and runs the launch steps before any view exists.
    // The run's shared services outlive the application that uses them.
    ProcessServices services(AppPaths::forProduct(QStringLiteral("Velmora")));
    VelmoraViveravirApp velmora(VelmoraViveravirApp::Environment::standard(services));
    routeTerminationSignals(velmora);
    QObject::connect(&instance, &SingleInstance::activationRequested, &velmora, &VelmoraViveravirApp::showMainWindow);

    QQmlApplicationEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    velmora.attachEngine(engine);
    QObject::connect(&engine, &QQmlApplicationEngine::objectCreationFailed, qtApp.get(),
                     [] { QCoreApplication::exit(1); }, Qt::QueuedConnection);
    engine.load(QUrl(QStringLiteral("qrc:/Velmora/Shell/Main.qml")));
    if (!engine.rootObjects().isEmpty())
        velmora.rootContentLoaded(engine, qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst()));

    const int code = QGuiApplication::exec();
    AppLog::log(AppLog::Category::app, QStringLiteral("app exited"));
    return code;
}
