// Qt Quick Test runner for the reference build's views: the process installs
// the kit's table before its first engine, as velmora-reference does, so the
// shared views are checked over the kit's tokens.
#include "Design/ThemeTable.h"
#include "States/DesignMockEnvironment.h"
#include "Kit/KitTheme.h"

#include <QObject>
#include <QQmlEngine>
#include <QTemporaryDir>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest/quicktest.h>
#include <memory>

#include "Shell/QmlModulePlugins.h"
#include "MainWindow/ReferenceQmlPlugins.h"
Q_IMPORT_QML_PLUGIN(VelmoraReferenceTestPlugin)
Q_IMPORT_QML_PLUGIN(VelmoraTestPathsPlugin)

class ReferenceQmlTestSetup : public QObject
{
    Q_OBJECT
public slots:
    void applicationAvailable() { ThemeTable::install(KitTheme::installedTable()); }
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        engine->addImportPath(QStringLiteral("qrc:/"));
        // Made once the application object exists; every test file shares it.
        if (!m_environment)
            m_environment = std::make_unique<DesignMockEnvironment>(m_folder.filePath(QStringLiteral("defaults.ini")), m_folder.path());
        // What the ReferenceTest singleton of this engine hands out.
        engine->setProperty("referenceEnvironment", QVariant::fromValue(m_environment.get()));
    }

private:
    QTemporaryDir m_folder;
    std::unique_ptr<DesignMockEnvironment> m_environment;
};

QUICK_TEST_MAIN_WITH_SETUP(reference, ReferenceQmlTestSetup)

#include "ReferenceQmlTestMain.moc"
