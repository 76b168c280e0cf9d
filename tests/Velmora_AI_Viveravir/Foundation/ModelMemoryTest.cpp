#include "Foundation/AppInfo.h"
#include "Foundation/ModelMemory.h"

#include <QJsonObject>
#include <gtest/gtest.h>

TEST(ModelMemory, InfoListEntries)
{
    struct Case { const char *name; QJsonValue entry; bool expected; };
    const Case cases[] = {
        {"absent", QJsonValue(QJsonValue::Undefined), true},
        {"empty", QJsonValue(QString()), true},
        {"YES", QJsonValue(QStringLiteral("YES")), true},
        {"no", QJsonValue(QStringLiteral("no")), false},
        {"0", QJsonValue(QStringLiteral("0")), false},
        {"false", QJsonValue(QStringLiteral("false")), false},
        {"bool false", QJsonValue(false), true},
        {"number 0", QJsonValue(0), true},
        {"  +007", QJsonValue(QStringLiteral("  +007")), true},
        {"-0", QJsonValue(QStringLiteral("-0")), false},
        {"true", QJsonValue(QStringLiteral("true")), true},
    };
    for (const Case &c : cases) {
        QJsonObject values;
        if (!c.entry.isUndefined())
            values.insert(QStringLiteral("AggressiveModelMemory"), c.entry);
        const AppInfo info(values, QProcessEnvironment());
        EXPECT_EQ(infoPlistBool(info, QStringLiteral("AggressiveModelMemory"), true), c.expected) << c.name;
    }
}

TEST(ModelMemory, EnvironmentOverridesTheFile)
{
    QProcessEnvironment env;
    env.insert(QStringLiteral("VELMORA_AggressiveModelMemory"), QStringLiteral("NO"));
    const AppInfo info(QJsonObject{{QStringLiteral("AggressiveModelMemory"), QStringLiteral("YES")}}, env);
    EXPECT_FALSE(infoPlistBool(info, QStringLiteral("AggressiveModelMemory"), true));
}
