/*
 * Chooses the one screen to show from the answers of the input callbacks. decide() checks
 * onboarding, then permissions, then models, and the first unmet condition wins. inputsChanged()
 * compares a fresh snapshot with the last one, runs the matching reactions and then decides again.
 * screenChanged is emitted only when the result differs.
 */
#include "RootGate.h"

#include <QMetaObject>

RootGate::RootGate(Inputs inputs, Reactions reactions, QObject *parent)
    : QObject(parent)
    , m_in(std::move(inputs))
    , m_react(std::move(reactions))
{
    // The first snapshot is the baseline for inputsChanged(), so the values found at construction
    // trigger no reaction.
    m_last = read();
    m_screen = decide();
}

QString RootGate::screenName(Screen screen)
{
    switch (screen) {
    case Screen::onboarding: return QStringLiteral("onboarding");
    case Screen::permissions: return QStringLiteral("permissions");
    case Screen::modelDownload: return QStringLiteral("modelDownload");
    case Screen::main: return QStringLiteral("main");
    }
    return {};
}

RootGate::Snapshot RootGate::read() const
{
    return {m_in.onboardingComplete(), m_in.canRecord(), m_in.gatedDownloadMode(), m_in.modelsComplete(),
            m_in.transcriptionReady()};
}

RootGate::Screen RootGate::decide()
{
    if (!m_in.onboardingComplete())
        return Screen::onboarding;
    if (isInsideLaunchGate())
        return Screen::permissions;
    if (requiredModelsReady())
        return Screen::main;
    return Screen::modelDownload;
}

bool RootGate::isInsideLaunchGate()
{
    if (m_insideLaunchGate)
        return *m_insideLaunchGate;
    // Storing goes through redecide(), which calls decide() and so could come back here; it is
    // therefore queued. Once true is stored, gaining the permission does not open the gate;
    // continuePastPermissions() does.
    const bool value = !m_in.canRecord();
    // Decided once, on a later turn; until then each decision computes it again.
    QMetaObject::invokeMethod(this, [this, value] {
        if (!m_insideLaunchGate)
            setInsideLaunchGate(value);
    }, Qt::QueuedConnection);
    return value;
}

bool RootGate::requiredModelsReady() const
{
    // With gated mode on, transcription ready and modelsComplete() false, the answer is false
    // before the waiver and true after it.
    return m_in.gatedDownloadMode() && !m_summaryModelWaived ? m_in.modelsComplete() : m_in.transcriptionReady();
}

void RootGate::continueWithoutSummaryModel()
{
    if (m_summaryModelWaived || !m_in.transcriptionReady())
        return;
    m_summaryModelWaived = true;
    redecide();
}

bool RootGate::isAppGated() const
{
    if (!m_in.onboardingComplete())
        return true;
    // An undecided gate counts as passed here; unlike decide(), this does not ask canRecord().
    if (m_insideLaunchGate.value_or(false))
        return true;
    return !requiredModelsReady();
}

void RootGate::continuePastPermissions()
{
    setInsideLaunchGate(false);
}

void RootGate::setInsideLaunchGate(bool value)
{
    m_insideLaunchGate = value;
    redecide();
}

void RootGate::permissionStateChanged(bool canRecord)
{
    // Losing the permission closes the gate again even after the user went past it; gaining it
    // leaves the gate as it was.
    if (!canRecord)
        setInsideLaunchGate(true);
    if (m_react.breadcrumb)
        m_react.breadcrumb(QStringLiteral("permission state changed"), AppLog::Category::permissions,
                           {{QStringLiteral("can_record"), canRecord}});
}

void RootGate::onboardingCompletionChanged(bool complete)
{
    if (complete) {
        if (m_react.breadcrumb)
            m_react.breadcrumb(QStringLiteral("onboarding completed"), AppLog::Category::app, {});
        if (m_react.registerHotKey)
            m_react.registerHotKey();
    } else if (m_react.unregisterHotKey) {
        m_react.unregisterHotKey();
    }
}

void RootGate::modelDownloadCompletionChanged(bool complete)
{
    if (complete && m_react.breadcrumb)
        m_react.breadcrumb(QStringLiteral("model download gate cleared"), AppLog::Category::download, {});
    // Runs when completion is lost as well as when it is reached.
    if (m_react.prewarmSummaryModelIfLegacy)
        m_react.prewarmSummaryModelIfLegacy();
}

void RootGate::inputsChanged()
{
    const Snapshot now = read();
    const Snapshot before = m_last;
    // Stored before the reactions run, so a reaction that leads back here does not see the same
    // change twice.
    m_last = now;
    if (now.canRecord != before.canRecord)
        permissionStateChanged(now.canRecord);
    if (now.onboardingComplete != before.onboardingComplete)
        onboardingCompletionChanged(now.onboardingComplete);
    if (now.modelsComplete != before.modelsComplete)
        modelDownloadCompletionChanged(now.modelsComplete);
    if (now.transcriptionReady != before.transcriptionReady && m_react.applyDictationPreference)
        m_react.applyDictationPreference();
    redecide();
}

void RootGate::redecide()
{
    const Screen next = decide();
    if (next == m_screen)
        return;
    m_screen = next;
    emit screenChanged();
}
