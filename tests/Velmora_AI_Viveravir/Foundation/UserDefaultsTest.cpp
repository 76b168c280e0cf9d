#include "Foundation/UserDefaults.h"
#include "support/TempDir.h"

#include <QDataStream>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

class UserDefaultsTest : public TempDirTest
{
};

TEST_F(UserDefaultsTest, TypedValuesSurviveReopening)
{
    const QString path = tempFile(QStringLiteral("defaults.ini"));
    {
        UserDefaults d(path);
        d.setBool(QStringLiteral("onboarding.completed.v1"), true);
        d.setInt(QStringLiteral("notifications.meetingStartLead"), 5);
        d.setDouble(QStringLiteral("volume"), 0.25);
        d.setString(QStringLiteral("userDisplayName"), QStringLiteral("Ada, \"the\" = first/ü"));
        d.setString(QStringLiteral("numberLike"), QStringLiteral("42"));
        d.setStringList(QStringLiteral("whatsNew.seenVersions.v1"), {QStringLiteral("1.0")});
        d.setStringList(QStringLiteral("empty.list"), {});
        d.setData(QStringLiteral("blob"), QByteArray("\x00\x01z", 3));
    }
    UserDefaults d(path);
    EXPECT_EQ(d.boolValue(QStringLiteral("onboarding.completed.v1")).value, true);
    EXPECT_EQ(d.intValue(QStringLiteral("notifications.meetingStartLead")).value, 5);
    EXPECT_DOUBLE_EQ(d.doubleValue(QStringLiteral("volume")).value, 0.25);
    EXPECT_EQ(d.stringValue(QStringLiteral("userDisplayName")).value, QStringLiteral("Ada, \"the\" = first/ü"));
    EXPECT_EQ(d.stringListValue(QStringLiteral("whatsNew.seenVersions.v1")).value, QStringList{QStringLiteral("1.0")});
    EXPECT_TRUE(d.stringListValue(QStringLiteral("empty.list")).ok());
    EXPECT_TRUE(d.stringListValue(QStringLiteral("empty.list")).value.isEmpty());
    EXPECT_EQ(d.dataValue(QStringLiteral("blob")).value, QByteArray("\x00\x01z", 3));
    // A number is read as a double too, a text that looks like a number is not a number.
    EXPECT_DOUBLE_EQ(d.doubleValue(QStringLiteral("notifications.meetingStartLead")).value, 5.0);
    EXPECT_TRUE(d.intValue(QStringLiteral("numberLike")).wrongType());
}

TEST_F(UserDefaultsTest, MissingIsNotWrongType)
{
    UserDefaults d(tempFile(QStringLiteral("defaults.ini")));
    d.setString(QStringLiteral("k"), QStringLiteral("yes"));
    EXPECT_TRUE(d.boolValue(QStringLiteral("absent")).missing());
    EXPECT_TRUE(d.boolValue(QStringLiteral("k")).wrongType());
    EXPECT_TRUE(d.intValue(QStringLiteral("k")).wrongType());
    EXPECT_TRUE(d.stringListValue(QStringLiteral("k")).wrongType());
    EXPECT_TRUE(d.dataValue(QStringLiteral("k")).wrongType());
    EXPECT_FALSE(d.boolValue(QStringLiteral("k")).valueOr(false));
    d.remove(QStringLiteral("k"));
    EXPECT_FALSE(d.contains(QStringLiteral("k")));
}

namespace {

// A value QSettings would decode as a QVariantList nested `depth` deep, in
// the INI file's escaped form.
QByteArray nestedVariantValue(int depth)
{
    auto encode = [](const QVariant &v) {
        QByteArray bytes;
        QDataStream stream(&bytes, QIODevice::WriteOnly);
        stream.setVersion(QDataStream::Qt_4_0);
        stream << v;
        return bytes;
    };
    const QByteArray leaf = encode(QVariant());
    const QByteArray wrapper = encode(QVariantList{QVariant()}).chopped(leaf.size());
    QByteArray escaped = "@Variant(";
    auto escape = [&](const QByteArray &bytes) {
        for (const char b : bytes)
            escaped += b == 0 ? QByteArray("\\0") : "\\x" + QByteArray::number(uchar(b), 16);
    };
    for (int i = 0; i < depth; ++i)
        escape(wrapper);
    escape(leaf);
    return escaped + ")";
}

} // namespace

