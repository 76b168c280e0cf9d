// Qt Quick Test runner for the reference build's views: the process installs
// the kit's table before its first engine, as velmora-reference does, so the
// shared views are checked over the kit's tokens.
#include "Design/ThemeTable.h"
#include "States/DesignMockEnvironment.h"
#include "Kit/KitTheme.h"

#include <QDir>
#include <QObject>
#include <QQmlContext>
#include <QQmlEngine>
#include <QTemporaryDir>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest/quicktest.h>
#include <memory>

#include "Shell/QmlModulePlugins.h"
#include "MainWindow/ReferenceQmlPlugins.h"

class ReferenceQmlTestSetup : public QObject
{
    Q_OBJECT
public slots:
    void applicationAvailable() { ThemeTable::install(KitTheme::installedTable()); }
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        engine->addImportPath(QStringLiteral("qrc:/"));
        const QString dir = QStringLiteral(VELMORA_SCREENSHOT_DIR);
        QDir().mkpath(dir);
        engine->rootContext()->setContextProperty(QStringLiteral("screenshotDir"), dir);
        // Made once the application object exists; every test file shares it.
        if (!m_environment)
            m_environment = std::make_unique<DesignMockEnvironment>(m_folder.filePath(QStringLiteral("defaults.ini")), m_folder.path());
        engine->rootContext()->setContextProperty(QStringLiteral("referenceEnvironment"), m_environment.get());
    }

private:
    QTemporaryDir m_folder;
    std::unique_ptr<DesignMockEnvironment> m_environment;
};

QUICK_TEST_MAIN_WITH_SETUP(reference, ReferenceQmlTestSetup)

#include "ReferenceQmlTestMain.moc"
