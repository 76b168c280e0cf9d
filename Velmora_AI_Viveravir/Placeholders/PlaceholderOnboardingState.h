#pragma once

#include <QObject>

class UserDefaults;

// Stands in for the onboarding flow's state: whether onboarding was finished
// on this installation ("onboarding.completed.v1").
class PlaceholderOnboardingState : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool isComplete READ isComplete WRITE setComplete NOTIFY isCompleteChanged)

public:
    static constexpr const char *completedKey = "onboarding.completed.v1";

    explicit PlaceholderOnboardingState(UserDefaults &defaults, QObject *parent = nullptr);

    bool isComplete() const { return m_complete; }
    // Stores the flag too, as finishing (or resetting) onboarding does.
    Q_INVOKABLE void setComplete(bool complete);

signals:
    void isCompleteChanged();

private:
    UserDefaults &m_defaults;
    bool m_complete = false;
};
