#pragma once

#include "Design/ThemeTable.h"

// The reference build's design kit: its colour and motion tokens, laid over
// the application's table by the reference program before its first engine.
namespace KitTheme {
// The kit's own tokens.
ThemeTable table();
// What the reference program installs: the kit over the application's
// table, so a token the kit lacks keeps the application's value.
ThemeTable installedTable();
}
