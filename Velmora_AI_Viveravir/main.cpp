#include "Shell/AppLog.h"
#include "Platform/AppInfo.h"
#include "Platform/DisplayPlatform.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QUrl>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(VelmoraPlugin)

int main(int argc, char *argv[])
{
    DisplayPlatform::preferXcb();
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("Velmora AI Viveravir"));
    QGuiApplication::setApplicationVersion(
        AppInfo::main().string(QStringLiteral("CFBundleShortVersionString")).value_or(QStringLiteral("0")));

    AppLog::log(AppLog::Category::app,
                QStringLiteral("app launched · version=%1").arg(QGuiApplication::applicationVersion()));

    QQmlApplicationEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    QObject::connect(&engine, &QQmlApplicationEngine::objectCreationFailed, &app,
                     [] { QCoreApplication::exit(1); }, Qt::QueuedConnection);
    engine.load(QUrl(QStringLiteral("qrc:/Velmora/Shell/Main.qml")));
    const int code = app.exec();
    AppLog::log(AppLog::Category::app, QStringLiteral("app exited"));
    return code;
}
