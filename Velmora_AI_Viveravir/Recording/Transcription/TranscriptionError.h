/*
 * Pairs a failure kind with a reason text and turns the two into the sentence shown to the user.
 * The factories keep kind and payload matched: only a missing model carries no reason.
 */
#pragma once

#include <QString>

// Failures of live transcription, each with its user-facing description.
struct TranscriptionError
{
    enum class Kind { loadFailed, runFailed, modelMissing };

    Kind kind = Kind::runFailed;
    QString payload;

    static TranscriptionError loadFailed(QString reason) { return {Kind::loadFailed, std::move(reason)}; }
    static TranscriptionError runFailed(QString reason) { return {Kind::runFailed, std::move(reason)}; }
    static TranscriptionError modelMissing() { return {Kind::modelMissing, {}}; }

    QString localizedDescription() const
    {
        switch (kind) {
        case Kind::loadFailed:
            return QStringLiteral("Failed to load transcription model: ") + payload;
        case Kind::runFailed:
            return QStringLiteral("Transcription failed: ") + payload;
        case Kind::modelMissing:
            // Leaves the switch for the shared return below, which ignores the payload.
            break;
        }
        return QStringLiteral("Transcription model is not downloaded.");
    }

    // Memberwise, so two load failures with different reasons are unequal.
    friend bool operator==(const TranscriptionError &, const TranscriptionError &) = default;
};
