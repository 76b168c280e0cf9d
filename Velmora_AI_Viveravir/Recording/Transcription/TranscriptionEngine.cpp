#include "Recording/Transcription/TranscriptionEngine.h"

#include "Platform/Speech/PocketSphinxRecognizer.h"
#include "Foundation/AppLog.h"
#include "Foundation/CrashReporting.h"
#include "Foundation/ModelMemory.h"

#include <QDir>

#include <utility>

TranscriptionEngine::TranscriptionEngine(StreamingSpeechRecognizerFactory makeRecognizer)
    : m_makeRecognizer(std::move(makeRecognizer))
{
}

TranscriptionEngine::~TranscriptionEngine() = default;

StreamingSpeechRecognizerFactory TranscriptionEngine::defaultRecognizerFactory()
{
    // Each pause's closing passes run while the speech goes on, so the
    // finish that ends a line has little left to decode.
    return PocketSphinxRecognizer::factory(PocketSphinxRecognizer::Segmenting::atPauses);
}

QFuture<std::optional<TranscriptionError>> TranscriptionEngine::load(const QString &folder,
                                                                    std::function<std::optional<TranscriptionError>()> before)
{
    return m_worker.run([this, folder, before = std::move(before)]() -> std::optional<TranscriptionError> {
        if (before) {
            if (auto failure = before()) {
                if (!m_manager)
                    m_waiting.clear(); // no recogniser of this session will hear it
                return failure;
            }
        }
        const QString wanted = QDir::cleanPath(folder);
        if (m_manager && m_loadedFolder == wanted)
            return std::nullopt;
        addBreadcrumb(QStringLiteral("transcription model load started"), AppLog::Category::transcription);
        std::unique_ptr<StreamingSpeechRecognizer> recognizer = m_makeRecognizer ? m_makeRecognizer() : nullptr;
        if (!recognizer)
            return TranscriptionError::loadFailed(QStringLiteral("no recogniser is available"));
        if (auto error = recognizer->loadModels(wanted)) {
            if (!m_manager)
                m_waiting.clear(); // no recogniser of this session will hear it
            return TranscriptionError::loadFailed(error->localizedDescription());
        }
        // The old recogniser is dropped as it is: it is not reset first.
        m_manager = std::move(recognizer);
        m_loadedFolder = wanted;
        // What the capture delivered while the model loaded: the start of
        // the recording, often the first words.
        if (!m_waiting.empty()) {
            const std::vector<float> waiting = std::exchange(m_waiting, {});
            if (!m_manager->append(waiting))
                (void)m_manager->processBufferedAudio();
        }
        AppLog::log(AppLog::Category::transcription, QStringLiteral("streaming ASR model loaded"));
        addBreadcrumb(QStringLiteral("transcription model load finished"), AppLog::Category::transcription);
        return std::nullopt;
    });
}

std::optional<SpeechRecognizerError> TranscriptionEngine::take(std::vector<float> samples, bool decode)
{
    if (samples.empty())
        return std::nullopt;
    if (!m_manager) {
        m_waiting.insert(m_waiting.end(), samples.begin(), samples.end());
        if (m_waiting.size() > waitingAudioLimit)
            m_waiting.erase(m_waiting.begin(), m_waiting.end() - std::ptrdiff_t(waitingAudioLimit));
        return std::nullopt;
    }
    if (auto error = m_manager->append(samples))
        return error;
    return decode ? m_manager->processBufferedAudio() : std::nullopt;
}

QFuture<std::optional<SpeechRecognizerError>> TranscriptionEngine::append(std::vector<float> samples)
{
    return m_worker.run([this, samples = std::move(samples)]() mutable { return take(std::move(samples), false); });
}

QFuture<std::optional<SpeechRecognizerError>> TranscriptionEngine::appendAndDecode(std::vector<float> samples)
{
    return m_worker.run([this, samples = std::move(samples)]() mutable { return take(std::move(samples), true); });
}

QFuture<void> TranscriptionEngine::unload()
{
    return m_worker.run([this] {
        const bool loaded = m_manager != nullptr;
        if (m_manager)
            m_manager->reset();
        m_manager.reset();
        m_loadedFolder.clear();
        m_waiting.clear();
        if (loaded)
            returnFreedHeapMemory(); // the model's buffers, freed just now
        AppLog::log(AppLog::Category::transcription, QStringLiteral("streaming ASR model unloaded"));
    });
}

QFuture<void> TranscriptionEngine::reset()
{
    return m_worker.run([this] {
        m_waiting.clear();
        if (m_manager)
            m_manager->reset();
    });
}

QString TranscriptionEngine::processAndReadTextNow(StreamingSpeechRecognizer *recognizer)
{
    if (!recognizer || recognizer->processBufferedAudio())
        return {};
    return recognizer->currentText();
}

QString TranscriptionEngine::finishAndResetNow(StreamingSpeechRecognizer *recognizer)
{
    if (!recognizer)
        return {};
    auto finished = recognizer->finish();
    recognizer->reset();
    if (auto *text = std::get_if<QString>(&finished))
        return *text;
    return {};
}

QFuture<QString> TranscriptionEngine::processAndReadText() { return withManager(&processAndReadTextNow); }

QFuture<QString> TranscriptionEngine::finishAndReset() { return withManager(&finishAndResetNow); }

QFuture<QString> TranscriptionEngine::loadedFolder()
{
    return m_worker.run([this] { return m_manager ? m_loadedFolder : QString(); });
}
