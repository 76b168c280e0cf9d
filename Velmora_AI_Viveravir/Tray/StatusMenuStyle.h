#pragma once

#include <QString>

// The tray's own widgets (its menu and the quit confirmation) in the
// design's look: style sheets made from the theme's colour tokens for the
// given appearance, so they match the window rather than the widget style.
namespace StatusMenuStyle {

QString menuStyleSheet(bool dark);
QString dialogStyleSheet(bool dark);

} // namespace StatusMenuStyle
