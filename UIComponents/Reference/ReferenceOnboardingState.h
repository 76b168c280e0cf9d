#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

class UserDefaults;

// Whether the reference build's onboarding is complete, kept in its own
// preferences under "onboarding.completed.v1". The onboarding flow itself
// stands as a placeholder page that completes it.
class ReferenceOnboardingState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The mock environment makes it")
    Q_PROPERTY(bool isComplete READ isComplete WRITE setComplete NOTIFY isCompleteChanged)
public:
    static constexpr const char *completedKey = "onboarding.completed.v1";

    explicit ReferenceOnboardingState(UserDefaults &defaults, QObject *parent = nullptr);
    bool isComplete() const { return m_complete; }
    void setComplete(bool complete);
    Q_INVOKABLE void complete() { setComplete(true); }
    Q_INVOKABLE void reset() { setComplete(false); }
    // Sets the flag for this run only; the stored value stays as it was.
    void setCompleteInMemory(bool complete);

signals:
    void isCompleteChanged();

private:
    UserDefaults &m_defaults;
    bool m_complete = false;
};
