/*
 * Looks up the button's measures by size and its scale by pointer state.
 */
#include "VelmoraCTAStyle.h"

VelmoraCTAStyle::Metrics VelmoraCTAStyle::metrics(Size size)
{
    if (size == Size::Compact)
        return {13, 14, 6, 30, 15, 13, 0.3, 6, 4, 6};
    // Any value but Compact lands here, unknown numbers from QML included.
    return {16, 20, 10, 44, 22, 20, 0.4, 12, 20, 20};
}

double VelmoraCTAStyle::scale(bool pressed, bool hovering, bool enabled)
{
    if (pressed)
        return 0.97;
    if (hovering && enabled)
        return 1.03;
    return 1.0;
}
