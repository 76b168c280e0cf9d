/*
 * Backs the general settings pane by forwarding to injected dependencies. The summary mode is kept
 * in the summarization state, whose change signal is relayed, so the switch and its explanation
 * refresh together. The callbacks are optional, but the summarization state is required and must
 * outlive this model, which holds it as a plain pointer.
 */
#include "Settings/GeneralPaneModel.h"

#include "Foundation/AppInfo.h"
#include "Summaries/SummarizationSettingsState.h"

GeneralPaneModel::GeneralPaneModel(Dependencies deps, QObject *parent)
    : QObject(parent)
    , m_deps(std::move(deps))
{
    Q_ASSERT(m_deps.summarization);
    connect(m_deps.summarization, &SummarizationSettingsState::autoSummarizeChanged, this, &GeneralPaneModel::autoSummarizeChanged);
}

QString GeneralPaneModel::versionString(const AppInfo *info)
{
    // A null info and a missing entry both become "?", so with neither entry present the result is
    // "? (?)".
    const auto read = [info](const char *key) {
        const std::optional<QString> s = info ? info->string(QLatin1String(key)) : std::nullopt;
        return s.value_or(QStringLiteral("?"));
    };
    return read("CFBundleShortVersionString") + QStringLiteral(" (") + read("CFBundleVersion") + QStringLiteral(")");
}

bool GeneralPaneModel::autoSummarize() const
{
    return m_deps.summarization->autoSummarize();
}

void GeneralPaneModel::setAutoSummarize(bool value)
{
    // An unchanged value returns early, so it is neither stored nor reported as a usage event.
    if (value == autoSummarize())
        return;
    m_deps.summarization->setAutoSummarize(value);
    if (m_deps.track) {
        m_deps.track(QStringLiteral("Dranivo Summarization Mode Changed"),
                     {{QStringLiteral("mode"), value ? QStringLiteral("automatic") : QStringLiteral("manual")},
                      {QStringLiteral("entry_point"), QStringLiteral("settings")}});
    }
}

QString GeneralPaneModel::modeExplanation() const
{
    return autoSummarize() ? tr("Summaries generate on their own once a recording finishes.")
                           : tr("Recordings keep their transcript; open a note and tap Summarize when you're ready.");
}

void GeneralPaneModel::checkForUpdates()
{
    // Readiness is asked again at the moment of the call, because the state the pane last read may
    // be out of date.
    if (canCheckForUpdates() && m_deps.checkForUpdates)
        m_deps.checkForUpdates();
}

void GeneralPaneModel::showWhatsNew()
{
    if (m_deps.presentWhatsNew)
        m_deps.presentWhatsNew();
}
