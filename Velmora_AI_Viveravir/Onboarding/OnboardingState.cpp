#include "Onboarding/OnboardingState.h"

#include "Foundation/UserDefaults.h"

StoredOnboardingState::StoredOnboardingState(UserDefaults &defaults, QObject *parent)
    : OnboardingState(parent)
    , m_defaults(defaults)
    , m_complete(defaults.boolValue(QLatin1String(completedKey)).valueOr(false))
{
}

void StoredOnboardingState::setComplete(bool complete)
{
    if (m_complete == complete)
        return;
    m_complete = complete;
    m_defaults.setBool(QLatin1String(completedKey), complete);
    emit isCompleteChanged();
}
