#pragma once

#include "DesignTimer.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <memory>

// Lets an endless decorative animation run while its view is on screen, and
// then only for a while: `running` turns true when the view comes on screen
// (`active`) and false `duration` milliseconds later or when it leaves the
// screen, so a page left alone holds a still frame and the renderer rests.
// Coming on screen again grants a new while.
class MotionBudget : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY activeChanged)
    Q_PROPERTY(int duration READ duration WRITE setDuration NOTIFY durationChanged)
    Q_PROPERTY(bool running READ running NOTIFY runningChanged)
public:
    explicit MotionBudget(QObject *parent = nullptr);
    explicit MotionBudget(DesignTimerFactory &timers, QObject *parent = nullptr);

    bool active() const { return m_active; }
    void setActive(bool active);
    int duration() const { return m_duration; }
    // A change while running counts from now.
    void setDuration(int milliseconds);
    bool running() const { return m_running; }

    // Long enough for a page's entrance, short enough that a page left alone
    // comes to rest within seconds.
    static constexpr int defaultDuration = 8000;

signals:
    void activeChanged();
    void durationChanged();
    void runningChanged();

private:
    void update();
    void setRunning(bool running);

    std::unique_ptr<DesignTimer> m_timer;
    bool m_active = false;
    int m_duration = defaultDuration;
    bool m_running = false;
};
