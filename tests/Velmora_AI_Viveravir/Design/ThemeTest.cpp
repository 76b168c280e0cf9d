#include "Design/Theme.h"
#include "Design/ThemeTable.h"
#include "Design/ThemeTokens.h"
#include "Platform/DesktopSettings.h"

#include <QMetaProperty>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

struct Row
{
    const char *name;
    const char *light;
    const char *dark; // "fixed" for one value in both appearances
};

// The design's colour table as the designers wrote it.
const Row kDesignTable[] = {
    {"velmoraBlue", "#1A56DB", "fixed"},
    {"velmoraBlueHover", "#1648B8", "fixed"},
    {"brandTint", "#E6F1FB", "#1B2B45"},
    {"brandAccent", "#1A56DB", "#93B4FF"},
    {"actionBlue", "#095AE9", "fixed"},
    {"actionBlueHover", "#0A4FCC", "fixed"},
    {"dangerText", "#B42318", "#F97066"},
    {"danger", "#D92D20", "#F04438"},
    {"dangerBackground", "#FEF3F2", "#3A1D1B"},
    {"warningAccent", "#B45309", "#F5B948"},
    {"warningBorder", "#FDE68A", "#7A611C"},
    {"warningBackground", "#FEF6DB", "#33280F"},
    {"infoAccent", "#1A56DB", "#93B4FF"},
    {"infoBorder", "#BFDBFE", "#2E4470"},
    {"infoBackground", "#EFF6FF", "#1C2A46"},
    {"success", "#1FA98A", "#4FD1B0"},
    {"keyCapFill", "#E9EBF0", "#3A3A3E"},
    {"keyCapBorder", "#D5D8DE", "#4A4A4E"},
    {"statsCardBackground", "#1E40AF", "#1E3A6B"},
    {"statsPanelBackground", "#FFFFFF", "#22252B"},
    {"statsValueText", "#111827", "#F2F2F7"},
    {"statsLabelText", "#6B7280", "#9BA1AC"},
    {"statsDivider", "#E5E7EB", "#34383F"},
    {"appBackground", "#FFFFFF", "#1C1C1E"},
    {"sidebarBackground", "#F9FAFB", "#1E1E20"},
    {"surfaceMuted", "#F9FAFB", "#2A2A2C"},
    {"calendarCardBackground", "#F9FAFB", "#232326"},
    {"chipBackground", "#F3F4F6", "#2C2C2E"},
    {"tabTrack", "#E5E7EB", "#1F1F21"},
    {"controlSurface", "#FFFFFF", "#2A2A2C"},
    {"transcriptBubbleMe", "#DBEAFE", "#1F3A66"},
    {"border", "#E9EAEB", "#38383A"},
    {"cardBorder", "#E5E7EB", "#3A3A3C"},
    {"pillBorder", "#EDEDED", "#3A3A3C"},
    {"dashedBorder", "#D1D5DB", "#48484A"},
    {"textPrimary", "#111827", "#F2F2F7"},
    {"textBody", "#1F2937", "#E5E5E7"},
    {"textSecondary", "#4B5563", "#B0B0B5"},
    {"textMuted", "#717680", "#8E8E93"},
    {"textPlaceholder", "#9CA3AF", "#6E6E73"},
    {"textBadge", "#535862", "#AEAEB2"},
    {"icon", "#9CA3AF", "#8E8E93"},
    {"tagDesign", "#A855F7", "fixed"},
    {"tagPayments", "#F97316", "fixed"},
    {"tagAccounting", "#22C55E", "fixed"},
    {"tagResearch", "#EC4899", "fixed"},
    {"avatarBlue", "#2563EB", "fixed"},
    {"avatarPurple", "#9333EA", "fixed"},
};

QColor readProperty(const Theme &theme, const char *name)
{
    const QMetaObject *mo = theme.metaObject();
    const int index = mo->indexOfProperty(name);
    if (index < 0)
        return QColor();
    return mo->property(index).read(&theme).value<QColor>();
}

} // namespace

