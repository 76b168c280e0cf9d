#pragma once

#include <QList>
#include <QPainterPath>
#include <QPointF>
#include <QSizeF>
#include <random>

// The arithmetic of the decorative effects, apart from their drawing: the
// wavy blob's wobble and outline, the rotating glow's turn, the particle
// emitter's settings.
namespace DecorativeGeometry {

// The blob's six rest points: a hexagon of radius 0.9 about (0.5, 0.5).
QList<QPointF> blobRestPoints();
// The clock reduced to the blob's cycle: the IEEE remainder of the seconds
// by the loop duration, so it lies within ±duration / 2.
double blobPhase(double seconds, double loopDuration);
// Each point moved on its wobble for a canvas of `size`.
QList<QPointF> wobbledPoints(const QList<QPointF> &points, double phase, double loopDuration, const QSizeF &size);
// The closed outline through the wobbled points, with round cubic joins.
QPainterPath blobPath(const QList<QPointF> &points, double phase, double loopDuration, const QSizeF &size);

// Milliseconds for one full turn of a glow.
int glowTurnMs(double degreesPerSecond);

// A particle field's emitter, from its ranges (a 300 × 300 scene).
struct EmitterSettings
{
    double birthRate;       // particles per second
    double lifetimeMin;     // seconds
    double lifetimeMax;
    double speedMin, speedMax;
    double scaleMin, scaleMax;
    // Opacity over a particle's life: at 0, 0.2, 0.8 and 1.
    double alphaKeys[4];
    // Scale factor over a particle's life: at 0, 0.4, 0.7 and 1.
    double scaleKeys[4];
    double emissionAngle;   // radians, straight up
    double emissionRange;
    double accelerationY;   // points per second², upwards
};
EmitterSettings emitterSettings(double speedMin, double speedMax, double sizeMin, double sizeMax, int particleCount,
                                double opacityMin, double opacityMax, std::mt19937 &random);

} // namespace DecorativeGeometry
