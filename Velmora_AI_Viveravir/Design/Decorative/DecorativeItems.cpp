/*
 * Paints three decorative items for Qt Quick, each redrawing itself in full in paint(). The
 * crescent changes only with its properties or size, the blob takes its shape from the clock at
 * paint time, and the particle field carries state from step to step. In the field, a change of
 * settings goes through rebuild(), which empties it, while the timer calls advance() to age, move,
 * remove and add particles; paint() only reads the result.
 */
#include "Design/Decorative/DecorativeItems.h"

#include <QDateTime>
#include <QPainter>
#include <QQuickWindow>
#include <QRadialGradient>
#include <cmath>
#include <numbers>

namespace {

// A disc whose edge fades over `soft` points, as a blur of that radius would.
QRadialGradient softDisc(const QPointF &centre, double radius, double soft, const QColor &color)
{
    // The colour is full up to radius - soft and falls to clear at radius + soft, so the nominal
    // edge sits halfway through the fade. With radius 50 and soft 16 the fade runs from 34 to 66,
    // its first stop at 34 / 66, about 0.52. A soft wider than the radius would make that stop
    // negative, hence the floor at 0.
    const double outer = radius + soft;
    QRadialGradient g(centre, outer);
    QColor clear = color;
    clear.setAlphaF(0);
    g.setColorAt(0, color);
    g.setColorAt(std::max(0.0, (radius - soft) / outer), color);
    g.setColorAt(1, clear);
    return g;
}

} // namespace

// ---- GlowCrescent ----

