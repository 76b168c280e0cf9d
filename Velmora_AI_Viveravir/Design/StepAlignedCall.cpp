#include "StepAlignedCall.h"

StepAlignedCall::StepAlignedCall(std::function<void()> run, QObject *parent) : QObject(parent), m_run(std::move(run)) {}

void StepAlignedCall::setStep(AnimationStep *step)
{
    if (step == m_step)
        return;
    for (const auto &c : std::as_const(m_connections))
        disconnect(c);
    m_connections.clear();
    m_step = step;
    if (m_step) {
        m_connections << connect(m_step, &AnimationStep::stepped, this, &StepAlignedCall::runPending)
                      << connect(m_step, &AnimationStep::runningChanged, this, [this] {
                             if (!m_step->running())
                                 runPending();
                         })
                      << connect(m_step, &QObject::destroyed, this, &StepAlignedCall::runPending);
    }
    if (!m_step || !m_step->running())
        runPending();
}

void StepAlignedCall::request()
{
    if (m_step && m_step->running()) {
        m_pending = true;
        return;
    }
    m_pending = false;
    m_run();
}

void StepAlignedCall::runPending()
{
    if (!m_pending)
        return;
    m_pending = false;
    m_run();
}