TEST_F(UserDefaultsTest, ValuesTheProgramNeverWritesAreSetAsideUnread)
{
    const QByteArray deep = nestedVariantValue(200'000);
    const struct
    {
        const char *name;
        QByteArray line;
    } cases[] = {
        {"a list nested 200,000 deep", "hostile=" + deep},
        {"a shallow variant", "hostile=" + nestedVariantValue(2)},
        {"a quoted variant", "hostile=\"" + nestedVariantValue(2) + "\""},
        {"an escaped marker", "hostile=\\x40Variant(\\0\\0\\0\\x2\\0\\0\\0\\x5)"},
        {"an escaped letter in the marker", "hostile=@V\\x61riant(\\0\\0\\0\\x2\\0\\0\\0\\x5)"},
        {"a list element", "hostile=s:a, " + nestedVariantValue(2)},
        {"a quoted element", "hostile=\"s:a,\", \"" + nestedVariantValue(2) + "\""},
        {"a variant after a line in quotes", "hostile=\"s:a\nb\", " + nestedVariantValue(2)},
        // Spellings QSettings unescapes to the marker where a screen of its syntax did not.
        {"after an unknown escape", "hostile=\\Z" + deep},
        {"after a backslash before CR LF", "hostile=\\\r\n" + deep},
        {"after an empty quote and a space", "hostile=\"\" " + deep},
        {"a hexadecimal escape that wraps", "hostile=\\x10040" + deep.mid(1)},
        {"an octal escape that wraps", "hostile=\\200100" + deep.mid(1)},
        {"after an escaped comma", "hostile=a,\\," + deep},
    };
    for (const auto &c : cases) {
        const QByteArray original = "[General]\nkept=s:yes\n" + c.line + "\nalso.kept=b:true\n";
        const QString path = writeFile(QStringLiteral("defaults.ini"), original);
        {
            UserDefaults d(path);
            EXPECT_EQ(d.stringValue(QStringLiteral("kept")).value, QStringLiteral("yes")) << c.name;
            EXPECT_TRUE(d.boolValue(QStringLiteral("also.kept")).valueOr(false)) << c.name;
            EXPECT_FALSE(d.contains(QStringLiteral("hostile"))) << c.name;
            EXPECT_EQ(d.keys().size(), 2) << c.name;
            ASSERT_TRUE(d.setAsidePath().has_value()) << c.name;
            EXPECT_EQ(readFile(*d.setAsidePath()), original) << c.name << ": the original is kept beside";
            QFile::remove(*d.setAsidePath());
        }
        EXPECT_FALSE(UserDefaults(path).setAsidePath().has_value()) << c.name << ": the kept values read cleanly";
    }
}

TEST_F(UserDefaultsTest, WhatTheProgramWritesIsNeverSetAside)
{
    const QString path = tempFile(QStringLiteral("defaults.ini"));
    const QStringList texts = {QStringLiteral("@Variant(\\0\\0\\0\\x2)"), QStringLiteral(" @Variant(x)"), QStringLiteral("a, @Variant(x)"),
                               QStringLiteral("\"@Variant(\""), QStringLiteral("@@Variant(")};
    {
        UserDefaults d(path);
        for (int i = 0; i < texts.size(); ++i)
            d.setString(QStringLiteral("text%1").arg(i), texts.at(i));
        d.setStringList(QStringLiteral("list"), texts);
        d.setData(QStringLiteral("data"), nestedVariantValue(3));
    }
    UserDefaults d(path);
    EXPECT_FALSE(d.setAsidePath().has_value());
    for (int i = 0; i < texts.size(); ++i)
        EXPECT_EQ(d.stringValue(QStringLiteral("text%1").arg(i)).value, texts.at(i));
    EXPECT_EQ(d.stringListValue(QStringLiteral("list")).value, texts);
    EXPECT_EQ(d.dataValue(QStringLiteral("data")).value, nestedVariantValue(3));
}

TEST_F(UserDefaultsTest, AFileFarTooLargeIsSetAsideWhole)
{
    const QString path = writeFile(QStringLiteral("defaults.ini"), "[General]\nkept=s:yes\nfiller=s:" + QByteArray(9 * 1024 * 1024, 'x') + "\n");
    UserDefaults d(path);
    ASSERT_TRUE(d.setAsidePath().has_value());
    EXPECT_TRUE(d.keys().isEmpty());
    d.setBool(QStringLiteral("fresh"), true);
    d.sync();
    EXPECT_LT(QFileInfo(path).size(), 1024);
}

// A pipe (or any other file that is not a plain one) where the preferences
// go would block the start for ever at the first read: it is moved aside
// unopened, kept for the user, and the preferences start afresh.
TEST_F(UserDefaultsTest, AFileThatIsNotPlainIsMovedAsideUnopened)
{
    const QString pipe = tempFile(QStringLiteral("defaults.ini"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString target = tempFile(QStringLiteral("elsewhere"));
    ASSERT_TRUE(QDir().mkpath(target));
    const QString link = tempFile(QStringLiteral("linked.ini"));
    ASSERT_TRUE(QFile::link(target, link));
    for (const QString &path : {pipe, link}) {
        {
            UserDefaults d(path);
            ASSERT_TRUE(d.setAsidePath().has_value()) << path.toStdString();
            EXPECT_TRUE(QFileInfo(*d.setAsidePath()).exists() || QFileInfo(*d.setAsidePath()).isSymLink()) << "kept, not deleted";
            EXPECT_FALSE(QFileInfo(*d.setAsidePath()).isFile());
            EXPECT_TRUE(d.keys().isEmpty());
            ASSERT_TRUE(d.openingNotice().has_value());
            EXPECT_TRUE(d.openingNotice()->contains(*d.setAsidePath())) << "the user is told where it is kept";
            d.setBool(QStringLiteral("fresh"), true);
        }
        EXPECT_TRUE(QFileInfo(path).isFile() && !QFileInfo(path).isSymLink()) << path.toStdString();
        UserDefaults again(path);
        EXPECT_FALSE(again.setAsidePath().has_value());
        EXPECT_FALSE(again.openingNotice().has_value());
        EXPECT_TRUE(again.boolValue(QStringLiteral("fresh")).valueOr(false));
    }
    EXPECT_TRUE(QFileInfo(target).isDir());
}
