// Qt Quick Test runner for the tests under tests/qml. The tests can import
// the application's QML modules and save screenshots with
//   grabImage(item).save(screenshotDir + "/name.png")
#include "DictationPillFixture.h"
#include "ShellViewFixture.h"

#include <QDir>
#include <QObject>
#include <QQmlContext>
#include <QQmlEngine>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest/quicktest.h>

#include "Shell/QmlModulePlugins.h"
Q_IMPORT_QML_PLUGIN(UIComponentsPlugin)

class QmlTestSetup : public QObject
{
    Q_OBJECT
public slots:
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        engine->addImportPath(QStringLiteral("qrc:/"));
        qmlRegisterType<ShellViewFixture>("VelmoraTest", 1, 0, "ShellViewFixture");
        qmlRegisterType<DictationPillFixture>("VelmoraTest", 1, 0, "DictationPillFixture");
        const QString dir = QStringLiteral(VELMORA_SCREENSHOT_DIR);
        QDir().mkpath(dir);
        engine->rootContext()->setContextProperty(QStringLiteral("screenshotDir"), dir);
    }
};

QUICK_TEST_MAIN_WITH_SETUP(velmora_qml, QmlTestSetup)

#include "QmlTestMain.moc"
