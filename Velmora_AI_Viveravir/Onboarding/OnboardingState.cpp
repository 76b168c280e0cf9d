/*
 * Moves onboarding through four steps in a fixed order and keeps the finished flag in
 * UserDefaults. The base class changes steps through setStep and finishes through the virtual
 * setComplete, so it needs no knowledge of storage. StoredOnboardingState reads the flag once at
 * construction, then answers from memory and writes each setComplete call through to the defaults.
 */
#include "Onboarding/OnboardingState.h"

#include "Foundation/AppLog.h"
#include "Foundation/UserDefaults.h"

// Differs from stepName for two-word steps: modelDownload gives "model_download" here and
// "modelDownload" there.
QString OnboardingState::stepEventName(Step step)
{
    switch (step) {
    case Step::welcome: return QStringLiteral("welcome");
    case Step::permissions: return QStringLiteral("permissions");
    case Step::modelDownload: return QStringLiteral("model_download");
    case Step::connectCalendar: return QStringLiteral("connect_calendar");
    }
    return {};
}

QString OnboardingState::stepName(Step step)
{
    switch (step) {
    case Step::welcome: return QStringLiteral("welcome");
    case Step::permissions: return QStringLiteral("permissions");
    case Step::modelDownload: return QStringLiteral("modelDownload");
    case Step::connectCalendar: return QStringLiteral("connectCalendar");
    }
    return {};
}

void OnboardingState::advance()
{
    switch (m_step) {
    case Step::welcome: setStep(Step::permissions); break;
    case Step::permissions: setStep(Step::modelDownload); break;
    case Step::modelDownload: setStep(Step::connectCalendar); break;
    // The last step changes only the flag; m_step stays at connectCalendar.
    case Step::connectCalendar: complete(); break;
    }
    if (logsSteps())
        AppLog::log(AppLog::Category::app, QStringLiteral("onboarding advanced to: ") + stepName(m_step));
}

bool OnboardingState::advanceFrom(Step from)
{
    // The isComplete test is needed because finishing leaves m_step at connectCalendar: a second
    // advanceFrom(connectCalendar) would otherwise complete again.
    if (m_step != from || isComplete())
        return false;
    advance();
    return true;
}

void OnboardingState::complete()
{
    setComplete(true);
    if (logsSteps())
        AppLog::log(AppLog::Category::app, QStringLiteral("onboarding completed"));
}

void OnboardingState::reset()
{
    // Cleared before the step moves, so a stepChanged handler already reads isComplete as false.
    setComplete(false);
    setStep(Step::welcome);
}

void OnboardingState::setStep(Step step)
{
    if (m_step == step)
        return;
    m_step = step;
    emit stepChanged();
}

StoredOnboardingState::StoredOnboardingState(UserDefaults &defaults, QObject *parent)
    : OnboardingState(parent)
    , m_defaults(defaults)
    , m_complete(defaults.boolValue(QLatin1String(completedKey)).valueOr(false))
{
}

void StoredOnboardingState::setComplete(bool complete)
{
    m_defaults.setBool(QLatin1String(completedKey), complete);
    if (m_complete == complete)
        return;
    m_complete = complete;
    emit isCompleteChanged();
}
