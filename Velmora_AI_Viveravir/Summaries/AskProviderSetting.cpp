/*
 * Maps the stored provider name to a known assistant on each read, with Claude as the fallback,
 * and stores only names that AIProviders knows.
 */
#include "Summaries/AskProviderSetting.h"

#include "Foundation/UserDefaults.h"
#include "Summaries/AIHandoff.h"

AskProviderSetting::AskProviderSetting(UserDefaults &defaults, QObject *parent)
    : QObject(parent)
    , m_defaults(defaults)
{
}

QString AskProviderSetting::providerRaw() const
{
    const QString stored = m_defaults.stringValue(QLatin1String(key)).valueOr(QString());
    return AIProviders::rawValue(AIProviders::fromRawValue(stored).value_or(AIProvider::claude));
}

void AskProviderSetting::setProviderRaw(const QString &raw)
{
    const auto provider = AIProviders::fromRawValue(raw);
    // The comparison uses the resolved value: with nothing stored, setting "claude" neither writes
    // nor signals.
    if (!provider || raw == providerRaw())
        return;
    m_defaults.setString(QLatin1String(key), AIProviders::rawValue(*provider));
    emit providerRawChanged();
}
