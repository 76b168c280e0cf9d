#pragma once

#include <QList>
#include <QString>
#include <QUrl>
#include <optional>

// The external assistant a question about a note is handed to. Raw values
// are what is stored and what usage events carry.
enum class AIProvider { claude, chatGPT, perplexity };

namespace AIProviders {
const QList<AIProvider> &all();
QString rawValue(AIProvider provider);
std::optional<AIProvider> fromRawValue(const QString &raw);
QString displayName(AIProvider provider);
QString iconName(AIProvider provider);
// Longest prompt, in characters, that still travels in the address.
int characterLimit(AIProvider provider);
} // namespace AIProviders

// Builds the hand-off prompt and the address that opens an assistant with
// it. Pure functions: nothing is opened or copied here.
namespace AIHandoff {

struct TranscriptLine
{
    QString time; // already formatted by the caller
    bool isMe = false;
    QString text;
};

QString buildPrompt(const QString &title, const QString &instruction, const QList<TranscriptLine> &lines, bool isLive);

// The address with the prompt in its "q" query, or none when the prompt is
// longer than the provider takes (the caller then copies it instead).
std::optional<QUrl> url(AIProvider provider, const QString &prompt);

// The assistant's start address.
QUrl homeURL(AIProvider provider);

// Whether an address is one of the assistants' own https addresses: the
// only addresses the hand-off may open.
bool isAssistantAddress(const QUrl &address);

} // namespace AIHandoff
