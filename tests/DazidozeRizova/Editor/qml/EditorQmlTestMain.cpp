// Qt Quick Test runner for the editor component's own QML tests: only the
// editor's module is imported, so the component is tested without the
// application. Screenshots go to TestPaths.screenshotDir.
#include <QObject>
#include <QQmlEngine>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest/quicktest.h>

Q_IMPORT_QML_PLUGIN(DazidozeRizovaEditorPlugin)
Q_IMPORT_QML_PLUGIN(VelmoraTestPathsPlugin)

class EditorQmlTestSetup : public QObject {
    Q_OBJECT
public slots:
    void qmlEngineAvailable(QQmlEngine *engine) { engine->addImportPath(QStringLiteral("qrc:/")); }
};

QUICK_TEST_MAIN_WITH_SETUP(dazidozerizova_editor_qml, EditorQmlTestSetup)

#include "EditorQmlTestMain.moc"
