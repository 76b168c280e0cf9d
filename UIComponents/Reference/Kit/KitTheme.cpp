/*
 * Builds the kit's table of named colours and motions and combines it with the application's
 * table. Two constant arrays hold the basic easings and springs; table() turns them into motions,
 * and easings() and springs() expose the same entries, so a change there reaches both. The
 * palette, pill and tooltip motions are set in table() alone and do not appear in those spans.
 */
#include "KitTheme.h"

namespace KitTheme {

namespace {
// The kit's strong ease-out curve.
ThemeTokens::Motion strongEaseOut(double seconds, double delaySeconds = 0)
{
    ThemeTokens::Motion m = ThemeTokens::cubic(0.23, 1.0, 0.32, 1.0, seconds);
    // Adding 0.5 before the cut rounds to the nearest millisecond, so 0.12 s gives 120 even if the
    // product falls just short of it.
    m.delayMs = int(delaySeconds * 1000.0 + 0.5);
    return m;
}
const EasingSpec kEasings[] = {{"hoverAnimation", 0.15}, {"pressAnimation", 0.11}};
const SpringSpec kSprings[] = {{"expandAnimation", 0.45, 0.82}, {"tabAnimation", 0.32, 0.86}};
} // namespace

std::span<const EasingSpec> easings()
{
    // The span refers to a constant of static lifetime, so callers may keep it without copying.
    return kEasings;
}

std::span<const SpringSpec> springs()
{
    return kSprings;
}

ThemeTable table()
{
    ThemeTable t;
    // Rows without a dark value pass the absence on to setColor. Equal values are separate
    // entries: velmoraBlue, accentBlue and the light brandAccent are all 0x1A56DB, and changing
    // one leaves the others as they are.
    const struct { const char *name; std::uint32_t light; std::optional<std::uint32_t> dark; } colors[] = {
        {"velmoraBlue", 0x1A56DB, std::nullopt},
        {"velmoraBlueHover", 0x1648B8, std::nullopt},
        {"actionBlue", 0x095AE9, std::nullopt},
        {"actionBlueHover", 0x0A4FCC, std::nullopt},
        {"accentBlue", 0x1A56DB, std::nullopt},
        {"tagEngineering", 0x3B82F6, std::nullopt},
        {"tagDesign", 0xA855F7, std::nullopt},
        {"tagPayments", 0xF97316, std::nullopt},
        {"tagAccounting", 0x22C55E, std::nullopt},
        {"tagResearch", 0xEC4899, std::nullopt},
        {"avatarBlue", 0x2563EB, std::nullopt},
        {"avatarPurple", 0x9333EA, std::nullopt},
        {"brandTint", 0xE6F1FB, 0x1B2B45},
        {"brandAccent", 0x1A56DB, 0x60A5FA},
        {"appBackground", 0xFFFFFF, 0x1C1C1E},
        {"sidebarBackground", 0xF9FAFB, 0x1E1E20},
        {"surfaceMuted", 0xF9FAFB, 0x2A2A2C},
        {"calendarCardBackground", 0xF9FAFB, 0x232326},
        {"chipBackground", 0xF3F4F6, 0x2C2C2E},
        {"controlSurface", 0xFFFFFF, 0x2A2A2C},
        {"transcriptBubbleMe", 0xDBEAFE, 0x1F3A66},
        {"border", 0xE5E7EB, 0x38383A},
        {"sidebarBorder", 0xE5E7EB, 0x38383A},
        {"cardBorder", 0xE5E7EB, 0x3A3A3C},
        {"pillBorder", 0xE5E7EB, 0x3A3A3C},
        {"dashedBorder", 0xD1D5DB, 0x48484A},
        {"textPrimary", 0x111928, 0xF2F2F7},
        {"textBody", 0x1F2A37, 0xE5E5E7},
        {"textSecondary", 0x4B5563, 0xB0B0B5},
        {"textMuted", 0x6B7280, 0x8E8E93},
        {"textPlaceholder", 0x9CA3AF, 0x6E6E73},
        {"textBadge", 0x4B5563, 0xAEAEB2},
        {"icon", 0x9CA3AF, 0x8E8E93},
        {"danger", 0xD92D20, 0xF04438},
        {"dangerText", 0xB42318, 0xF97066},
        {"dangerBackground", 0xFEF3F2, 0x3A1D1B},
    };
    for (const auto &c : colors)
        t.setColor(QLatin1String(c.name), c.light, c.dark);

    for (const auto &e : kEasings)
        t.setMotion(QLatin1String(e.name), strongEaseOut(e.seconds));
    for (const auto &s : kSprings)
        t.setMotion(QLatin1String(s.name), ThemeTokens::spring(s.response, s.dampingFraction));
    // The palette's motions under the names the shared views read.
    t.setMotion(QStringLiteral("paletteOpenAnimation"), strongEaseOut(0.18));
    // Closing has a curve of its own, slow at first and then faster, and takes 0.12 s against 0.18
    // s for opening.
    t.setMotion(QStringLiteral("paletteCloseAnimation"), ThemeTokens::cubic(0.4, 0.0, 1.0, 1.0, 0.12));
    // The only motion here with a delay: 120 ms of waiting before 300 ms of movement, while hiding
    // has none.
    t.setMotion(QStringLiteral("pillShowAnimation"), strongEaseOut(0.30, 0.12));
    t.setMotion(QStringLiteral("pillHideAnimation"), strongEaseOut(0.18));
    t.setMotion(QStringLiteral("tooltipShowAnimation"), strongEaseOut(0.14));
    t.setMotion(QStringLiteral("tooltipHideAnimation"), strongEaseOut(0.10));
    return t;
}

ThemeTable installedTable()
{
    // The kit's table is built anew on each call and the result returned by value, so callers
    // needing it often should keep it.
    return ThemeTable::application().overlaid(table());
}

} // namespace KitTheme
