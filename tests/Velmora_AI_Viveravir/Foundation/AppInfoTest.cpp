/*
 * Checks that a settings list read from JSON takes extra values from VELMORA_ environment
 * variables, that lookups tell absent, empty and non-text values apart, and that an unreadable
 * file gives an empty list. The last test covers where the list is looked for. The files used are
 * made through the temporary-folder fixture.
 */
#include "Foundation/AppInfo.h"
#include "support/TempDir.h"

class AppInfoTest : public TempDirTest
{
};

TEST_F(AppInfoTest, ReadsFileAndEnvironmentOverrides)
{
    const QString path = writeFile(QStringLiteral("Info.json"),
                                   R"({"CFBundleVersion":"7","AnalyticsKey":"","Flag":true})");
    QProcessEnvironment env;
    // The key is whatever follows VELMORA_, so this supplies CrashReporterAddress, which the file
    // itself does not hold.
    env.insert(QStringLiteral("VELMORA_CrashReporterAddress"), QStringLiteral("http://127.0.0.1:9/r"));
    const AppInfo info = AppInfo::fromFile(path, env);
    EXPECT_EQ(info.string(QStringLiteral("CFBundleVersion")), QStringLiteral("7"));
    // An empty text still counts as present: an optional without a value would not equal
    // QString(). Only nonEmptyString turns it into no value.
    EXPECT_EQ(info.string(QStringLiteral("AnalyticsKey")), QString());
    EXPECT_FALSE(info.nonEmptyString(QStringLiteral("AnalyticsKey")).has_value());
    EXPECT_FALSE(info.string(QStringLiteral("Flag")).has_value()) << "a JSON boolean is not a text";
    EXPECT_TRUE(info.value(QStringLiteral("Flag")).has_value());
    EXPECT_EQ(info.nonEmptyString(QStringLiteral("CrashReporterAddress")), QStringLiteral("http://127.0.0.1:9/r"));
    EXPECT_FALSE(info.value(QStringLiteral("Missing")).has_value());
}

TEST_F(AppInfoTest, MalformedOrMissingFileGivesEmptyList)
{
    const QString bad = writeFile(QStringLiteral("Info.json"), "{not json");
    EXPECT_FALSE(AppInfo::fromFile(bad, QProcessEnvironment()).value(QStringLiteral("CFBundleVersion")).has_value());
    EXPECT_FALSE(AppInfo::fromFile(tempFile(QStringLiteral("none.json")), QProcessEnvironment())
                     .value(QStringLiteral("CFBundleVersion")).has_value());
}

TEST_F(AppInfoTest, ProgramFindsItsListBesideItElseInTheInstalledDataFolder)
{
    const QString bin = QDir(tempPath()).filePath(QStringLiteral("prefix/bin"));
    ASSERT_TRUE(QDir().mkpath(bin));
    const QString installed = writeFile(QStringLiteral("prefix/share/velmora/Info.json"), R"({"CFBundleVersion":"3"})");
    // Nothing lies beside the program yet, so prefix/bin leads to prefix/share/velmora. Writing
    // the second copy any earlier would hide this fallback.
    EXPECT_EQ(AppInfo::locate(bin), installed);
    EXPECT_EQ(AppInfo::fromFile(AppInfo::locate(bin), QProcessEnvironment()).string(QStringLiteral("CFBundleVersion")),
              QStringLiteral("3"));

    // A build folder keeps the list beside the program, and that copy wins.
    const QString beside = writeFile(QStringLiteral("prefix/bin/Info.json"), R"({"CFBundleVersion":"4"})");
    EXPECT_EQ(AppInfo::locate(bin), beside);
}
