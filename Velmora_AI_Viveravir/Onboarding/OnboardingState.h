#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class UserDefaults;

// Which onboarding page is up, and whether onboarding was finished on this
// installation. The step is not stored: an unfinished onboarding starts
// again at the welcome page. Main thread only.
class OnboardingState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The application owns the onboarding state")
    Q_CLASSINFO("RegisterEnumClassesUnscoped", "false")
    Q_PROPERTY(bool isComplete READ isComplete NOTIFY isCompleteChanged)
    Q_PROPERTY(Step step READ step NOTIFY stepChanged)

public:
    enum class Step { welcome, permissions, modelDownload, connectCalendar };
    Q_ENUM(Step)

    // "welcome", "permissions", "model_download", "connect_calendar".
    static QString stepEventName(Step step);
    // The case name, as log lines write it.
    static QString stepName(Step step);

    using QObject::QObject;

    Step step() const { return m_step; }
    virtual bool isComplete() const = 0;
    // Stores the flag (also when it is already set).
    Q_INVOKABLE virtual void setComplete(bool complete) = 0;

    // The next step, or onboarding finished from the last one.
    Q_INVOKABLE void advance();
    // advance(), only while the step is still `from`: a page's late
    // completion cannot move on a step it no longer shows.
    Q_INVOKABLE bool advanceFrom(Step from);
    Q_INVOKABLE void complete();
    // Back to the welcome page, not finished.
    Q_INVOKABLE void reset();

signals:
    void isCompleteChanged();
    void stepChanged();

protected:
    // Steps and the completion go to the application log.
    virtual bool logsSteps() const { return true; }

private:
    void setStep(Step step);

    Step m_step = Step::welcome;
};

// The finished flag kept under "onboarding.completed.v1".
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
