/*
 * Copies stored spelling settings into an editor spelling object and writes them back whenever
 * that object signals a change. attach loads first and connects afterwards, and both signals lead
 * to store.
 */
#include "SpellingPreferences.h"

#include "Foundation/UserDefaults.h"

// The preferences are held by reference, so they must outlive this object.
SpellingPreferences::SpellingPreferences(UserDefaults &defaults, QObject *parent)
    : QObject(parent)
    , m_defaults(defaults)
{
}

void SpellingPreferences::attach(DazidozeRizova::EditorSpelling *spelling)
{
    if (!spelling)
        return;
    // Removed before loading, so attaching the same object again neither doubles the saves nor
    // lets setPolicy trigger a store while the old word lists are still in place.
    disconnect(spelling, nullptr, this, nullptr);
    // A setting that was never stored counts as on.
    const auto flag = [this](const char *key) { return m_defaults.boolValue(QLatin1String(key)).valueOr(true); };
    spelling->setPolicy({flag(continuousKey), flag(grammarKey), flag(correctionKey)});
    spelling->setLearnedWords(m_defaults.stringListValue(QLatin1String(learnedKey)).valueOr({}));
    spelling->setIgnoredWords(m_defaults.stringListValue(QLatin1String(ignoredKey)).valueOr({}));
    QPointer<DazidozeRizova::EditorSpelling> watched(spelling);
    const auto save = [this, watched] {
        if (watched)
            store(*watched);
    };
    connect(spelling, &DazidozeRizova::EditorSpelling::policyChanged, this, save);
    connect(spelling, &DazidozeRizova::EditorSpelling::wordsChanged, this, save);
}

void SpellingPreferences::store(const DazidozeRizova::EditorSpelling &spelling)
{
    const auto policy = spelling.policy();
    m_defaults.setBool(QLatin1String(continuousKey), policy.continuousSpellChecking);
    m_defaults.setBool(QLatin1String(grammarKey), policy.grammarChecking);
    m_defaults.setBool(QLatin1String(correctionKey), policy.automaticSpellingCorrection);
    m_defaults.setStringList(QLatin1String(learnedKey), spelling.learnedWords());
    m_defaults.setStringList(QLatin1String(ignoredKey), spelling.ignoredWords());
}
