#pragma once

#include "AnimationStep.h"
#include "DesignTimer.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <optional>

// The frame counter of the text spinner: steps through its style's frames at
// the style's interval divided by `speed` while the spinner is on screen,
// starts from the first frame whenever it comes on screen or the
// reduce-motion setting changes, and stands on the middle frame while motion
// is reduced. The application's spinners use the braille style.
class DotSpinnerTicker : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY activeChanged)
    Q_PROPERTY(bool reduceMotion READ reduceMotion WRITE setReduceMotion NOTIFY reduceMotionChanged)
    Q_PROPERTY(Style style READ style WRITE setStyle NOTIFY styleChanged)
    // The frames and seconds per frame of the Custom style.
    Q_PROPERTY(QStringList customFrames READ customFrames WRITE setCustomFrames NOTIFY styleChanged)
    Q_PROPERTY(double customInterval READ customInterval WRITE setCustomInterval NOTIFY styleChanged)
    Q_PROPERTY(double speed READ speed WRITE setSpeed NOTIFY speedChanged)
    // The page's shared step, when it has one: the frame then advances on
    // each of its steps instead of on a timer of its own, so the spinner
    // draws in the same frames as the page's other animations.
    Q_PROPERTY(AnimationStep *step READ step WRITE setStep NOTIFY stepChanged)
    Q_PROPERTY(int index READ index NOTIFY frameChanged)
    Q_PROPERTY(QString frame READ frame NOTIFY frameChanged)
    Q_PROPERTY(int longestFrame READ longestFrame NOTIFY styleChanged)
public:
    enum Style { Custom, Braille, BrailleDouble, Dots, Bounce, Line, Bar, Pulse };
    Q_ENUM(Style)

    // The braille interval.
    static constexpr int intervalMs = 80;
    // No frame is shorter: a zero, negative or infinitely fast step would
    // otherwise spin the main thread.
    static constexpr double shortestFrameSeconds = 1.0 / 60.0;
    static const QStringList &brailleFrames();
    static QString stillFrame();
    static QStringList framesOf(Style style, const QStringList &custom = {});
    // Seconds per frame of a style at speed 1.
    static double intervalOf(Style style, double customInterval = 0);
    // The time per frame the ticker runs at: the interval divided by the
    // speed (at most 100 times slower), never under 1/60 s; none when the
    // interval is not a finite number, which leaves the spinner still.
    static std::optional<std::chrono::milliseconds> frameTime(double interval, double speed);
    // Characters as the user sees them, of the longest frame; 1 with none.
    static int longestFrameOf(const QStringList &frames);

    explicit DotSpinnerTicker(QObject *parent = nullptr);
    explicit DotSpinnerTicker(DesignTimerFactory &timers, QObject *parent = nullptr);

    bool active() const { return m_active; }
    void setActive(bool active);
    bool reduceMotion() const { return m_reduceMotion; }
    void setReduceMotion(bool reduce);
    Style style() const { return m_style; }
    void setStyle(Style style);
    QStringList customFrames() const { return m_customFrames; }
    void setCustomFrames(const QStringList &frames);
    double customInterval() const { return m_customInterval; }
    void setCustomInterval(double seconds);
    double speed() const { return m_speed; }
    void setSpeed(double speed);
    AnimationStep *step() const { return m_step; }
    void setStep(AnimationStep *step);

    QStringList frames() const { return framesOf(m_style, m_customFrames); }
    int index() const { return m_index; }
    QString frame() const;
    int longestFrame() const { return longestFrameOf(frames()); }
    // On its own timer, or following a step while on screen and moving.
    bool ticking() const { return m_timer->isActive() || m_onStep; }

signals:
    void activeChanged();
    void reduceMotionChanged();
    void styleChanged();
    void speedChanged();
    void stepChanged();
    void frameChanged();

private:
    void restart();
    void tick();
    void stepped();

    std::unique_ptr<DesignTimer> m_timer;
    QPointer<AnimationStep> m_step;
    QMetaObject::Connection m_stepConnection;
    bool m_onStep = false;
    bool m_active = false;
    bool m_reduceMotion = false;
    Style m_style = Braille;
    QStringList m_customFrames;
    double m_customInterval = 0.08;
    double m_speed = 1.0;
    int m_index = 0;
    // The page's step time not yet shown as a frame.
    std::chrono::milliseconds m_stepCarry{0};
};
