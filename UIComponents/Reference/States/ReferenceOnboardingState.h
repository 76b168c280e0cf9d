#pragma once

#include "Onboarding/OnboardingState.h"

#include <QtQml/qqmlregistration.h>

class UserDefaults;

// The reference build's onboarding state: the application's steps, with the
// finished flag kept in the reference build's own preferences under
// "onboarding.completed.v1", and nothing logged. The mock environment can
// mark it finished for one run without storing it.
class ReferenceOnboardingState : public OnboardingState
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The mock environment makes it")
public:
    static constexpr const char *completedKey = "onboarding.completed.v1";

    explicit ReferenceOnboardingState(UserDefaults &defaults, QObject *parent = nullptr);
    bool isComplete() const override { return m_complete; }
    // Stores the flag, also when it is already set.
    void setComplete(bool complete) override;
    // Sets the flag for this run only; the stored value stays as it was.
    void setCompleteInMemory(bool complete);

protected:
    bool logsSteps() const override { return false; }

private:
    UserDefaults &m_defaults;
    bool m_complete = false;
};
