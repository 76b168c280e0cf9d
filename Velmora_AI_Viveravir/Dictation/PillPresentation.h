#pragma once

#include <QList>
#include <QPointF>
#include <QRectF>
#include <optional>

class QScreen;

// One screen as the pill's placement sees it, in global coordinates with the
// origin at the bottom left of the primary screen and y growing upwards (the
// frame formulas are written that way; ScreenCoordinates converts).
struct ScreenGeometry
{
    QRectF frame;
    QRectF visibleFrame;     // without panels and docks
    double topInset = 0;     // height of a camera housing, 0 without one
    std::optional<QRectF> auxiliaryTopLeft;
    std::optional<QRectF> auxiliaryTopRight;

    static ScreenGeometry of(const QScreen &screen);
};

namespace ScreenCoordinates {
// Between Qt's global coordinates (origin top left of the primary screen, y
// downwards) and the bottom-left form; `primaryHeight` is the primary
// screen's height. The conversion is its own inverse.
QRectF flipped(const QRectF &rect, double primaryHeight);
QPointF flipped(const QPointF &point, double primaryHeight);
} // namespace ScreenCoordinates

// The notch of a screen, in points.
struct NotchMetrics
{
    double notchWidth = 0;
    double notchHeight = 0;
    double earWidth = 0;
    double screenMidX = 0;
    // True when the screen has none and the bar hangs from a notch of our
    // own: the bar is then drawn only while it is widened.
    bool virtualNotch = false;

    friend bool operator==(const NotchMetrics &, const NotchMetrics &) = default;

    // Screens on this desktop have no notch: the one the bar stands in for
    // is as narrow as a measured notch may be and as tall as a top bar.
    static constexpr double minimumNotchWidth = 160;
    static constexpr double maximumNotchWidth = 240;
    static constexpr double virtualNotchHeight = 32;

    // None for a screen without a notch.
    static std::optional<NotchMetrics> of(const ScreenGeometry &screen);
    // The notch the bar stands in for at the top centre of `screen`.
    static NotchMetrics virtualFor(const ScreenGeometry &screen);
};

// Where the pill sits: as a bar from the notch (a virtual one on a screen
// without a notch), as a compact panel below the top edge, or flush against
// the top edge when the notch was asked for but no screen was found.
struct PillPresentation
{
    enum class Kind { notchBar, floating, notchFallback };
    Kind kind = Kind::floating;
    NotchMetrics metrics; // only for notchBar

    friend bool operator==(const PillPresentation &a, const PillPresentation &b)
    {
        return a.kind == b.kind && (a.kind != Kind::notchBar || a.metrics == b.metrics);
    }

    static constexpr const char *attachToNotchKey = "dictation.attachToNotch.v1";

    // The screen the mouse is on: the first whose frame holds it (minimum
    // edges inclusive, maximum exclusive), else the main screen (index 0).
    static std::optional<int> screenUnderMouse(const QPointF &mouse, const QList<ScreenGeometry> &screens);
    static PillPresentation current(bool attachToNotch, const QPointF &mouse, const QList<ScreenGeometry> &screens);
};

// The overlay panel's frame for a presentation on a screen (bottom-left form).
namespace PillPanel {
constexpr double compactWidth = 470;
constexpr double compactHeight = 200;
constexpr double notchMargin = 80;
constexpr double notchHeight = 340;
constexpr double floatingTopGap = 6;
QRectF frame(const PillPresentation &presentation, const std::optional<ScreenGeometry> &screen);
} // namespace PillPanel
