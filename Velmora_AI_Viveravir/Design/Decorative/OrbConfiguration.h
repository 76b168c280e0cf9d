#pragma once

#include <QColor>
#include <QList>
#include <QObject>
#include <QtQml/qqmlregistration.h>

// The settings of the orb: its colours, which of its layers it draws and
// how fast it turns. A screen placing an orb fills every field itself.
struct OrbConfiguration
{
    Q_GADGET
    QML_VALUE_TYPE(orbConfiguration)
    Q_PROPERTY(QColor glowColor MEMBER glowColor)
    Q_PROPERTY(QList<QColor> backgroundColors MEMBER backgroundColors)
    Q_PROPERTY(QColor particleColor MEMBER particleColor)
    Q_PROPERTY(bool showBackground MEMBER showBackground)
    Q_PROPERTY(bool showWavyBlobs MEMBER showWavyBlobs)
    Q_PROPERTY(bool showParticles MEMBER showParticles)
    Q_PROPERTY(bool showGlowEffects MEMBER showGlowEffects)
    Q_PROPERTY(bool showShadow MEMBER showShadow)
    Q_PROPERTY(double coreGlowIntensity MEMBER coreGlowIntensity)
    Q_PROPERTY(double speed MEMBER speed)

public:
    QColor glowColor = QColor(0x60, 0xA5, 0xFA);
    QList<QColor> backgroundColors{QColor(0x1E, 0x3A, 0x8A), QColor(0x3B, 0x82, 0xF6)};
    QColor particleColor = Qt::white;
    bool showBackground = true;
    bool showWavyBlobs = true;
    bool showParticles = true;
    bool showGlowEffects = true;
    bool showShadow = true;
    double coreGlowIntensity = 0.8;
    double speed = 20;

    bool operator==(const OrbConfiguration &) const = default;
};
