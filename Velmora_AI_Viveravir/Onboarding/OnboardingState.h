#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

class UserDefaults;

// Whether onboarding was finished on this installation.
class OnboardingState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The application owns the onboarding state")
    Q_PROPERTY(bool isComplete READ isComplete NOTIFY isCompleteChanged)

public:
    using QObject::QObject;

    virtual bool isComplete() const = 0;
    // Finishing (or resetting) onboarding.
    Q_INVOKABLE virtual void setComplete(bool complete) = 0;

signals:
    void isCompleteChanged();
};

// Until the guided flow exists: only the stored flag
// ("onboarding.completed.v1"), which the stub screen's button sets.
class StoredOnboardingState final : public OnboardingState
{
public:
    static constexpr const char *completedKey = "onboarding.completed.v1";

    explicit StoredOnboardingState(UserDefaults &defaults, QObject *parent = nullptr);

    bool isComplete() const override { return m_complete; }
    void setComplete(bool complete) override;

private:
    UserDefaults &m_defaults;
    bool m_complete = false;
};
