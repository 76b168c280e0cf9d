/*
 * Reads the automatic-summary switch from the defaults once, at construction, with false when none
 * is stored; later reads use the member, and the setter updates both.
 */
#include "SummarizationSettingsState.h"

#include "Foundation/UserDefaults.h"

#include <QPointer>

SummarizationSettingsState::SummarizationSettingsState(UserDefaults &defaults, QObject *parent)
    : QObject(parent)
    , m_defaults(defaults)
    , m_autoSummarize(defaults.boolValue(QLatin1String(autoSummarizeKey)).valueOr(false))
{
}

void SummarizationSettingsState::setAutoSummarize(bool value)
{
    m_autoSummarize = value;
    emit autoSummarizeChanged();
    m_defaults.setBool(QLatin1String(autoSummarizeKey), m_autoSummarize);
}

std::function<bool()> SummarizationSettingsState::autoSummarizeQuery(SummarizationSettingsState *settings)
{
    // The weak pointer lets the returned query outlive the settings object.
    return [guarded = QPointer<SummarizationSettingsState>(settings)] { return guarded && guarded->autoSummarize(); };
}
