#include "States/DesignMockEnvironment.h"
#include "Kit/KitTheme.h"
#include "Kit/ReferenceBuild.h"
#include "Design/AppIcon.h"
#include "Design/WindowRest.h"
#include "Foundation/AppLog.h"
#include "Foundation/AppLogFile.h"
#include "Foundation/ModelMemory.h"
#include "Participants/AvatarPhotoLoader.h"
#include "Platform/Desktop/X11HotKeyManager.h"
#include "Platform/DisplayPlatform.h"

#include <QDebug>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QUrl>
#include <QWindow>
#include <QtQml/qqmlextensionplugin.h>

#include "Shell/QmlModulePlugins.h"
#include "MainWindow/ReferenceQmlPlugins.h"

int main(int argc, char *argv[])
{
    // Before any thread starts: the renderers' threads share the heap.
    limitHeapArenas();
    DisplayPlatform::preferXcb();
    // Qt's shader cache lies outside the program's folders; the reference
    // build writes under VelmoraReference only.
    QCoreApplication::setAttribute(Qt::AA_DisableShaderDiskCache);
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(ReferenceBuild::productFolderName());
    QGuiApplication::setDesktopFileName(QStringLiteral(VELMORA_DESKTOP_ID ".reference"));
    QGuiApplication::setWindowIcon(AppIcon::windowIcon(QStringLiteral(VELMORA_DESKTOP_ID)));

    // The log goes to the reference build's folder: the application's own
    // file is emptied by whichever program opens it.
    AppLogFile::usePath(ReferenceBuild::logFile());
    // Qt's and QML's own messages reach that log as the application's do.
    AppLog::installMessageHandler();
    AppLog::log(AppLog::Category::app, QStringLiteral("reference build launched"));
    // Every engine of this process reads the kit's tokens.
    ThemeTable::install(KitTheme::installedTable());

    // Alt+Space as the application grabs it; when the application holds it
    // already, the grab fails and says so in the system log.
    ReferenceFloatingWindows::Platform platform;
    platform.makeHotKey = [] {
        auto manager = std::make_unique<X11HotKeyManager>();
        manager->setFailureLog(
            [](int status) { qInfo().noquote() << "[HotKeyManager] RegisterEventHotKey failed:" << status; });
        return std::unique_ptr<HotKeyManager>(std::move(manager));
    };
    platform.realWindows = true;
    // Every window but the floating ones (tool windows) comes forward.
    platform.showMainWindow = [] {
        for (QWindow *window : QGuiApplication::topLevelWindows()) {
            if (window->type() == Qt::Tool || window->transientParent())
                continue;
            window->show();
            window->raise();
            window->requestActivate();
        }
    };

    // The reference build's own preferences; the application's are never opened.
    DesignMockEnvironment environment(ReferenceBuild::paths().userDefaultsFile(), ReferenceBuild::paths().dataFolder(),
                                      std::move(platform));

    // Participants' photos, as the application loads them.
    AvatarPhotoLoader photos;
    const AvatarPhotoLoader::Installation photosInstalled(photos);

    QQmlApplicationEngine engine;
    engine.setInitialProperties({{QStringLiteral("environment"), QVariant::fromValue(&environment)}});
    engine.addImportPath(QStringLiteral("qrc:/"));
    QObject::connect(&engine, &QQmlApplicationEngine::objectCreationFailed, &app,
                     [] { QCoreApplication::exit(1); }, Qt::QueuedConnection);
    engine.load(QUrl(QStringLiteral("qrc:/Velmora/Reference/MainWindow/ReferenceMain.qml")));
    // At rest the window lets go of its renderer's caches and the freed heap.
    if (!engine.rootObjects().isEmpty())
        if (auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst()))
            WindowRest::watch(window);
    const int code = app.exec();
    AppLog::log(AppLog::Category::app, QStringLiteral("reference build exited"));
    return code;
}
