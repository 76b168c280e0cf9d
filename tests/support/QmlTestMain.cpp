// Qt Quick Test runner for the tests under tests/qml. The tests can import
// the application's QML modules, the mocks and their fixtures (VelmoraTest),
// and save screenshots with
//   grabImage(item).save(TestPaths.screenshotDir + "/name.png")
#include <QObject>
#include <QRegularExpression>
#include <QQmlEngine>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest/quicktest.h>
#include <QtTest/qtestcase.h>

#include "Shell/QmlModulePlugins.h"
Q_IMPORT_QML_PLUGIN(VelmoraMocksPlugin)
Q_IMPORT_QML_PLUGIN(VelmoraTestPlugin)
Q_IMPORT_QML_PLUGIN(VelmoraTestPathsPlugin)

namespace {

// A script error in a view (a name that is not defined, a call on
// undefined, a value it cannot assign) fails the test that caused it: such a
// screen is broken even when its checks pass. ignoreWarning() still wins.
QtMessageHandler testLogHandler = nullptr;

// The main view over the shell test's fixture still reads application
// objects that the fixture does not provide; its errors are printed until
// the fixture gives them.
const QString notYetChecked = QStringLiteral("qrc:/Velmora/Shell/MainView.qml:");

bool isScriptError(const QString &message)
{
    if (message.startsWith(notYetChecked))
        return false;
    static const QRegularExpression located(QStringLiteral(R"(^(qrc|file):/\S+\.(qml|js):\d+)"));
    static const QRegularExpression error(
        QStringLiteral(R"(ReferenceError|TypeError|is not defined|is not a function|Cannot read property|Cannot call method|Unable to assign|Cannot assign)"));
    return located.match(message).hasMatch() && error.match(message).hasMatch();
}

void failOnScriptErrors(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtWarningMsg && isScriptError(message))
        QTest::failOnWarning(QRegularExpression(QStringLiteral("^") + QRegularExpression::escape(message) + QStringLiteral("$")));
    if (testLogHandler)
        testLogHandler(type, context, message);
}

} // namespace

class QmlTestSetup : public QObject
{
    Q_OBJECT
public slots:
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        // In front of the test log's own handler, which decides (ignored,
        // failed or printed). The log starts with the first test case, so
        // each new engine puts this handler in front again.
        const QtMessageHandler previous = qInstallMessageHandler(failOnScriptErrors);
        if (previous != failOnScriptErrors)
            testLogHandler = previous;
        engine->addImportPath(QStringLiteral("qrc:/"));
    }
};

QUICK_TEST_MAIN_WITH_SETUP(velmora_qml, QmlTestSetup)

#include "QmlTestMain.moc"
