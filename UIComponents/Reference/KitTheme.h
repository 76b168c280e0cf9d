#pragma once

#include "Design/ThemeTable.h"

// The reference build's design kit: its colour and motion tokens, laid over
// the application's table by the reference program before its first engine.
namespace KitTheme {
ThemeTable table();
}
