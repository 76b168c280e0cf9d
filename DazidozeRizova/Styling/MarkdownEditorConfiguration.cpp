/*
 * Supplies the built-in light and dark colour themes, the default configuration, and the size
 * calculations that depend on configured values. Themes and defaults are built on first use and
 * handed out as copies, so a caller can alter its own freely. Heading lookups share one clamped
 * table read.
 */
#include "MarkdownEditorConfiguration.h"

#include <cmath>

namespace DazidozeRizova {

namespace {

QColor withAlpha(QColor c, qreal alpha)
{
    c.setAlphaF(float(alpha));
    return c;
}

qreal entry(const QList<qreal> &values, int level, qreal absent)
{
    if (values.isEmpty())
        return absent;
    // Levels count from 1 and clamp to the table: with three values, level 0 reads the first and
    // level 6 the third.
    return values[qBound(1, level, int(values.size())) - 1];
}

} // namespace

MarkdownEditorTheme MarkdownEditorTheme::light()
{
    // Colours are matched to theme fields by position, so their order must follow the field
    // declarations. QColor ignores the alpha bits of a QRgb, hence withAlpha for the translucent
    // last one.
    static const MarkdownEditorTheme theme{
        QColor(QRgb(0x1F2937)), QColor(QRgb(0x717680)), QColor(QRgb(0x9CA3AF)), QColor(QRgb(0x808080)),
        QColor(QRgb(0x1A56DB)), QColor(QRgb(0x007AFF)), QColor(QRgb(0xFFCC00)), QColor(QRgb(0xFFCC00)),
        QColor(QRgb(0x000000)), QColor(QRgb(0xFFFFFF)), QColor(QRgb(0x1F2937)), withAlpha(QColor(QRgb(0xFF9500)), 0.4),
    };
    return theme;
}

MarkdownEditorTheme MarkdownEditorTheme::dark()
{
    static const MarkdownEditorTheme theme{
        QColor(QRgb(0xE5E5E7)), QColor(QRgb(0x8E8E93)), QColor(QRgb(0x6E6E73)), QColor(QRgb(0x808080)),
        QColor(QRgb(0x4D8DFF)), QColor(QRgb(0x0A84FF)), QColor(QRgb(0xFFD60A)), QColor(QRgb(0xFFD60A)),
        QColor(QRgb(0x000000)), QColor(QRgb(0xFFFFFF)), QColor(QRgb(0xE5E5E7)), withAlpha(QColor(QRgb(0xFF9F0A)), 0.4),
    };
    return theme;
}

qreal MarkdownEditorConfiguration::HeadingStyle::fontMultiplier(int level) const { return entry(fontMultipliers, level, 1); }
qreal MarkdownEditorConfiguration::HeadingStyle::topSpacing(int level) const { return entry(topSpacingEm, level, 0); }

MarkdownEditorConfiguration MarkdownEditorConfiguration::defaults()
{
    static const MarkdownEditorConfiguration value;
    return value;
}

qreal MarkdownEditorConfiguration::bottomOverscroll(qreal v, qreal h, qreal lineHeight) const
{
    if (heightBehavior == HeightBehavior::fitsContent)
        return 0;
    // Ramps from 0 at the start fraction to 1 across the activation range; the floor of 1.0
    // prevents division by zero.
    qreal r = (h - v * overscroll.activationStartFraction) / std::max(v * overscroll.activationRangeFraction, 1.0);
    if (r <= 0)
        return 0;
    r = std::min(r, 1.0);
    // The minimum is applied last, so it wins over a smaller maximum.
    const qreal t = std::max(overscroll.minPoints, std::min(v * overscroll.percent, overscroll.maxPoints));
    return std::floor(r * (std::max(v - h, 0.0) + std::max(std::floor(t - lineHeight), 0.0)));
}

} // namespace DazidozeRizova