GlowCrescent::GlowCrescent(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void GlowCrescent::setColor(const QColor &color)
{
    if (m_color == color)
        return;
    m_color = color;
    emit colorChanged();
    update();
}

void GlowCrescent::paint(QPainter *painter)
{
    const double s = std::min(width(), height());
    if (s <= 0)
        return;
    const QPointF c(width() / 2, height() / 2);
    const double soft = 0.16 * s;
    // The crescent is built on an image of its own because the cut erases whatever lies beneath
    // it; done straight on the item's painter it would also erase anything already drawn there.
    QImage image(size().toSize(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(softDisc(c, s / 2, soft, m_color));
    p.drawEllipse(c, s / 2 + soft, s / 2 + soft);
    // The bite: a disc 1.31 s across, 0.31 s lower, cut out softly.
    p.setCompositionMode(QPainter::CompositionMode_DestinationOut);
    // For s = 100 the bite has radius 65.5 and its centre at y = 81, so its nominal top is at 15.5
    // while the disc's is at 0: that strip is the crescent at its thickest. Below, the bite
    // reaches past the disc and leaves nothing.
    const QPointF biteCentre = c + QPointF(0, 0.31 * s);
    // Only the alpha of this brush counts when cutting out; black is as good as any colour.
    p.setBrush(softDisc(biteCentre, 1.31 * s / 2, soft, Qt::black));
    p.drawEllipse(biteCentre, 1.31 * s / 2 + soft, 1.31 * s / 2 + soft);
    p.end();
    painter->drawImage(QPointF(0, 0), image);
}

// ---- WavyBlob ----

WavyBlob::WavyBlob(QQuickItem *parent)
    : QQuickPaintedItem(parent)
    , m_points(DecorativeGeometry::blobRestPoints())
{
    setAntialiasing(true);
}

void WavyBlob::setColor(const QColor &color)
{
    if (m_color == color)
        return;
    m_color = color;
    emit colorChanged();
    update();
}

void WavyBlob::setLoopDuration(double seconds)
{
    if (m_loopDuration == seconds)
        return;
    m_loopDuration = seconds;
    emit loopDurationChanged();
    update();
}

void WavyBlob::setFrozenSeconds(double seconds)
{
    if (m_frozen == seconds)
        return;
    m_frozen = seconds;
    emit frozenSecondsChanged();
    update();
}

void WavyBlob::itemChange(ItemChange change, const ItemChangeData &value)
{
    if (change == ItemSceneChange && value.window) {
        // Every frame: the blob's shape is a function of the clock.
        connect(value.window, &QQuickWindow::afterAnimating, this, [this] {
            // Each frame asks for the next one, so the motion keeps itself going. A frozen or
            // hidden blob stops asking; the update() in setFrozenSeconds() starts the chain again
            // when the clock is released.
            if (m_frozen < 0 && isVisible()) {
                update();
                if (window())
                    window()->update();
            }
        });
    }
    QQuickPaintedItem::itemChange(change, value);
}

void WavyBlob::paint(QPainter *painter)
{
    const double seconds = m_frozen >= 0 ? m_frozen : QDateTime::currentMSecsSinceEpoch() / 1000.0;
    const double phase = DecorativeGeometry::blobPhase(seconds, m_loopDuration);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(m_color);
    painter->drawPath(DecorativeGeometry::blobPath(m_points, phase, m_loopDuration, size()));
}

// ---- ParticleField ----

ParticleField::ParticleField(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    m_timer.setInterval(1000 / 60);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        // The interval is a whole 16 ms and ticks can come late, so the step is the time really
        // passed. The cap of a quarter second keeps a long stall from ageing the field and adding
        // births all at once.
        const double dt = m_clock.isValid() ? m_clock.restart() / 1000.0 : 1.0 / 60;
        advance(std::min(dt, 0.25));
    });
    // The properties write their members directly, so this signal is the one place where a change
    // reaches m_settings. A new colour also passes here and empties the field.
    connect(this, &ParticleField::settingsChanged, this, &ParticleField::rebuild);
    rebuild();
}

void ParticleField::setRunning(bool running)
{
    if (running == m_timer.isActive())
        return;
    if (running) {
        // Started afresh before the timer, so the time spent stopped does not count in the first
        // step.
        m_clock.start();
        m_timer.start();
    } else {
        m_timer.stop();
    }
    emit runningChanged();
}

void ParticleField::rebuild()
{
    // A new field draws new opacity keyframes.
    m_settings = DecorativeGeometry::emitterSettings(m_speedMin, m_speedMax, m_sizeMin, m_sizeMax, m_count, m_opacityMin,
                                                     m_opacityMax, m_random);
    m_particles.clear();
    m_birthDebt = 0;
    update();
}

void ParticleField::advance(double seconds)
{
    std::uniform_real_distribution<double> unit(0, 1);
    const auto &s = m_settings;
    for (Particle &p : m_particles) {
        // Survivors are moved and the expired removed before any births, so a new particle is
        // first painted at age 0 and where it was placed. Velocity changes before position, so the
        // move already uses the new speed.
        p.age += seconds;
        p.velocity.ry() -= s.accelerationY * seconds;
        p.position += p.velocity * seconds;
    }
    m_particles.removeIf([](const Particle &p) { return p.age >= p.lifetime; });
    // Births are rarely whole per step, so the fraction is carried over. At 5 a second a 16 ms
    // step adds 0.08: the 13th step reaches 1.04, one particle is born and 0.04 remains.
    m_birthDebt += s.birthRate * seconds;
    while (m_birthDebt >= 1) {
        m_birthDebt -= 1;
        Particle p;
        p.position = QPointF(300 * unit(m_random), 300 * unit(m_random));
        const double speed = s.speedMin + (s.speedMax - s.speedMin) * unit(m_random);
        // The range is the full width of the spread, so π/6 means at most 15° to either side of
        // straight up.
        const double angle = s.emissionAngle + s.emissionRange * (unit(m_random) - 0.5);
        // Up is negative y here.
        p.velocity = QPointF(speed * std::cos(angle), -speed * std::sin(angle));
        p.lifetime = s.lifetimeMin + (s.lifetimeMax - s.lifetimeMin) * unit(m_random);
        p.scale = s.scaleMin + (s.scaleMax - s.scaleMin) * unit(m_random);
        m_particles.append(p);
    }
    update();
    emit stepped();
}

double ParticleField::keyed(const double keys[4], const double times[4], double t)
{
    // Finds the first segment ending at or after t and interpolates linearly in it; times must
    // ascend. With keys 0.35, 0.9, 1, 0.4 at times 0, 0.4, 0.7, 1, t = 0.2 is halfway through the
    // first and gives 0.625.
    for (int i = 1; i < 4; ++i) {
        if (t <= times[i]) {
            const double f = (t - times[i - 1]) / (times[i] - times[i - 1]);
            return keys[i - 1] + (keys[i] - keys[i - 1]) * f;
        }
    }
    return keys[3];
}

void ParticleField::paint(QPainter *painter)
{
    const double side = std::min(width(), height());
    if (side <= 0)
        return;
    static const double alphaTimes[4] = {0, 0.2, 0.8, 1};
    static const double scaleTimes[4] = {0, 0.4, 0.7, 1};
    // The scene is scaled to the shorter side and centred: a 600 × 450 item gives fit 1.5 and
    // origin (75, 0).
    const double fit = side / 300.0;
    const QPointF origin((width() - side) / 2, (height() - side) / 2);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setCompositionMode(QPainter::CompositionMode_Plus);
    for (const Particle &p : m_particles) {
        const double t = std::clamp(p.age / p.lifetime, 0.0, 1.0);
        QColor c = m_color;
        // Replaces the colour's own alpha. The clamp covers opacity settings outside 0 to 1.
        c.setAlphaF(std::clamp(keyed(m_settings.alphaKeys, alphaTimes, t), 0.0, 1.0));
        painter->setBrush(c);
        const double radius = 4 * keyed(m_settings.scaleKeys, scaleTimes, t) * fit;
        painter->drawEllipse(origin + p.position * fit, radius, radius);
    }
}
