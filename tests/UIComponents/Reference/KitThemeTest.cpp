/*
 * Checks the colours and motions a kit lays over those of the application, and the Theme object
 * that serves them. The first two tests read tables directly by token name, for the light and the
 * dark appearance. The last one builds a Theme on a desktop settings backend that the test
 * controls and switches it to dark while the object lives.
 */
#include "Kit/KitTheme.h"
#include "Design/Theme.h"
#include "Platform/DesktopSettings.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

// The reference build's table: the kit's tokens over the application's.
TEST(KitTheme, KitTokensWinAndTheApplicationsFillTheGaps)
{
    // The table passed to overlaid() wins where both have a token. The cases cover tokens of the
    // kit as well as some that are left to the application.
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
        // A missing token turns into an invalid QColor, whose name is "#000000". No case expects
        // that, so the check fails with the token's name and nothing is dereferenced.
        EXPECT_EQ(table.color(QString::fromLatin1(c.name), false).value_or(QColor()).name(), QLatin1String(c.light)) << c.name;
        EXPECT_EQ(table.color(QString::fromLatin1(c.name), true).value_or(QColor()).name(), QLatin1String(c.dark)) << c.name;
    }

    const struct { const char *name; int duration; int delay; double x1; } motions[] = {
        {"hoverAnimation", 150, 0, 0.23},
        {"pressAnimation", 110, 0, 0.23},
        {"paletteOpenAnimation", 180, 0, 0.23},
        {"paletteCloseAnimation", 120, 0, 0.4},
        {"pillShowAnimation", 300, 120, 0.23},
        {"pillHideAnimation", 180, 0, 0.23},
        {"tooltipShowAnimation", 140, 0, 0.23},
        {"tooltipHideAnimation", 100, 0, 0.23},
        {"noticeAnimation", 200, 0, 0.0},         // the application's
    };
    for (const auto &m : motions) {
        const auto got = table.motion(QString::fromLatin1(m.name));
        // Stops the test here if the motion is missing, since the lines below dereference it.
        ASSERT_TRUE(got) << m.name;
        EXPECT_EQ(got->durationMs, m.duration) << m.name;
        EXPECT_EQ(got->delayMs, m.delay) << m.name;
        EXPECT_DOUBLE_EQ(got->bezierCurve.value(0), m.x1) << m.name;
    }
    // The two springs are the same curves the application samples.
    EXPECT_EQ(table.motion(QStringLiteral("expandAnimation"))->bezierCurve, ThemeTokens::spring(0.45, 0.82).bezierCurve);
    EXPECT_EQ(table.motion(QStringLiteral("tabAnimation"))->durationMs, ThemeTokens::tabAnimation().durationMs);
}

// The pairs the kit keeps equal, and the one it keeps apart, in both appearances.
TEST(KitTheme, EqualTokenPairsHoldInBothAppearances)
{
    const ThemeTable table = KitTheme::installedTable();
    auto hex = [&](const char *name, bool dark) {
        return table.color(QString::fromLatin1(name), dark).value_or(QColor()).name();
    };
    for (bool dark : {false, true}) {
        EXPECT_EQ(hex("sidebarBorder", dark), hex("border", dark)) << dark;
        EXPECT_EQ(hex("pillBorder", dark), hex("cardBorder", dark)) << dark;
        EXPECT_EQ(hex("accentBlue", dark), hex("velmoraBlue", dark)) << dark;
    }
    // The card border differs from the general one in the dark alone. With the values listed in
    // the first test, both are #e5e7eb in light, against #3a3a3c and #38383a in dark.
    EXPECT_EQ(hex("cardBorder", false), hex("border", false));
    EXPECT_NE(hex("cardBorder", true), hex("border", true));
}

// The QML Theme over the kit's table: its properties read the kit's values and
// follow the desktop when it turns dark, without a new engine.
TEST(KitTheme, ThemeReadsTheKitAndRecoloursLive)
{
    const ThemeTable table = KitTheme::installedTable();
    auto backend = std::make_unique<FixedDesktopSettingsBackend>();
    // Kept because ownership moves into the settings on the next line. The pointer stays usable as
    // long as the settings live.
    FixedDesktopSettingsBackend *desktop = backend.get();
    DesktopSettings settings(std::move(backend));
    // The theme is given the addresses of the settings and the table, so it is declared after them
    // and destroyed before them.
    Theme theme(&settings, &table);

    EXPECT_EQ(theme.textPrimary().name(), QLatin1String("#111928"));
    EXPECT_EQ(theme.border().name(), QLatin1String("#e5e7eb"));
    EXPECT_EQ(theme.hoverAnimation().duration, 150);
    EXPECT_EQ(theme.pressAnimation().duration, 110);
    EXPECT_EQ(theme.paletteOpenAnimation().duration, 180);
    EXPECT_EQ(theme.paletteCloseAnimation().duration, 120);
    EXPECT_EQ(theme.token(QStringLiteral("tagEngineering"), false).name(), QLatin1String("#3b82f6"));
    // Motions asked for by name come back as a map, with the delay under its own key.
    EXPECT_EQ(theme.motion(QStringLiteral("pillShowAnimation")).value(QStringLiteral("delay")).toInt(), 120);

    QSignalSpy changed(&theme, &Theme::appearanceChanged);
    // Goes through the kept pointer, as if the desktop had changed. One switch gives one signal,
    // and the same theme object then returns the dark values.
    desktop->set({.dark = true});
    EXPECT_EQ(changed.count(), 1);
    EXPECT_TRUE(theme.dark());
    EXPECT_EQ(theme.textPrimary().name(), QLatin1String("#f2f2f7"));
    EXPECT_EQ(theme.border().name(), QLatin1String("#38383a"));
    EXPECT_EQ(theme.brandAccent().name(), QLatin1String("#60a5fa"));
}
