/*
 * Writes desktop entries into a temporary directory and checks which applications can be offered
 * for exclusion, under which names and in which order. A table of known applications supplies
 * identifiers and names, the desktop entries tell what is installed, and the excluded identifiers
 * are added to the result.
 */
#include "MeetingDetection/InstalledAppInfo.h"
#include "Platform/Desktop/DesktopApplications.h"

#include <QTemporaryDir>

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// The temporary directory is the only place searched, so applications installed on the test
// machine cannot change the results.
struct Desktop
{
    QTemporaryDir dir;
    DesktopApplications apps{{dir.path()}};
    // The id serves as both file name and icon name, which is why the icon expected for Slack
    // below is its desktop id. A failed open ends only this helper, not the calling test.
    void install(const QString &id, const QString &name)
    {
        QDir().mkpath(dir.path() + QStringLiteral("/applications"));
        QFile f(dir.path() + QStringLiteral("/applications/") + id + QStringLiteral(".desktop"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("[Desktop Entry]\nName=%1\nIcon=%2\n").arg(name, id).toUtf8());
    }
    QStringList names(const QSet<QString> &excluded, const QString &own = QStringLiteral("com.velmora.ai_viveravir"))
    {
        QStringList out;
        for (const auto &c : InstalledAppInfo(apps, own).candidates(excluded))
            out << c.name;
        return out;
    }
};

} // namespace

TEST(InstalledAppInfo, ListsInstalledKnownApplicationsAndEveryExclusion)
{
    Desktop d;
    // The table alone offers nothing; an entry appears only once its application is installed or
    // excluded.
    EXPECT_TRUE(d.names({}).isEmpty());
    d.install(QStringLiteral("Zoom"), QStringLiteral("Zoom Workplace"));
    d.install(QStringLiteral("com.slack.Slack"), QStringLiteral("Slack"));
    EXPECT_EQ(d.names({}), (QStringList{QStringLiteral("Slack"), QStringLiteral("Zoom")})) << "the table's names, by name";

    // An exclusion of an application no longer installed keeps its identifier as name;
    // one that is also a table entry is listed once, with the table's name.
    EXPECT_EQ(d.names({QStringLiteral("org.example.gone"), QStringLiteral("us.zoom.xos")}),
              (QStringList{QStringLiteral("org.example.gone"), QStringLiteral("Slack"), QStringLiteral("Zoom")}));
    // This application is never listed, excluded or not.
    EXPECT_EQ(d.names({QStringLiteral("us.zoom.xos")}, QStringLiteral("us.zoom.xos")), QStringList{QStringLiteral("Slack")});

    const InstalledAppInfo info(d.apps, QString());
    // The table's identifier differs from the desktop id, so name and icon are found only by
    // mapping one to the other.
    EXPECT_EQ(info.displayName(QStringLiteral("com.tinyspeck.slackmacgap")), QStringLiteral("Slack"));
    EXPECT_EQ(info.icon(QStringLiteral("com.tinyspeck.slackmacgap")), QStringLiteral("com.slack.Slack"));
    EXPECT_EQ(info.displayName(QStringLiteral("org.example.gone")), QStringLiteral("org.example.gone"));
    EXPECT_FALSE(info.icon(QStringLiteral("org.example.gone")));
}

TEST(InstalledAppInfo, NamesDifferingOnlyInCaseSortTogether)
{
    Desktop d;
    d.install(QStringLiteral("b"), QStringLiteral("beta"));
    d.install(QStringLiteral("a"), QStringLiteral("Alpha"));
    d.install(QStringLiteral("c"), QStringLiteral("BETA"));
    // These ids are listed because they are excluded, and they take their names from the desktop
    // entries.
    const QStringList names = d.names({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    ASSERT_EQ(names.size(), 3);
    EXPECT_EQ(names[0], QStringLiteral("Alpha"));
    // Lower-cased because the order of "beta" and "BETA" between themselves is left open; only
    // their place after "Alpha" is fixed.
    EXPECT_EQ(names.mid(1).join(QLatin1Char(',')).toLower(), QStringLiteral("beta,beta"));
}
