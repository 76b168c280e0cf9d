#pragma once

#include "Design/ThemeTable.h"

#include <span>

// The reference build's design kit: its colour and motion tokens, laid over
// the application's table by the reference program before its first engine.
namespace KitTheme {
// The kit's motion tokens by their parameters: what the table is built
// from and what the design-system page states.
struct EasingSpec
{
    const char *name;
    double seconds; // the kit's strong ease-out, (0.23, 1) (0.32, 1)
};
struct SpringSpec
{
    const char *name;
    double response;
    double dampingFraction;
};
std::span<const EasingSpec> easings();
std::span<const SpringSpec> springs();

// The kit's own tokens.
ThemeTable table();
// What the reference program installs: the kit over the application's
// table, so a token the kit lacks keeps the application's value.
ThemeTable installedTable();
}
