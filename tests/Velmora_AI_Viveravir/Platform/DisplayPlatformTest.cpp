/*
 * Checks two DisplayPlatform helpers for software rendering: one gives LP_NUM_THREADS a default
 * when it is unset, the other tells a software rasteriser by its renderer name. Both tests walk a
 * table of cases. The environment belongs to the whole process, so the first runs in a fixture
 * that restores the variable afterwards.
 */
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
    // Without a value the variable was unset at the start, and TearDown removes it instead of
    // leaving it empty.
    std::optional<QByteArray> m_saved;
};

TEST_F(SoftwareRasterizerThreadsTest, SetsTheLimitOnlyWhenTheUserHasNotChosen)
{
    struct Case
    {
        // No value means unset, which differs from set but empty: only the unset row expects the
        // default, while "8", "0" and an empty value must stay as they are.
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
        // qgetenv() gives an empty array for an unset variable too, so the comparison below could
        // not tell unset from empty by itself.
        EXPECT_TRUE(qEnvironmentVariableIsSet("LP_NUM_THREADS")) << c.before.value_or("(unset)").constData();
        EXPECT_EQ(qgetenv("LP_NUM_THREADS"), c.after) << c.before.value_or("(unset)").constData();
        // A second call changes nothing.
        DisplayPlatform::limitSoftwareRasterizerThreads();
        // In the first row the value now comes from the earlier call, and must be kept just as a
        // user's would be.
        EXPECT_EQ(qgetenv("LP_NUM_THREADS"), c.after) << c.before.value_or("(unset)").constData();
    }
}

// Mesa's software rasterisers by the names their contexts report; hardware
// drivers (and no context at all) are not.
TEST(SoftwareRenderer, KnownByTheRendererName)
{
    struct Case
    {
        const char *renderer;
        bool software;
    };
    // "LLVMPIPE" shows that case does not matter. The radeonsi row names LLVM as well, yet is
    // hardware, so finding "LLVM" in the name is not enough.
    const Case cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Software Rasterizer (swrast)", true},
        {"LLVMPIPE", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49)", false},
        {"NVIDIA GeForce GTX 1080/PCIe/SSE2", false},
        {"", false},
        {nullptr, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(DisplayPlatform::isSoftwareRenderer(c.renderer), c.software) << (c.renderer ? c.renderer : "(none)");
}

} // namespace
