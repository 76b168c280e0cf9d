#include "Platform/DisplayPlatform.h"

#include <QByteArray>
#include <QtGlobal>
#include <gtest/gtest.h>

#include <optional>

namespace {

// The variable as the test found it, put back after each case.
class SoftwareRasterizerThreadsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (qEnvironmentVariableIsSet("LP_NUM_THREADS"))
            m_saved = qgetenv("LP_NUM_THREADS");
    }
    void TearDown() override
    {
        if (m_saved)
            qputenv("LP_NUM_THREADS", *m_saved);
        else
            qunsetenv("LP_NUM_THREADS");
    }

private:
    std::optional<QByteArray> m_saved;
};

TEST_F(SoftwareRasterizerThreadsTest, SetsTheLimitOnlyWhenTheUserHasNotChosen)
{
    struct Case
    {
        std::optional<QByteArray> before;
        QByteArray after;
    };
    const Case cases[] = {
        {std::nullopt, QByteArray::number(DisplayPlatform::softwareRasterizerThreads)},
        {QByteArrayLiteral("8"), QByteArrayLiteral("8")},
        {QByteArrayLiteral("0"), QByteArrayLiteral("0")},
        {QByteArray(), QByteArray()},
    };
    for (const Case &c : cases) {
        if (c.before)
            qputenv("LP_NUM_THREADS", *c.before);
        else
            qunsetenv("LP_NUM_THREADS");
        DisplayPlatform::limitSoftwareRasterizerThreads();
        EXPECT_TRUE(qEnvironmentVariableIsSet("LP_NUM_THREADS")) << c.before.value_or("(unset)").constData();
        EXPECT_EQ(qgetenv("LP_NUM_THREADS"), c.after) << c.before.value_or("(unset)").constData();
        // A second call changes nothing.
        DisplayPlatform::limitSoftwareRasterizerThreads();
        EXPECT_EQ(qgetenv("LP_NUM_THREADS"), c.after) << c.before.value_or("(unset)").constData();
    }
}

} // namespace
