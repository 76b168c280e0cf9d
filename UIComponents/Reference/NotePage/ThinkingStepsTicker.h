#pragma once

#include "Foundation/DelayScheduler.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <memory>

// The staged progress of a list of thinking steps: the current step moves
// on every `stepDuration` seconds until the last one, which stays current.
// Showing the list starts again from the first step; with reduce motion the
// list is shown finished up to its last step at once. A step of 0 s still
// advances only once per turn of the event loop.
class ThinkingStepsTicker : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int stepCount READ stepCount WRITE setStepCount NOTIFY stepCountChanged)
    Q_PROPERTY(double stepDuration READ stepDuration WRITE setStepDuration NOTIFY stepDurationChanged)
    Q_PROPERTY(int active READ active NOTIFY activeChanged)
    Q_PROPERTY(bool running READ running NOTIFY runningChanged)
public:
    explicit ThinkingStepsTicker(QObject *parent = nullptr);
    // Tests hand in their own clock.
    explicit ThinkingStepsTicker(DelayScheduler &scheduler, QObject *parent = nullptr);
    ~ThinkingStepsTicker() override;

    int stepCount() const { return m_stepCount; }
    void setStepCount(int count);
    double stepDuration() const { return m_stepDuration; }
    // Seconds; not a finite, non-negative number counts as 0.
    void setStepDuration(double seconds);
    int active() const { return m_active; }
    bool running() const { return bool(m_pending); }

    Q_INVOKABLE void show(bool reduceMotion);
    Q_INVOKABLE void hide();

signals:
    void stepCountChanged();
    void stepDurationChanged();
    void activeChanged();
    void runningChanged();

private:
    void setActive(int active);
    void scheduleNext();
    void cancelPending();

    DelayScheduler &m_scheduler;
    int m_stepCount = 0;
    double m_stepDuration = 0.9;
    int m_active = 0;
    std::unique_ptr<ScheduledCall> m_pending;
};
