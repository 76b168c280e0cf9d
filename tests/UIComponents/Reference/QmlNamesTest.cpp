#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

namespace {

// The QML names a module exports: its QML files (qmldir) and its C++ types
// (the type information file the build writes beside it); only the C++
// types with `cppOnly`.
QSet<QString> exportedNames(const QString &uri, bool cppOnly = false)
{
    const QDir dir(QStringLiteral(VELMORA_BINARY_DIR "/qml/") + QString(uri).replace(QLatin1Char('.'), QLatin1Char('/')));
    QSet<QString> names;
    QFile qmldir(dir.filePath(QStringLiteral("qmldir")));
    if (!qmldir.open(QIODevice::ReadOnly))
        return names;
    static const QRegularExpression fileType(QStringLiteral(R"(^([A-Z]\w*) \d+\.\d+ \S+\.qml$)"));
    QStringList typeInfos;
    for (const QByteArray &raw : qmldir.readAll().split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (const auto m = fileType.match(line); m.hasMatch()) {
            if (!cppOnly)
                names.insert(m.captured(1));
        }
        else if (line.startsWith(QLatin1String("typeinfo ")))
            typeInfos << line.mid(9);
    }
    const QRegularExpression exported(QStringLiteral("\"") + QRegularExpression::escape(uri) + QStringLiteral(R"(/(\w+) \d)"));
    for (const QString &info : typeInfos) {
        QFile f(dir.filePath(info));
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(f.readAll());
        for (auto it = exported.globalMatch(text); it.hasNext();)
            names.insert(it.next().captured(1));
    }
    return names;
}

// The reference build's modules: every folder under Velmora/Reference.
QStringList referenceModules()
{
    const QDir dir(QStringLiteral(VELMORA_BINARY_DIR "/qml/Velmora/Reference"));
    QStringList uris;
    for (const QString &area : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        uris << QStringLiteral("Velmora.Reference.") + area;
    return uris;
}

// A QML file's text without its comments and string literals.
QString codeOf(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    static const QRegularExpression noise(QStringLiteral(R"(/\*.*?\*/|//[^\n]*|"(?:[^"\\\n]|\\.)*")"),
                                          QRegularExpression::DotMatchesEverythingOption);
    return QString::fromUtf8(file.readAll()).replace(noise, QStringLiteral(" "));
}

} // namespace

// The reference modules' QML names never repeat a name of the modules their
// views import with them, nor one another's, so those imports need no
// qualifier.
TEST(ReferenceQmlNames, RepeatNoNameOfTheModulesBesideThem)
{
    QSet<QString> reference;
    const QStringList areas = referenceModules();
    ASSERT_GE(areas.size(), 2) << "the reference modules were not found";
    for (const QString &uri : areas) {
        const QSet<QString> names = exportedNames(uri);
        EXPECT_FALSE(names.isEmpty()) << uri.toStdString();
        for (const QString &name : names)
            EXPECT_FALSE(reference.contains(name)) << name.toStdString() << " is a type of two reference modules";
        reference.unite(names);
    }
    ASSERT_TRUE(reference.contains(QStringLiteral("ComponentsRootModel"))) << "the reference module's files were not found";
    ASSERT_TRUE(reference.contains(QStringLiteral("KitPillButton")));
    for (const char *uri : {"Velmora.Shell", "Velmora.NoteScreen", "Velmora.Dashboard", "Velmora.MeetingDetection",
                            "Velmora.Calendar", "Velmora.Shortcuts", "Velmora.Dictation", "Velmora.Feedback",
                            "Velmora.Updates", "Velmora.ModelDownloadViews", "Velmora.QuickAccess", "Velmora.Overlay",
                            "Velmora.Design", "Velmora.Participants", "Velmora.Mocks", "Velmora.Onboarding"}) {
        const QSet<QString> other = exportedNames(QString::fromLatin1(uri));
        EXPECT_FALSE(other.isEmpty()) << uri;
        for (const QString &name : reference)
            EXPECT_FALSE(other.contains(name)) << name.toStdString() << " is also a type of " << uri;
    }
}

// A reference view that names a C++ type of its own module imports the
// module: this Qt's implicit import of a file's folder brings the module's
// QML files but not its C++ types, and the lint, which sees them, cannot
// tell.
TEST(ReferenceQmlNames, ViewsImportTheModuleOfTheirOwnCppTypes)
{
    const QStringList areas = referenceModules();
    ASSERT_GE(areas.size(), 2) << "the reference modules were not found";
    int checked = 0;
    for (const QString &uri : areas) {
        const QString area = uri.section(QLatin1Char('.'), -1);
        const QSet<QString> cppTypes = exportedNames(uri, true);
        QStringList words;
        for (const QString &name : cppTypes)
            words << QRegularExpression::escape(name);
        if (words.isEmpty())
            continue;
        const QRegularExpression uses(QStringLiteral(R"((?<![\w.])()") + words.join(QLatin1Char('|'))
                                      + QStringLiteral(R"()\b)"));
        const QRegularExpression imports(QStringLiteral("^import ") + QRegularExpression::escape(uri) + QStringLiteral("\\s*$"),
                                         QRegularExpression::MultilineOption);
        QDirIterator it(QStringLiteral(VELMORA_TEST_SOURCE_DIR "/../UIComponents/Reference/") + area,
                        {QStringLiteral("*.qml")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            const QString code = codeOf(path);
            ++checked;
            const auto use = uses.match(code);
            if (use.hasMatch()) {
                EXPECT_TRUE(imports.match(code).hasMatch())
                    << path.toStdString() << " uses " << use.captured(1).toStdString() << " without importing "
                    << uri.toStdString();
            }
        }
    }
    EXPECT_GT(checked, 100) << "the reference views were not found";
}
