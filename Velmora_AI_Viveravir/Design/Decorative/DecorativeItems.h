#pragma once

#include "Design/Decorative/DecorativeGeometry.h"

#include <QColor>
#include <QElapsedTimer>
#include <QQuickPaintedItem>
#include <QTimer>
#include <QtQml/qqmlregistration.h>
#include <random>

// The numbers the decorative views' QML asks for.
class DecorativeStyle : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;
    Q_INVOKABLE static int glowTurnMs(double degreesPerSecond) { return DecorativeGeometry::glowTurnMs(degreesPerSecond); }
};

// A soft crescent along the top edge: a blurred disc with a blurred, larger
// disc bitten out of it from below. Blurs are drawn as soft radial edges so
// the software renderer shows them too.
class GlowCrescent : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)

public:
    explicit GlowCrescent(QQuickItem *parent = nullptr);
    QColor color() const { return m_color; }
    void setColor(const QColor &color);
    void paint(QPainter *painter) override;

signals:
    void colorChanged();

private:
    QColor m_color = Qt::white;
};

// The wavy blob: six points wobbling on a cycle of `loopDuration` seconds,
// joined by round curves and filled; redrawn on every frame. Two blobs with
// the same duration move in step, as both follow the clock.
class WavyBlob : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(double loopDuration READ loopDuration WRITE setLoopDuration NOTIFY loopDurationChanged)
    // Pins the clock (seconds) for pictures; negative follows the real clock.
    Q_PROPERTY(double frozenSeconds READ frozenSeconds WRITE setFrozenSeconds NOTIFY frozenSecondsChanged)

public:
    explicit WavyBlob(QQuickItem *parent = nullptr);
    QColor color() const { return m_color; }
    void setColor(const QColor &color);
    double loopDuration() const { return m_loopDuration; }
    void setLoopDuration(double seconds);
    double frozenSeconds() const { return m_frozen; }
    void setFrozenSeconds(double seconds);
    void paint(QPainter *painter) override;

signals:
    void colorChanged();
    void loopDurationChanged();
    void frozenSecondsChanged();

protected:
    void itemChange(ItemChange change, const ItemChangeData &value) override;

private:
    QColor m_color = Qt::white;
    double m_loopDuration = 10;
    double m_frozen = -1;
    QList<QPointF> m_points;
};

// A field of soft dots rising from anywhere in a 300 × 300 scene fitted into
// the item, born at half the particle count per second and living 1.5 to
// 2.5 s, fading and growing through their life; added together as light.
class ParticleField : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor color MEMBER m_color NOTIFY settingsChanged)
    Q_PROPERTY(double speedMin MEMBER m_speedMin NOTIFY settingsChanged)
    Q_PROPERTY(double speedMax MEMBER m_speedMax NOTIFY settingsChanged)
    Q_PROPERTY(double sizeMin MEMBER m_sizeMin NOTIFY settingsChanged)
    Q_PROPERTY(double sizeMax MEMBER m_sizeMax NOTIFY settingsChanged)
    Q_PROPERTY(int particleCount MEMBER m_count NOTIFY settingsChanged)
    Q_PROPERTY(double opacityMin MEMBER m_opacityMin NOTIFY settingsChanged)
    Q_PROPERTY(double opacityMax MEMBER m_opacityMax NOTIFY settingsChanged)
    Q_PROPERTY(bool running READ running WRITE setRunning NOTIFY runningChanged)
    Q_PROPERTY(int liveParticles READ liveParticles NOTIFY stepped)

public:
    explicit ParticleField(QQuickItem *parent = nullptr);

    bool running() const { return m_timer.isActive(); }
    void setRunning(bool running);
    int liveParticles() const { return static_cast<int>(m_particles.size()); }
    // Moves the field on by `seconds` (the 60-per-second tick calls it).
    Q_INVOKABLE void advance(double seconds);
    const DecorativeGeometry::EmitterSettings &settings() const { return m_settings; }
    void paint(QPainter *painter) override;

signals:
    void settingsChanged();
    void runningChanged();
    void stepped();

private:
    struct Particle
    {
        QPointF position;
        QPointF velocity;
        double age = 0;
        double lifetime = 2;
        double scale = 1;
    };
    void rebuild();
    static double keyed(const double keys[4], const double times[4], double t);

    QColor m_color = Qt::white;
    double m_speedMin = 10, m_speedMax = 20, m_sizeMin = 0.5, m_sizeMax = 1;
    int m_count = 10;
    double m_opacityMin = 0, m_opacityMax = 0.3;
    std::mt19937 m_random{std::random_device{}()};
    DecorativeGeometry::EmitterSettings m_settings{};
    QList<Particle> m_particles;
    double m_birthDebt = 0;
    QTimer m_timer;
    QElapsedTimer m_clock;
};
