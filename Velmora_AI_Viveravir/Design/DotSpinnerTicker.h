#pragma once

#include "DesignTimer.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>
#include <memory>

// The frame counter of the braille dot spinner: ticks every 80 ms while the
// spinner is on screen, starts from the first frame whenever it comes on
// screen or the reduce-motion setting changes, and stands on one still frame
// while motion is reduced.
class DotSpinnerTicker : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY activeChanged)
    Q_PROPERTY(bool reduceMotion READ reduceMotion WRITE setReduceMotion NOTIFY reduceMotionChanged)
    Q_PROPERTY(int index READ index NOTIFY frameChanged)
    Q_PROPERTY(QString frame READ frame NOTIFY frameChanged)
    Q_PROPERTY(int longestFrame READ longestFrame CONSTANT)
public:
    static constexpr int intervalMs = 80;
    static const QStringList &brailleFrames();
    static QString stillFrame();

    explicit DotSpinnerTicker(QObject *parent = nullptr);
    explicit DotSpinnerTicker(DesignTimerFactory &timers, QObject *parent = nullptr);

    bool active() const { return m_active; }
    void setActive(bool active);
    bool reduceMotion() const { return m_reduceMotion; }
    void setReduceMotion(bool reduce);
    int index() const { return m_index; }
    QString frame() const;
    int longestFrame() const;
    bool ticking() const { return m_timer->isActive(); }

signals:
    void activeChanged();
    void reduceMotionChanged();
    void frameChanged();

private:
    void restart();
    void tick();

    std::unique_ptr<DesignTimer> m_timer;
    bool m_active = false;
    bool m_reduceMotion = false;
    int m_index = 0;
};
