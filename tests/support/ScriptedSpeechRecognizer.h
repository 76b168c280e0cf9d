#pragma once

#include "Platform/Speech/StreamingSpeechRecognizer.h"

#include <QStringList>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>

// A recogniser for tests of its callers: it "hears" words at a fixed rate
// (one word of `script` per `samplesPerWord` appended samples) and fails on
// request. Its record of calls is shared, so a test keeps it after the
// engine has taken the recogniser.
class ScriptedSpeechRecognizer final : public StreamingSpeechRecognizer
{
public:
    struct Record
    {
        std::mutex lock;
        QStringList calls;
        long long appendedSamples = 0;
        std::optional<SpeechRecognizerError> failLoad;
        std::optional<SpeechRecognizerError> failProcess;
        std::optional<SpeechRecognizerError> failFinish;
        // Runs first in every finish, outside the lock (a test holds a
        // closing there until it lets it go).
        std::function<void()> atFinish;

        QStringList callsSnapshot()
        {
            std::lock_guard guard(lock);
            return calls;
        }
    };

    ScriptedSpeechRecognizer(QStringList script, long long samplesPerWord, std::shared_ptr<Record> record)
        : m_script(std::move(script)), m_samplesPerWord(samplesPerWord), m_record(std::move(record)) {}

    static StreamingSpeechRecognizerFactory factory(QStringList script, long long samplesPerWord, std::shared_ptr<Record> record)
    {
        return [=] { return std::make_unique<ScriptedSpeechRecognizer>(script, samplesPerWord, record); };
    }

    std::optional<SpeechRecognizerError> loadModels(const QString &folder) override
    {
        note(QStringLiteral("load ") + folder);
        std::lock_guard guard(m_record->lock);
        return m_record->failLoad;
    }
    std::optional<SpeechRecognizerError> append(std::span<const float> samples) override
    {
        note(QStringLiteral("append %1").arg(samples.size()));
        std::lock_guard guard(m_record->lock);
        m_record->appendedSamples += qint64(samples.size());
        m_buffered += qint64(samples.size());
        return std::nullopt;
    }
    std::optional<SpeechRecognizerError> processBufferedAudio() override
    {
        note(QStringLiteral("process"));
        std::lock_guard guard(m_record->lock);
        if (m_record->failProcess)
            return m_record->failProcess;
        m_heard += m_buffered;
        m_buffered = 0;
        return std::nullopt;
    }
    QString currentText() override
    {
        note(QStringLiteral("text"));
        return heardText();
    }
    QString heardText() const
    {
        const qsizetype words = std::min<qsizetype>(m_script.size(), qsizetype(m_heard / std::max(1LL, m_samplesPerWord)));
        return m_script.mid(0, words).join(u' ');
    }
    std::variant<QString, SpeechRecognizerError> finish() override
    {
        note(QStringLiteral("finish"));
        std::function<void()> atFinish;
        {
            std::lock_guard guard(m_record->lock);
            atFinish = m_record->atFinish;
        }
        if (atFinish)
            atFinish();
        {
            std::lock_guard guard(m_record->lock);
            if (m_record->failFinish)
                return *m_record->failFinish;
        }
        m_heard += m_buffered;
        m_buffered = 0;
        return heardText();
    }
    void reset() override
    {
        note(QStringLiteral("reset"));
        m_heard = 0;
        m_buffered = 0;
    }
    // Notes how much it was given to follow, and its first sample.
    void continueStreamOf(StreamingSpeechRecognizer &, std::span<const float> missed) override
    {
        note(QStringLiteral("follow %1 from %2").arg(missed.size()).arg(missed.empty() ? 0.0f : missed.front()));
    }

private:
    void note(const QString &call)
    {
        std::lock_guard guard(m_record->lock);
        m_record->calls << call;
    }

    QStringList m_script;
    long long m_samplesPerWord;
    std::shared_ptr<Record> m_record;
    long long m_heard = 0;
    long long m_buffered = 0;
};
