#include "Dictation/PillPresentation.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

QRectF ScreenCoordinates::flipped(const QRectF &rect, double primaryHeight)
{
    return QRectF(rect.x(), primaryHeight - rect.y() - rect.height(), rect.width(), rect.height());
}

QPointF ScreenCoordinates::flipped(const QPointF &point, double primaryHeight)
{
    return QPointF(point.x(), primaryHeight - point.y());
}

ScreenGeometry ScreenGeometry::of(const QScreen &screen)
{
    const QScreen *primary = QGuiApplication::primaryScreen();
    const double height = primary ? primary->geometry().height() : screen.geometry().height();
    ScreenGeometry geometry;
    geometry.frame = ScreenCoordinates::flipped(QRectF(screen.geometry()), height);
    geometry.visibleFrame = ScreenCoordinates::flipped(QRectF(screen.availableGeometry()), height);
    return geometry;
}

std::optional<NotchMetrics> NotchMetrics::of(const ScreenGeometry &screen)
{
    if (!(screen.topInset > 0))
        return std::nullopt;
    if (!screen.auxiliaryTopLeft || !screen.auxiliaryTopRight)
        return std::nullopt;
    double gap = screen.auxiliaryTopRight->left() - screen.auxiliaryTopLeft->right();
    gap = std::max(gap, 0.0);
    if (gap <= minimumNotchWidth)
        gap = minimumNotchWidth;
    gap = std::min(gap, maximumNotchWidth);
    return NotchMetrics{gap, screen.topInset, screen.auxiliaryTopLeft->width(), screen.frame.center().x()};
}

NotchMetrics NotchMetrics::virtualFor(const ScreenGeometry &screen)
{
    return NotchMetrics{minimumNotchWidth, virtualNotchHeight, (screen.frame.width() - minimumNotchWidth) / 2,
                        screen.frame.center().x(), true};
}

std::optional<int> PillPresentation::screenUnderMouse(const QPointF &mouse, const QList<ScreenGeometry> &screens)
{
    for (int i = 0; i < screens.size(); ++i) {
        const QRectF &f = screens[i].frame;
        if (mouse.x() >= f.left() && mouse.x() < f.right() && mouse.y() >= f.top() && mouse.y() < f.bottom())
            return i;
    }
    if (screens.isEmpty())
        return std::nullopt;
    return 0;
}

PillPresentation PillPresentation::current(bool attachToNotch, const QPointF &mouse, const QList<ScreenGeometry> &screens)
{
    if (!attachToNotch)
        return {Kind::floating, {}};
    const auto index = screenUnderMouse(mouse, screens);
    if (!index)
        return {Kind::notchFallback, {}};
    const auto metrics = NotchMetrics::of(screens[*index]);
    return {Kind::notchBar, metrics ? *metrics : NotchMetrics::virtualFor(screens[*index])};
}

QRectF PillPanel::frame(const PillPresentation &presentation, const std::optional<ScreenGeometry> &screen)
{
    if (!screen)
        return {};
    const QRectF &visible = screen->visibleFrame;
    switch (presentation.kind) {
    case PillPresentation::Kind::floating:
        return {visible.center().x() - compactWidth / 2, visible.bottom() - compactHeight - floatingTopGap, compactWidth,
                compactHeight};
    case PillPresentation::Kind::notchFallback:
        return {visible.center().x() - compactWidth / 2, visible.bottom() - compactHeight, compactWidth, compactHeight};
    case PillPresentation::Kind::notchBar: {
        const double width = presentation.metrics.notchWidth + 400 + 38 + notchMargin;
        return {screen->frame.center().x() - width * 0.5, screen->frame.bottom() - notchHeight, width, notchHeight};
    }
    }
    return {};
}
