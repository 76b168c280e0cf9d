#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

namespace {

// The QML names a module exports: its QML files (qmldir) and its C++ types
// (the type information file the build writes beside it).
QSet<QString> exportedNames(const QString &uri)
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
        if (const auto m = fileType.match(line); m.hasMatch())
            names.insert(m.captured(1));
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
