// Qt Quick Test runner for the tests under tests/qml. The tests can import
// the application's QML modules and save screenshots with
//   grabImage(item).save(screenshotDir + "/name.png")
#include "ParticipantsViewFixture.h"
#include "MeetingBannerFixture.h"
#include "DictationPillFixture.h"
#include "ShellViewFixture.h"
#include "ShortcutsViewFixture.h"
#include "NotePageFixture.h"

#include <QDir>
#include <QObject>
#include <QQmlContext>
#include <QQmlEngine>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest/quicktest.h>

#include "Shell/QmlModulePlugins.h"
Q_IMPORT_QML_PLUGIN(UIComponentsPlugin)
Q_IMPORT_QML_PLUGIN(VelmoraMocksPlugin)
Q_IMPORT_QML_PLUGIN(DazidozeRizovaEditorPlugin)

class QmlTestSetup : public QObject
{
    Q_OBJECT
public slots:
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        engine->addImportPath(QStringLiteral("qrc:/"));
        qmlRegisterType<ShellViewFixture>("VelmoraTest", 1, 0, "ShellViewFixture");
        qmlRegisterType<ParticipantsViewFixture>("VelmoraTest", 1, 0, "ParticipantsViewFixture");
        qmlRegisterType<ShortcutsViewFixture>("VelmoraTest", 1, 0, "ShortcutsViewFixture");
        qmlRegisterType<NotePageFixture>("VelmoraTest", 1, 0, "NotePageFixture");
        qmlRegisterType<MeetingBannerFixture>("VelmoraTest", 1, 0, "MeetingBannerFixture");
        qmlRegisterType<DictationPillFixture>("VelmoraTest", 1, 0, "DictationPillFixture");
        const QString dir = QStringLiteral(VELMORA_SCREENSHOT_DIR);
        QDir().mkpath(dir);
        engine->rootContext()->setContextProperty(QStringLiteral("screenshotDir"), dir);
    }
};

QUICK_TEST_MAIN_WITH_SETUP(velmora_qml, QmlTestSetup)

#include "QmlTestMain.moc"
