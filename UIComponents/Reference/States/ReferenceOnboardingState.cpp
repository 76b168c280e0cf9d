/*
 * Mirrors a stored preference in m_complete, which is read once at construction and answers
 * isComplete from then on.
 */
#include "States/ReferenceOnboardingState.h"

#include "Foundation/UserDefaults.h"

ReferenceOnboardingState::ReferenceOnboardingState(UserDefaults &defaults, QObject *parent)
    : OnboardingState(parent), m_defaults(defaults),
      m_complete(defaults.boolValue(QLatin1String(completedKey)).valueOr(false))
{
}

void ReferenceOnboardingState::setComplete(bool complete)
{
    // Stored before the in-memory step, which returns early on an equal value and would otherwise
    // hide the write.
    m_defaults.setBool(QLatin1String(completedKey), complete);
    setCompleteInMemory(complete);
}

void ReferenceOnboardingState::setCompleteInMemory(bool complete)
{
    if (complete == m_complete)
        return;
    m_complete = complete;
    emit isCompleteChanged();
}
