#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QVariantMap>
#include <cstdint>
#include <optional>
#include <span>

// The application's colour and motion tokens, in the order they are declared.
// A fixed token has no dark value and looks the same in both appearances.
namespace ThemeTokens {

enum class Color {
    velmoraBlue,
    velmoraBlueHover,
    brandTint,
    brandAccent,
    actionBlue,
    actionBlueHover,
    dangerText,
    danger,
    dangerBackground,
    warningAccent,
    warningBorder,
    warningBackground,
    infoAccent,
    infoBorder,
    infoBackground,
    success,
    keyCapFill,
    keyCapBorder,
    statsCardBackground,
    statsPanelBackground,
    statsValueText,
    statsLabelText,
    statsDivider,
    appBackground,
    sidebarBackground,
    surfaceMuted,
    calendarCardBackground,
    chipBackground,
    tabTrack,
    controlSurface,
    transcriptBubbleMe,
    border,
    cardBorder,
    pillBorder,
    dashedBorder,
    textPrimary,
    textBody,
    textSecondary,
    textMuted,
    textPlaceholder,
    textBadge,
    icon,
    tagDesign,
    tagPayments,
    tagAccounting,
    tagResearch,
    avatarBlue,
    avatarPurple,
    count
};

struct ColorToken
{
    const char *name;
    std::uint32_t light;
    std::optional<std::uint32_t> dark;
};

std::span<const ColorToken> colors();
const ColorToken &token(Color color);
std::optional<Color> byName(const QString &name);

// #RRGGBB from the low 24 bits; channels divided by 255.
QColor fromHex(std::uint32_t hex, double opacity = 1.0);
// The dark value when the appearance is dark, else the light one.
QColor adaptive(std::uint32_t light, std::uint32_t dark, double opacity, bool darkAppearance);
QColor resolve(Color color, bool darkAppearance);

// A motion curve for Qt Quick animations: the duration in milliseconds and
// the easing as cubic segments (Easing.Bezier's bezierCurve list).
struct Motion
{
    int durationMs = 0;
    QList<qreal> bezierCurve;
    int delayMs = 0;
    QVariantMap toVariant() const;
};

Motion easeOut(double seconds);
Motion cubic(double x1, double y1, double x2, double y2, double seconds);
// A damped spring with the given response (period of the undamped spring)
// and damping fraction, sampled into cubic segments; the duration is the
// time it takes to settle within 0.1 % of its target.
Motion spring(double response, double dampingFraction);
// The same spring, or a 0.2 s ease-in-out when the desktop asks for reduced motion.
Motion springUnlessReduced(double response, double dampingFraction, bool reduceMotion);

Motion hoverAnimation();
Motion pressAnimation();
Motion tabAnimation();
Motion paletteOpenAnimation();
Motion paletteCloseAnimation();
Motion dismissAnimation();
// The in-window update notice showing and hiding.
Motion noticeAnimation();
// The hover tooltip appearing and leaving (a strong ease-out).
Motion tooltipShowAnimation();
Motion tooltipHideAnimation();

} // namespace ThemeTokens
