#include "Reference/KitTheme.h"

#include <gtest/gtest.h>

// The reference build's table: the kit's tokens over the application's.
TEST(KitTheme, KitTokensWinAndTheApplicationsFillTheGaps)
{
    const ThemeTable table = ThemeTable::application().overlaid(KitTheme::table());
    const struct { const char *name; const char *light; const char *dark; } cases[] = {
        {"brandAccent", "#1a56db", "#60a5fa"},    // the kit lightens differently in the dark
        {"textPrimary", "#111928", "#f2f2f7"},
        {"border", "#e5e7eb", "#38383a"},
        {"pillBorder", "#e5e7eb", "#3a3a3c"},
        {"textMuted", "#6b7280", "#8e8e93"},
        {"accentBlue", "#1a56db", "#1a56db"},     // the kit's own tokens
        {"tagEngineering", "#3b82f6", "#3b82f6"},
        {"sidebarBorder", "#e5e7eb", "#38383a"},
        {"warningAccent", "#b45309", "#f5b948"},  // not in the kit: the application's
        {"keyCapFill", "#e9ebf0", "#3a3a3e"},
        {"infoBackground", "#eff6ff", "#1c2a46"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(table.color(QString::fromLatin1(c.name), false).value_or(QColor()).name(), QLatin1String(c.light)) << c.name;
        EXPECT_EQ(table.color(QString::fromLatin1(c.name), true).value_or(QColor()).name(), QLatin1String(c.dark)) << c.name;
    }

    const struct { const char *name; int duration; int delay; double x1; } motions[] = {
        {"hoverAnimation", 150, 0, 0.23},
        {"pressAnimation", 110, 0, 0.23},
        {"paletteShowAnimation", 180, 0, 0.23},
        {"paletteHideAnimation", 120, 0, 0.4},
        {"pillShowAnimation", 300, 120, 0.23},
        {"pillHideAnimation", 180, 0, 0.23},
        {"tooltipShowAnimation", 140, 0, 0.23},
        {"tooltipHideAnimation", 100, 0, 0.23},
        {"noticeAnimation", 200, 0, 0.0},         // the application's
    };
    for (const auto &m : motions) {
        const auto got = table.motion(QString::fromLatin1(m.name));
        ASSERT_TRUE(got) << m.name;
        EXPECT_EQ(got->durationMs, m.duration) << m.name;
        EXPECT_EQ(got->delayMs, m.delay) << m.name;
        EXPECT_DOUBLE_EQ(got->bezierCurve.value(0), m.x1) << m.name;
    }
    // The two springs are the same curves the application samples.
    EXPECT_EQ(table.motion(QStringLiteral("expandAnimation"))->bezierCurve, ThemeTokens::spring(0.45, 0.82).bezierCurve);
    EXPECT_EQ(table.motion(QStringLiteral("tabAnimation"))->durationMs, ThemeTokens::tabAnimation().durationMs);
}
