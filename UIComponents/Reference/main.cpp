#include "Reference/KitTheme.h"
#include "Reference/ReferenceBuild.h"
#include "Design/AppIcon.h"
#include "Foundation/AppLog.h"
#include "Platform/DisplayPlatform.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QUrl>
#include <QtQml/qqmlextensionplugin.h>

#include "Shell/QmlModulePlugins.h"
Q_IMPORT_QML_PLUGIN(UIComponentsPlugin)
Q_IMPORT_QML_PLUGIN(VelmoraMocksPlugin)

int main(int argc, char *argv[])
{
    DisplayPlatform::preferXcb();
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(ReferenceBuild::productFolderName());
    QGuiApplication::setDesktopFileName(QStringLiteral(VELMORA_DESKTOP_ID ".reference"));
    QGuiApplication::setWindowIcon(AppIcon::windowIcon(QStringLiteral(VELMORA_DESKTOP_ID)));

    AppLog::log(AppLog::Category::app, QStringLiteral("reference build launched"));
    // Every engine of this process reads the kit's tokens.
    ThemeTable::install(ThemeTable::application().overlaid(KitTheme::table()));

    QQmlApplicationEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    QObject::connect(&engine, &QQmlApplicationEngine::objectCreationFailed, &app,
                     [] { QCoreApplication::exit(1); }, Qt::QueuedConnection);
    engine.load(QUrl(QStringLiteral("qrc:/UIComponents/Reference/ReferenceMain.qml")));
    const int code = app.exec();
    AppLog::log(AppLog::Category::app, QStringLiteral("reference build exited"));
    return code;
}