TEST(ThemeTokens, EveryColourMatchesTheDesignTableInBothAppearances)
{
    ASSERT_EQ(std::size(kDesignTable), ThemeTokens::colors().size());
    int fixed = 0;
    FixedDesktopSettingsBackend *backend = new FixedDesktopSettingsBackend();
    DesktopSettings settings{std::unique_ptr<DesktopSettingsBackend>(backend)};
    Theme theme(&settings);
    for (const Row &row : kDesignTable) {
        const QColor light(QString::fromLatin1(row.light));
        const bool isFixed = QByteArray(row.dark) == "fixed";
        fixed += isFixed ? 1 : 0;
        const QColor dark = isFixed ? light : QColor(QString::fromLatin1(row.dark));
        for (const bool darkAppearance : {false, true}) {
            backend->set({darkAppearance, false});
            const QColor want = darkAppearance ? dark : light;
            EXPECT_EQ(readProperty(theme, row.name).name(), want.name()) << row.name << (darkAppearance ? " dark" : " light");
            EXPECT_EQ(readProperty(theme, row.name).alphaF(), 1.0f) << row.name;
            EXPECT_EQ(theme.token(QString::fromLatin1(row.name), darkAppearance).name(), want.name()) << row.name;
        }
        const auto token = ThemeTokens::byName(QString::fromLatin1(row.name));
        ASSERT_TRUE(token) << row.name;
        EXPECT_EQ(ThemeTokens::token(*token).dark.has_value(), !isFixed) << row.name;
    }
    EXPECT_EQ(fixed, 10);
}

TEST(ThemeTokens, AdaptiveColourUsesTheLow24BitsAndOpacity)
{
    const QColor c = ThemeTokens::adaptive(0xFF1A56DB, 0x0093B4FF, 0.5, false);
    EXPECT_EQ(c.name(), QStringLiteral("#1a56db"));
    EXPECT_NEAR(c.alphaF(), 0.5, 0.001);
    EXPECT_EQ(ThemeTokens::adaptive(0x1A56DB, 0x93B4FF, 1, true).name(), QStringLiteral("#93b4ff"));
    EXPECT_TRUE(ThemeTokens::fromHex(0x1A56DB).spec() == QColor::Rgb);
}

TEST(ThemeTokens, MotionTokensHaveTheirCurvesAndDurations)
{
    const struct { ThemeTokens::Motion motion; int duration; QList<qreal> firstSegment; } cases[] = {
        {ThemeTokens::hoverAnimation(), 140, {0, 0, 0.58, 1, 1, 1}},
        {ThemeTokens::pressAnimation(), 100, {0, 0, 0.58, 1, 1, 1}},
        {ThemeTokens::paletteOpenAnimation(), 180, {0.23, 1, 0.32, 1, 1, 1}},
        {ThemeTokens::paletteCloseAnimation(), 120, {0.4, 0, 1, 1, 1, 1}},
        {ThemeTokens::dismissAnimation(), 180, {0.23, 1, 0.32, 1, 1, 1}},
        {ThemeTokens::tooltipShowAnimation(), 140, {0.23, 1, 0.32, 1, 1, 1}},
        {ThemeTokens::tooltipHideAnimation(), 100, {0.23, 1, 0.32, 1, 1, 1}},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(c.motion.durationMs, c.duration);
        EXPECT_EQ(c.motion.bezierCurve, c.firstSegment);
    }
    // The spring ends exactly on its target and rises without a visible
    // overshoot at this damping.
    const ThemeTokens::Motion tab = ThemeTokens::tabAnimation();
    ASSERT_EQ(tab.bezierCurve.size() % 6, 0);
    EXPECT_DOUBLE_EQ(tab.bezierCurve.at(tab.bezierCurve.size() - 2), 1.0);
    EXPECT_DOUBLE_EQ(tab.bezierCurve.last(), 1.0);
    EXPECT_GT(tab.durationMs, 300);
    EXPECT_LT(tab.durationMs, 600);
    for (qsizetype i = 5; i < tab.bezierCurve.size(); i += 6)
        EXPECT_LT(tab.bezierCurve.at(i), 1.01);
}

TEST(ThemeTokens, ASpringBecomesAShortEaseInOutWithReducedMotion)
{
    const ThemeTokens::Motion full = ThemeTokens::springUnlessReduced(0.4, 0.8, false);
    EXPECT_EQ(full.durationMs, ThemeTokens::spring(0.4, 0.8).durationMs);
    EXPECT_EQ(full.bezierCurve, ThemeTokens::spring(0.4, 0.8).bezierCurve);
    for (const auto &[response, damping] : {std::pair{0.4, 0.8}, std::pair{0.18, 0.45}}) {
        const ThemeTokens::Motion reduced = ThemeTokens::springUnlessReduced(response, damping, true);
        EXPECT_EQ(reduced.durationMs, 200);
        EXPECT_EQ(reduced.bezierCurve, QList<qreal>({0.42, 0, 0.58, 1, 1, 1}));
    }
}

