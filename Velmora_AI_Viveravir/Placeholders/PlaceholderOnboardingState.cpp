#include "PlaceholderOnboardingState.h"

#include "Foundation/UserDefaults.h"

PlaceholderOnboardingState::PlaceholderOnboardingState(UserDefaults &defaults, QObject *parent)
    : QObject(parent)
    , m_defaults(defaults)
    , m_complete(defaults.boolValue(QLatin1String(completedKey)).valueOr(false))
{
}

void PlaceholderOnboardingState::setComplete(bool complete)
{
    if (m_complete == complete)
        return;
    m_complete = complete;
    m_defaults.setBool(QLatin1String(completedKey), complete);
    emit isCompleteChanged();
}
