#include "Foundation/UserDefaults.h"
#include "support/TempDir.h"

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
