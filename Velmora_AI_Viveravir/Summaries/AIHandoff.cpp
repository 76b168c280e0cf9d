/*
 * Keeps one table of assistants and derives names, limits and addresses from it. A hand-off goes
 * through buildPrompt(), which makes the text, then url(), which measures it, encodes it into the
 * query and passes the result through isAssistantAddress() before returning it. Nothing here
 * changes between calls, and a prompt that does not fit yields no address, not a shortened one.
 */
#include "AIHandoff.h"

#include "Summaries/TextLength.h"

namespace {

struct ProviderInfo
{
    AIProvider provider;
    const char *raw;
    const char *displayName;
    const char *icon;
    int limit;
    const char *host;
    const char *promptPrefix; // everything up to and including "?q="
    const char *home;
};

// Every assistant is reached over https, the desktop assistant included,
// so a hand-off can never start another program through a URL scheme.
const ProviderInfo kProviders[] = {
    {AIProvider::claude, "claude", "Claude", "ProviderClaude", 14'000, "claude.ai", "https://claude.ai/new?q=", "https://claude.ai/new"},
    {AIProvider::chatGPT, "chatGPT", "ChatGPT", "ProviderChatGPT", 6'000, "chatgpt.com", "https://chatgpt.com/?q=", "https://chatgpt.com"},
    {AIProvider::perplexity, "perplexity", "Perplexity", "ProviderPerplexity", 4'000, "www.perplexity.ai",
     "https://www.perplexity.ai/search?q=", "https://www.perplexity.ai"},
};

// Looks a provider up by its enum value. The first row, Claude, answers for a value without a row,
// so a new provider needs its own row in the table as well as an entry in all().
const ProviderInfo &info(AIProvider provider)
{
    for (const ProviderInfo &p : kProviders)
        if (p.provider == provider)
            return p;
    return kProviders[0];
}

} // namespace

namespace AIProviders {

const QList<AIProvider> &all()
{
    static const QList<AIProvider> providers{AIProvider::claude, AIProvider::chatGPT, AIProvider::perplexity};
    return providers;
}

QString rawValue(AIProvider provider) { return QLatin1String(info(provider).raw); }

std::optional<AIProvider> fromRawValue(const QString &raw)
{
    for (const ProviderInfo &p : kProviders)
        if (raw == QLatin1String(p.raw))
            return p.provider;
    return std::nullopt;
}

QString displayName(AIProvider provider) { return QLatin1String(info(provider).displayName); }
QString iconName(AIProvider provider) { return QLatin1String(info(provider).icon); }
int characterLimit(AIProvider provider) { return info(provider).limit; }

} // namespace AIProviders

namespace AIHandoff {

QString buildPrompt(const QString &title, const QString &instruction, const QList<TranscriptLine> &lines, bool isLive)
{
    QString prompt = QStringLiteral("Meeting: \"") + title + QStringLiteral("\"\n\n");
    const QString trimmed = instruction.trimmed();
    // An instruction of nothing but white space counts as empty and gets the default request.
    prompt += trimmed.isEmpty() ? QStringLiteral("Summarize this meeting and pull out the key decisions and action items.") : trimmed;
    prompt += QStringLiteral("\n\n");
    if (isLive)
        prompt += QString::fromUtf8("(Note: this meeting is still in progress — the transcript below is partial.)\n\n");
    prompt += QStringLiteral("Transcript:\n\n");
    QStringList rendered;
    rendered.reserve(lines.size());
    // A line with time 00:12, isMe set and text Hi becomes "[00:12] Me: Hi".
    for (const TranscriptLine &line : lines)
        rendered.append(QLatin1Char('[') + line.time + QStringLiteral("] ") + (line.isMe ? QStringLiteral("Me") : QStringLiteral("Them"))
                        + QStringLiteral(": ") + line.text);
    prompt += rendered.join(QLatin1Char('\n'));
    return prompt;
}

std::optional<QUrl> url(AIProvider provider, const QString &prompt)
{
    const ProviderInfo &p = info(provider);
    // The limit applies to the prompt before encoding, which can make it longer: "a&b" counts as 3
    // characters but travels as "a%26b".
    if (graphemeCount(prompt) > p.limit)
        return std::nullopt;
    // Only the unreserved characters stay as they are; "&", "=", "+", "#",
    // spaces and line breaks are all encoded, so the prompt stays one value.
    const QByteArray encoded = prompt.toUtf8().toPercentEncoding();
    const QUrl address = QUrl::fromEncoded(QByteArray(p.promptPrefix) + encoded, QUrl::StrictMode);
    // The host in promptPrefix must match a host in the table, or no address comes back even for a
    // short prompt.
    if (!address.isValid() || !isAssistantAddress(address))
        return std::nullopt;
    return address;
}

QUrl homeURL(AIProvider provider) { return QUrl(QString::fromLatin1(info(provider).home)); }

bool isAssistantAddress(const QUrl &address)
{
    // A port of -1 means that none was written, so even an explicit 443 is refused. Hosts must
    // match in full, so a subdomain that is not in the table fails too.
    if (!address.isValid() || address.scheme() != QLatin1String("https") || !address.userInfo().isEmpty() || address.port() != -1)
        return false;
    for (const ProviderInfo &p : kProviders)
        if (address.host() == QLatin1String(p.host))
            return true;
    return false;
}

} // namespace AIHandoff
