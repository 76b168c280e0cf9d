#include "Recording/Transcription/TranscriptionEngine.h"

#include "Platform/Speech/PocketSphinxRecognizer.h"
#include "Foundation/AppLog.h"
#include "Foundation/CrashReporting.h"
#include "Foundation/ModelMemory.h"

#include <QDir>

TranscriptionEngine::TranscriptionEngine(StreamingSpeechRecognizerFactory makeRecognizer)
    : m_makeRecognizer(std::move(makeRecognizer))
{
}

TranscriptionEngine::~TranscriptionEngine() = default;

StreamingSpeechRecognizerFactory TranscriptionEngine::defaultRecognizerFactory()
{
    // Each pause's closing passes run while the speech goes on, so the
    // finish that ends a line has little left to decode.
    return PocketSphinxRecognizer::factory(PocketSphinxRecognizer::Segmenting::atPauses, PocketSphinxRecognizer::Search::lean);
}

StreamingSpeechRecognizerFactory TranscriptionEngine::defaultFarEndRecognizerFactory()
{
    // Each line of the far end is one utterance, its last passes run over
    // all of it: its first turn and a turn cut at pocketsphinx's own pauses
    // came out cut short or lost, at the cost of its lines coming a little
    // later. The user's side keeps the pauses' shorter finish, which hears
    // the user better.
    return PocketSphinxRecognizer::factory(PocketSphinxRecognizer::Segmenting::wholeUtterance, PocketSphinxRecognizer::Search::lean);
}

QFuture<std::optional<TranscriptionError>> TranscriptionEngine::load(const QString &folder,
                                                                    std::function<std::optional<TranscriptionError>()> before)
{
    return m_worker.run([this, folder, before = std::move(before)]() -> std::optional<TranscriptionError> {
        if (before) {
            if (auto failure = before())
                return failure;
        }
        const QString wanted = QDir::cleanPath(folder);
        if (m_manager && m_loadedFolder == wanted)
            return std::nullopt;
        addBreadcrumb(QStringLiteral("transcription model load started"), AppLog::Category::transcription);
        std::unique_ptr<StreamingSpeechRecognizer> recognizer = m_makeRecognizer ? m_makeRecognizer() : nullptr;
        if (!recognizer)
            return TranscriptionError::loadFailed(QStringLiteral("no recogniser is available"));
        if (auto error = recognizer->loadModels(wanted))
            return TranscriptionError::loadFailed(error->localizedDescription());
        // The old recogniser is dropped as it is: it is not reset first.
        m_manager = std::move(recognizer);
        m_loadedFolder = wanted;
        AppLog::log(AppLog::Category::transcription, QStringLiteral("streaming ASR model loaded"));
        addBreadcrumb(QStringLiteral("transcription model load finished"), AppLog::Category::transcription);
        return std::nullopt;
    });
}

QFuture<std::optional<SpeechRecognizerError>> TranscriptionEngine::append(std::vector<float> samples)
{
    return m_worker.run([this, samples = std::move(samples)]() -> std::optional<SpeechRecognizerError> {
        if (!m_manager || samples.empty())
            return std::nullopt;
        return m_manager->append(samples);
    });
}

QFuture<std::optional<SpeechRecognizerError>> TranscriptionEngine::appendAndDecode(std::vector<float> samples)
{
    return m_worker.run([this, samples = std::move(samples)]() -> std::optional<SpeechRecognizerError> {
        if (!m_manager || samples.empty())
            return std::nullopt;
        if (auto error = m_manager->append(samples))
            return error;
        return m_manager->processBufferedAudio();
    });
}

QFuture<void> TranscriptionEngine::unload()
{
    return m_worker.run([this] {
        const bool loaded = m_manager != nullptr;
        if (m_manager)
            m_manager->reset();
        m_manager.reset();
        m_loadedFolder.clear();
        if (loaded)
            returnFreedHeapMemory(); // the model's buffers, freed just now
        AppLog::log(AppLog::Category::transcription, QStringLiteral("streaming ASR model unloaded"));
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