TEST(ThemeAppearance, FollowsTheDesktopLiveAndHonoursOverrides)
{
    auto *backend = new FixedDesktopSettingsBackend();
    DesktopSettings settings{std::unique_ptr<DesktopSettingsBackend>(backend)};
    Theme theme(&settings);
    QSignalSpy changed(&theme, &Theme::appearanceChanged);
    QSignalSpy motion(&theme, &Theme::reduceMotionChanged);

    EXPECT_EQ(theme.appBackground().name(), QStringLiteral("#ffffff"));
    backend->set({true, false});
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(theme.appBackground().name(), QStringLiteral("#1c1c1e"));
    EXPECT_EQ(theme.velmoraBlue().name(), QStringLiteral("#1a56db"));

    theme.setAppearanceOverride(Theme::Off);
    EXPECT_FALSE(theme.dark());
    backend->set({false, true});
    EXPECT_FALSE(theme.dark());
    EXPECT_TRUE(theme.reduceMotion());
    EXPECT_EQ(motion.count(), 1);
    theme.setReduceMotionOverride(Theme::Off);
    EXPECT_FALSE(theme.reduceMotion());
    theme.setAppearanceOverride(Theme::On);
    EXPECT_EQ(theme.textPrimary().name(), QStringLiteral("#f2f2f7"));
}

TEST(ThemeTable, LaysAnotherTableOverTheApplicationsAndKeepsWhatItLacks)
{
    ThemeTable kit;
    kit.setColor(QStringLiteral("border"), 0xE5E7EB, 0x38383A);
    kit.setColor(QStringLiteral("velmoraBlue"), 0x123456);
    kit.setColor(QStringLiteral("sidebarBorder"), 0xE5E7EB, 0x38383A);
    kit.setMotion(QStringLiteral("hoverAnimation"), ThemeTokens::cubic(0.23, 1, 0.32, 1, 0.15));
    const ThemeTable table = ThemeTable::application().overlaid(kit);

    const struct { const char *name; bool dark; const char *want; } cases[] = {
        {"border", false, "#e5e7eb"},        // the kit's value
        {"border", true, "#38383a"},
        {"velmoraBlue", true, "#123456"},    // a fixed kit colour in the dark
        {"sidebarBorder", false, "#e5e7eb"}, // a token only the kit has
        {"warningAccent", false, "#b45309"}, // the kit lacks it: the application's
        {"warningAccent", true, "#f5b948"},
        {"noSuchToken", false, ""},
    };
    for (const auto &c : cases) {
        const auto got = table.color(QString::fromLatin1(c.name), c.dark);
        EXPECT_EQ(got ? got->name() : QString(), QString::fromLatin1(c.want)) << c.name << (c.dark ? " dark" : " light");
    }
    EXPECT_EQ(table.motion(QStringLiteral("hoverAnimation"))->durationMs, 150);
    EXPECT_EQ(table.motion(QStringLiteral("noticeAnimation"))->durationMs, ThemeTokens::noticeAnimation().durationMs);
    EXPECT_FALSE(table.motion(QStringLiteral("noSuchMotion")));
    // Laying over leaves the base as it was.
    EXPECT_EQ(ThemeTable::application().color(QStringLiteral("border"), false)->name(), QStringLiteral("#e9eaeb"));
}

TEST(ThemeTable, ThemeReadsItsTableByPropertyAndByName)
{
    ThemeTable kit;
    kit.setColor(QStringLiteral("textPrimary"), 0x111928, 0xF2F2F7);
    kit.setColor(QStringLiteral("tagEngineering"), 0x3B82F6);
    ThemeTokens::Motion delayed = ThemeTokens::easeOut(0.3);
    delayed.delayMs = 120;
    kit.setMotion(QStringLiteral("pillShowAnimation"), delayed);
    const ThemeTable table = ThemeTable::application().overlaid(kit);
    DesktopSettings settings{std::make_unique<FixedDesktopSettingsBackend>()};
    Theme theme(&settings, &table);

    EXPECT_EQ(readProperty(theme, "textPrimary").name(), QStringLiteral("#111928"));
    EXPECT_EQ(readProperty(theme, "keyCapFill").name(), QStringLiteral("#e9ebf0"));
    EXPECT_EQ(theme.token(QStringLiteral("tagEngineering"), true).name(), QStringLiteral("#3b82f6"));
    const QVariantMap pill = theme.motion(QStringLiteral("pillShowAnimation"));
    EXPECT_EQ(pill.value(QStringLiteral("duration")).toInt(), 300);
    EXPECT_EQ(pill.value(QStringLiteral("delay")).toInt(), 120);
    EXPECT_EQ(theme.hoverAnimation().delay, 0);
    EXPECT_TRUE(theme.motion(QStringLiteral("noSuchMotion")).isEmpty());
}

TEST(ThemeTable, OneTablePerProcessOnceItHasBeenRead)
{
    // Whatever ran before, the table is fixed once an engine's theme has read it.
    const ThemeTable &first = ThemeTable::installed();
    EXPECT_FALSE(ThemeTable::install(ThemeTable()));
    EXPECT_EQ(&ThemeTable::installed(), &first);
    EXPECT_TRUE(first.color(QStringLiteral("textPrimary"), false).has_value());
}
