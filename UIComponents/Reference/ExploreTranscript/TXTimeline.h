#pragma once

#include "Design/DesignTimer.h"

#include <QDateTime>
#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>

// The periodic clock of one live gallery element: while running it reads the
// wall clock every `interval` milliseconds and publishes the moment as
// seconds since 2001-01-01 UTC. It keeps nothing else; what is drawn at that
// moment is the phase functions' business. Its view runs it only while it is
// on screen and motion is not reduced.
class TXTimeline : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int interval READ interval WRITE setInterval NOTIFY intervalChanged)
    Q_PROPERTY(bool running READ running WRITE setRunning NOTIFY runningChanged)
    Q_PROPERTY(double time READ time NOTIFY timeChanged)
public:
    using Clock = std::function<QDateTime()>;

    explicit TXTimeline(QObject *parent = nullptr);
    TXTimeline(DesignTimerFactory &timers, Clock clock, QObject *parent = nullptr);

    int interval() const { return m_interval; }
    void setInterval(int ms);
    bool running() const { return m_running; }
    void setRunning(bool running);
    double time() const { return m_time; }
    bool ticking() const { return m_timer->isActive(); }

signals:
    void intervalChanged();
    void runningChanged();
    void timeChanged();

private:
    void restart();
    void read();

    std::unique_ptr<DesignTimer> m_timer;
    Clock m_clock;
    int m_interval = 90;
    bool m_running = false;
    double m_time = 0;
};
