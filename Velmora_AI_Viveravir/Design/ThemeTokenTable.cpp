#include "ThemeTokens.h"

namespace ThemeTokens {

std::span<const ColorToken> colors()
{
    static const ColorToken table[] = {
        {"velmoraBlue", 0x1A56DBu, std::nullopt},
        {"velmoraBlueHover", 0x1648B8u, std::nullopt},
        {"brandTint", 0xE6F1FBu, 0x1B2B45u},
        {"brandAccent", 0x1A56DBu, 0x93B4FFu},
        {"actionBlue", 0x095AE9u, std::nullopt},
        {"actionBlueHover", 0x0A4FCCu, std::nullopt},
        {"dangerText", 0xB42318u, 0xF97066u},
        {"danger", 0xD92D20u, 0xF04438u},
        {"dangerBackground", 0xFEF3F2u, 0x3A1D1Bu},
        {"warningAccent", 0xB45309u, 0xF5B948u},
        {"warningBorder", 0xFDE68Au, 0x7A611Cu},
        {"warningBackground", 0xFEF6DBu, 0x33280Fu},
        {"infoAccent", 0x1A56DBu, 0x93B4FFu},
        {"infoBorder", 0xBFDBFEu, 0x2E4470u},
        {"infoBackground", 0xEFF6FFu, 0x1C2A46u},
        {"success", 0x1FA98Au, 0x4FD1B0u},
        {"keyCapFill", 0xE9EBF0u, 0x3A3A3Eu},
        {"keyCapBorder", 0xD5D8DEu, 0x4A4A4Eu},
        {"statsCardBackground", 0x1E40AFu, 0x1E3A6Bu},
        {"statsPanelBackground", 0xFFFFFFu, 0x22252Bu},
        {"statsValueText", 0x111827u, 0xF2F2F7u},
        {"statsLabelText", 0x6B7280u, 0x9BA1ACu},
        {"statsDivider", 0xE5E7EBu, 0x34383Fu},
        {"appBackground", 0xFFFFFFu, 0x1C1C1Eu},
        {"sidebarBackground", 0xF9FAFBu, 0x1E1E20u},
        {"surfaceMuted", 0xF9FAFBu, 0x2A2A2Cu},
        {"calendarCardBackground", 0xF9FAFBu, 0x232326u},
        {"chipBackground", 0xF3F4F6u, 0x2C2C2Eu},
        {"tabTrack", 0xE5E7EBu, 0x1F1F21u},
        {"controlSurface", 0xFFFFFFu, 0x2A2A2Cu},
        {"transcriptBubbleMe", 0xDBEAFEu, 0x1F3A66u},
        {"border", 0xE9EAEBu, 0x38383Au},
        {"cardBorder", 0xE5E7EBu, 0x3A3A3Cu},
        {"pillBorder", 0xEDEDEDu, 0x3A3A3Cu},
        {"dashedBorder", 0xD1D5DBu, 0x48484Au},
        {"textPrimary", 0x111827u, 0xF2F2F7u},
        {"textBody", 0x1F2937u, 0xE5E5E7u},
        {"textSecondary", 0x4B5563u, 0xB0B0B5u},
        {"textMuted", 0x717680u, 0x8E8E93u},
        {"textPlaceholder", 0x9CA3AFu, 0x6E6E73u},
        {"textBadge", 0x535862u, 0xAEAEB2u},
        {"icon", 0x9CA3AFu, 0x8E8E93u},
        {"tagDesign", 0xA855F7u, std::nullopt},
        {"tagPayments", 0xF97316u, std::nullopt},
        {"tagAccounting", 0x22C55Eu, std::nullopt},
        {"tagResearch", 0xEC4899u, std::nullopt},
        {"avatarBlue", 0x2563EBu, std::nullopt},
        {"avatarPurple", 0x9333EAu, std::nullopt},
    };
    static_assert(std::size(table) == std::size_t(Color::count));
    return table;
}

} // namespace ThemeTokens
