/*
 * Builds two Qt style sheets as text, one for a QMenu and one for a QMessageBox with its buttons.
 * Each function fills the numbered places of a fixed template with theme colours resolved for the
 * light or dark appearance. Nothing is cached, and a sheet keeps the colours of the appearance it
 * was built for.
 */
#include "Tray/StatusMenuStyle.h"

#include "Design/ThemeTokens.h"

namespace StatusMenuStyle {
namespace {

// HexArgb writes #AARRGGBB, which Qt style sheets accept, so a translucent token keeps its alpha.
QString hex(ThemeTokens::Color color, bool dark)
{
    return ThemeTokens::resolve(color, dark).name(QColor::HexArgb);
}

} // namespace

QString menuStyleSheet(bool dark)
{
    using C = ThemeTokens::Color;
    // The arguments must stay in the order of %1 to %6; %2 serves both normal and selected text.
    return QStringLiteral(
               "QMenu { background: %1; color: %2; border: 1px solid %3; border-radius: 10px; padding: 5px; }"
               "QMenu::item { padding: 6px 24px 6px 10px; border-radius: 6px; background: transparent; }"
               "QMenu::item:selected { background: %4; color: %2; }"
               "QMenu::item:disabled { color: %5; }"
               "QMenu::separator { height: 1px; background: %6; margin: 4px 6px; }"
               "QMenu::icon { padding-left: 6px; }")
        .arg(hex(C::appBackground, dark), hex(C::textPrimary, dark), hex(C::cardBorder, dark),
             hex(C::chipBackground, dark), hex(C::textMuted, dark), hex(C::border, dark));
}

QString dialogStyleSheet(bool dark)
{
    using C = ThemeTokens::Color;
    // %6 and %7 each fill a background and its border, so the default button shows no separate
    // outline, hovered or not.
    return QStringLiteral(
               "QMessageBox { background: %1; }"
               "QMessageBox QLabel { color: %2; }"
               "QMessageBox QLabel#qt_msgbox_label { font-weight: 600; font-size: 14px; }"
               "QPushButton { background: %3; color: %2; border: 1px solid %4; border-radius: 8px;"
               " padding: 6px 14px; min-width: 72px; }"
               "QPushButton:hover { background: %5; }"
               "QPushButton:default { background: %6; color: white; border: 1px solid %6; }"
               "QPushButton:default:hover { background: %7; border: 1px solid %7; }")
        .arg(hex(C::appBackground, dark), hex(C::textPrimary, dark), hex(C::controlSurface, dark),
             hex(C::cardBorder, dark), hex(C::chipBackground, dark), hex(C::velmoraBlue, dark),
             hex(C::velmoraBlueHover, dark));
}

} // namespace StatusMenuStyle
