#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

namespace {

// The source folders whose QML files the modules glob.
const char *const productionRoots[] = {"Velmora_AI_Viveravir", "UIComponents", "DazidozeRizova"};

// Files no other file shows yet, each with the reason it stays.
const QHash<QString, QString> &notShownYet()
{
    static const QHash<QString, QString> files{};
    return files;
}

QString withoutComments(QString text)
{
    static const QRegularExpression block(QStringLiteral(R"(/\*.*?\*/)"),
                                          QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression line(QStringLiteral(R"(//[^\n]*)"));
    return text.remove(block).remove(line);
}

struct Sources
{
    // Relative path -> the words of the file (a QML file's without its comments).
    QHash<QString, QSet<QString>> words;
    QStringList qmlFiles;
};

Sources readSources()
{
    const QDir root(QStringLiteral(VELMORA_TEST_SOURCE_DIR "/.."));
    static const QRegularExpression word(QStringLiteral(R"([A-Za-z_]\w*(?:\.qml)?)"));
    Sources sources;
    for (const char *folder : productionRoots) {
        QDirIterator it(root.filePath(QString::fromLatin1(folder)),
                        {QStringLiteral("*.qml"), QStringLiteral("*.js"), QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                        QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly))
                continue;
            QString text = QString::fromUtf8(file.readAll());
            const QString relative = root.relativeFilePath(path);
            if (path.endsWith(QLatin1String(".qml"))) {
                text = withoutComments(text);
                sources.qmlFiles << relative;
            }
            QSet<QString> &words = sources.words[relative];
            for (auto m = word.globalMatch(text); m.hasNext();)
                words.insert(m.next().captured(0));
        }
    }
    return sources;
}

} // namespace

// Every QML file of a module is shown by another file (by its type name),
// or loaded by its URL from C++; a file nothing shows is dead weight the
// modules would still build and lint.
TEST(QmlFiles, EachIsUsedByAnotherFileOrLoadedByUrl)
{
    const Sources sources = readSources();
    ASSERT_GT(sources.qmlFiles.size(), 100) << "the QML files were not found";
    QStringList unused;
    for (const QString &file : sources.qmlFiles) {
        const QString type = QFileInfo(file).completeBaseName();
        const QString fileName = type + QStringLiteral(".qml");
        bool used = false;
        for (auto it = sources.words.cbegin(); it != sources.words.cend() && !used; ++it)
            used = it.key() != file && (it.value().contains(type) || it.value().contains(fileName));
        if (!used && !notShownYet().contains(file))
            unused << file;
    }
    EXPECT_TRUE(unused.isEmpty()) << "shown by nothing: " << unused.join(QStringLiteral(", ")).toStdString();
}

// The files kept without a user still exist and are still unused; once one
// is shown it leaves the list.
TEST(QmlFiles, TheFilesKeptWithoutAUserAreStillUnshown)
{
    const Sources sources = readSources();
    for (auto kept = notShownYet().cbegin(); kept != notShownYet().cend(); ++kept) {
        EXPECT_TRUE(sources.qmlFiles.contains(kept.key())) << kept.key().toStdString() << " is gone";
        const QString type = QFileInfo(kept.key()).completeBaseName();
        for (auto it = sources.words.cbegin(); it != sources.words.cend(); ++it)
            EXPECT_FALSE(it.key() != kept.key() && it.value().contains(type))
                << kept.key().toStdString() << " is shown by " << it.key().toStdString();
    }
}
