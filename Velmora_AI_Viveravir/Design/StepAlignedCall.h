#pragma once

#include "AnimationStep.h"

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <functional>

// Holds a change for the next beat of a page's AnimationStep, so that it is
// drawn in the frame the step draws anyway rather than in one of its own.
// While the step runs, the calls made between two steps fold into one run
// at the next step; with no step, or a stopped one, a call runs at once,
// and a call held when the step stops or goes away runs then.
class StepAlignedCall : public QObject
{
    Q_OBJECT
public:
    explicit StepAlignedCall(std::function<void()> run, QObject *parent = nullptr);

    void setStep(AnimationStep *step);
    AnimationStep *step() const { return m_step; }

    void request();
    bool pending() const { return m_pending; }

private:
    void runPending();

    std::function<void()> m_run;
    QPointer<AnimationStep> m_step;
    QList<QMetaObject::Connection> m_connections;
    bool m_pending = false;
};
