/*
 * Works out the numbers the decorative items draw with, from arguments alone. For the blob,
 * blobPhase() reduces a time to its cycle, wobbledPoints() shifts the points by that phase and
 * blobPath() joins them into a closed curve. emitterSettings() also draws from the caller's random
 * engine, so equal arguments can give different opacities.
 */
#include "Design/Decorative/DecorativeGeometry.h"

#include <cmath>
#include <numbers>

namespace DecorativeGeometry {

QList<QPointF> blobRestPoints()
{
    QList<QPointF> points;
    for (int i = 0; i < 6; ++i) {
        const double a = i * std::numbers::pi / 3;
        points.append(QPointF(0.5 + 0.9 * std::cos(a), 0.5 + 0.9 * std::sin(a)));
    }
    return points;
}

double blobPhase(double seconds, double loopDuration)
{
    // With a loop of 10 s, 7 s becomes -3, which is the same angle once divided into a full turn,
    // so the change of sign never shows. A duration of zero or less gives phase 0.
    return loopDuration > 0 ? std::remainder(seconds, loopDuration) : 0;
}

QList<QPointF> wobbledPoints(const QList<QPointF> &points, double phase, double loopDuration, const QSizeF &size)
{
    const double w = size.width(), h = size.height();
    const double r = 0.45 * std::min(w, h);
    QList<QPointF> out;
    for (int i = 0; i < points.size(); ++i) {
        // Neighbours run a sixth of a turn apart, each on a circle of radius 0.15 r. On a 100 ×
        // 100 canvas r is 45, so rest point 0 at phase 0 lands on (90.5, 56.75).
        const double a = 2 * std::numbers::pi * phase / loopDuration + i * std::numbers::pi / 3;
        out.append(QPointF(w / 2 + r * (0.15 * std::sin(a) + (points[i].x() - 0.5)),
                           h / 2 + r * (0.15 * std::cos(a) + (points[i].y() - 0.5))));
    }
    return out;
}

QPainterPath blobPath(const QList<QPointF> &points, double phase, double loopDuration, const QSizeF &size)
{
    const QList<QPointF> p = wobbledPoints(points, phase, loopDuration, size);
    QPainterPath path;
    if (p.isEmpty())
        return path;
    const QPointF c(size.width() / 2, size.height() / 2);
    const double r = 0.45 * std::min(size.width(), size.height());
    const double reach = 0.33 * r;
    const auto angleOf = [&](const QPointF &q) { return std::atan2(q.y() - c.y(), q.x() - c.x()); };
    path.moveTo(p.first());
    for (int i = 0; i < p.size(); ++i) {
        const QPointF &from = p[i];
        const QPointF &to = p[(i + 1) % p.size()];
        // The handles at a point lie at right angles to its radius, one forwards and one
        // backwards, so the two curves meeting there share a tangent and show no corner.
        const double a1 = angleOf(from) + std::numbers::pi / 2;
        const double a2 = angleOf(to) - std::numbers::pi / 2;
        path.cubicTo(from + QPointF(reach * std::cos(a1), reach * std::sin(a1)),
                     to + QPointF(reach * std::cos(a2), reach * std::sin(a2)), to);
    }
    path.closeSubpath();
    // Should the outline fold over itself, the overlap stays filled instead of turning into a
    // hole.
    path.setFillRule(Qt::WindingFill);
    return path;
}

int glowTurnMs(double degreesPerSecond)
{
    if (degreesPerSecond <= 0)
        return 0;
    return static_cast<int>(std::lround(360.0 / degreesPerSecond * 1000.0));
}

EmitterSettings emitterSettings(double speedMin, double speedMax, double sizeMin, double sizeMax, int particleCount,
                                double opacityMin, double opacityMax, std::mt19937 &random)
{
    std::uniform_real_distribution<double> opacity(std::min(opacityMin, opacityMax), std::max(opacityMin, opacityMax));
    EmitterSettings s{};
    // Rate times the mean life of 2 s gives the count: for 10 particles, 5 births a second keep
    // about 10 alive.
    s.birthRate = std::max(0, particleCount) * 0.5;
    // Two seconds, give or take half of a one-second range.
    s.lifetimeMin = 1.5;
    s.lifetimeMax = 2.5;
    s.speedMin = speedMin;
    s.speedMax = speedMax;
    s.scaleMin = sizeMin;
    s.scaleMax = sizeMax;
    s.alphaKeys[0] = 0;
    for (int i = 1; i < 4; ++i)
        s.alphaKeys[i] = opacity(random);
    s.scaleKeys[0] = sizeMin * 0.7;
    s.scaleKeys[1] = sizeMax * 0.9;
    s.scaleKeys[2] = sizeMax;
    s.scaleKeys[3] = sizeMin * 0.8;
    s.emissionAngle = std::numbers::pi / 2;
    s.emissionRange = std::numbers::pi / 6;
    s.accelerationY = 20;
    return s;
}

} // namespace DecorativeGeometry
