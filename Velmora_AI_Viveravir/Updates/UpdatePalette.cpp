/*
 * Gives the update notice's colours as pairs of a light and a dark value; a value outside the enum
 * yields an invalid QColor.
 */
#include "Updates/UpdatePalette.h"

QColor UpdatePalette::color(Color color, bool dark)
{
    struct Pair
    {
        QRgb light;
        QRgb dark;
    };
    // fromRgb ignores alpha, so these six-digit values come out opaque.
    auto pick = [dark](Pair p) { return QColor::fromRgb(dark ? p.dark : p.light); };
    switch (color) {
    case Color::amber: return pick({0xD97706, 0xD97706});
    case Color::amberHover: return pick({0xB45309, 0xB45309});
    case Color::amberText: return pick({0x854F0B, 0xFAC775});
    case Color::amberTint: return pick({0xFEF3E2, 0x3A2A12});
    case Color::cardTint: return pick({0xEBF5FF, 0x16213A});
    case Color::chipHover: return pick({0xD7E6F9, 0x223456});
    }
    return {};
}
