#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

// A view of the design module sees its own QML files without an import, but
// not the module's C++ singletons: one that names the theme without importing
// the module gets "Theme is not defined" from each binding that reads it, and
// the lint, which sees the module whole, does not say so.
TEST(DesignQml, EveryViewThatNamesAModuleSingletonImportsTheModule)
{
    const QDir folder(QStringLiteral(VELMORA_TEST_SOURCE_DIR "/../Velmora_AI_Viveravir/Design"));
    const QStringList views = folder.entryList({QStringLiteral("*.qml")}, QDir::Files);
    ASSERT_GT(views.size(), 10);
    const QRegularExpression singleton(QStringLiteral("\\b(Theme|AppFonts)\\."));
    const QRegularExpression import(QStringLiteral("^import Velmora\\.Design\\s*$"),
                                    QRegularExpression::MultilineOption);
    for (const QString &name : views) {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        const QString text = QString::fromUtf8(file.readAll());
        if (singleton.match(text).hasMatch()) {
            EXPECT_TRUE(import.match(text).hasMatch()) << name.toStdString();
        }
    }
}
