/*
 * Carries a summary failure as a value: a kind that selects the wording and a message with the
 * details. The static functions build it, localizedDescription() adds a readable prefix for the
 * user, and debugDescription() joins caseName() and the message for logs.
 */
#pragma once

#include <QString>

// The summary engine's failure: a fixed prefix per case and a message.
struct SummarizationError
{
    enum class Kind { modelNotFound, loadFailed, generationFailed, parseFailure };

    Kind kind = Kind::generationFailed;
    // Holds the detail without any prefix, since localizedDescription() adds one; a prefix stored
    // here would appear twice.
    QString message;

    // The braces fill the members in declaration order, so kind has to stay declared before
    // message.
    static SummarizationError modelNotFound(QString m) { return {Kind::modelNotFound, std::move(m)}; }
    static SummarizationError loadFailed(QString m) { return {Kind::loadFailed, std::move(m)}; }
    static SummarizationError generationFailed(QString m) { return {Kind::generationFailed, std::move(m)}; }
    static SummarizationError parseFailure(QString m) { return {Kind::parseFailure, std::move(m)}; }

    // What the user reads.
    QString localizedDescription() const
    {
        switch (kind) {
        case Kind::modelNotFound: return QStringLiteral("Summary model files missing: ") + message;
        case Kind::loadFailed: return QStringLiteral("Couldn't load summary model: ") + message;
        case Kind::generationFailed: return QStringLiteral("Summary generation failed: ") + message;
        case Kind::parseFailure: return QStringLiteral("Couldn't read summary output: ") + message;
        }
        // Reached only if kind holds a value outside the enum; the bare message is then returned.
        return message;
    }

    QString caseName() const
    {
        switch (kind) {
        case Kind::modelNotFound: return QStringLiteral("modelNotFound");
        case Kind::loadFailed: return QStringLiteral("loadFailed");
        case Kind::generationFailed: return QStringLiteral("generationFailed");
        case Kind::parseFailure: return QStringLiteral("parseFailure");
        }
        return {};
    }

    // The case and its message, as diagnostics write it: modelNotFound("...").
    QString debugDescription() const { return caseName() + QStringLiteral("(\"") + message + QStringLiteral("\")"); }

    // Compares kind and message, so two load failures with different details are not equal.
    bool operator==(const SummarizationError &) const = default;
};
