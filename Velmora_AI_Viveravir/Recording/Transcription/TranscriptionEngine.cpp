/*
 * Runs a streaming recogniser on a worker, so that loading, feeding and reading it happen as
 * queued jobs that answer through futures. In the aside mode it holds two recognisers: when a
 * stretch of speech ends, closeAside lets the spare carry on the stream while the first one
 * finishes on a second worker. The finished one comes back as the spare through waitForClosing,
 * which must run before anything replaces, drops or hands over the recognisers. m_closingLock
 * guards only the m_closing flag.
 */
#include "Recording/Transcription/TranscriptionEngine.h"

#include "Platform/Speech/PocketSphinxRecognizer.h"
#include "Foundation/AppLog.h"
#include "Foundation/CrashReporting.h"
#include "Foundation/ModelMemory.h"

#include <QDir>

#include <utility>

// Without Closing::aside there is no m_closer, and the other methods test for that: no audio is
// kept for a spare, and closeAside does its work in place. No recogniser is made until load.
TranscriptionEngine::TranscriptionEngine(StreamingSpeechRecognizerFactory makeRecognizer, Closing closing)
    : m_makeRecognizer(std::move(makeRecognizer))
    , m_closingMode(closing)
    // The closing pass keeps pace with the speech as much as the first does.
    , m_closer(closing == Closing::aside ? std::make_unique<SerialWorker>(&RealtimeKit::raiseLiveAudioThread) : nullptr)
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

// Returns null exactly when it has filled `error`, whether the factory gave nothing or the models
// failed to load.
std::unique_ptr<StreamingSpeechRecognizer> TranscriptionEngine::makeLoaded(const QString &folder,
                                                                        std::optional<TranscriptionError> &error) const
{
    std::unique_ptr<StreamingSpeechRecognizer> recognizer = m_makeRecognizer ? m_makeRecognizer() : nullptr;
    if (!recognizer) {
        error = TranscriptionError::loadFailed(QStringLiteral("no recogniser is available"));
        return nullptr;
    }
    if (auto failure = recognizer->loadModels(folder)) {
        error = TranscriptionError::loadFailed(failure->localizedDescription());
        return nullptr;
    }
    return recognizer;
}

// `before` runs first, on the worker, and its failure ends the load with the current recognisers
// untouched. Asking again for the folder already loaded succeeds without loading anything.
QFuture<std::optional<TranscriptionError>> TranscriptionEngine::load(const QString &folder,
                                                                    std::function<std::optional<TranscriptionError>()> before)
{
    return m_worker.run([this, folder, before = std::move(before)]() -> std::optional<TranscriptionError> {
        if (before) {
            if (auto failure = before())
                return failure;
        }
        waitForClosing();
        // Cleaned so that two spellings of one path, such as "models/" and "models", compare equal
        // and don't cause a reload.
        const QString wanted = QDir::cleanPath(folder);
        if (m_manager && m_loadedFolder == wanted)
            return std::nullopt;
        addBreadcrumb(QStringLiteral("transcription model load started"), AppLog::Category::transcription);
        std::optional<TranscriptionError> error;
        std::unique_ptr<StreamingSpeechRecognizer> recognizer = makeLoaded(wanted, error);
        if (!recognizer)
            return error;
        // Both new recognisers are loaded before either old one is replaced, so a failure leaves
        // the engine as it was. The price is that old and new are held at the same time.
        std::unique_ptr<StreamingSpeechRecognizer> spare;
        if (m_closingMode == Closing::aside) {
            spare = makeLoaded(wanted, error);
            if (!spare)
                return error;
        }
        // The old recognisers are dropped as they are: they are not reset first.
        m_manager = std::move(recognizer);
        m_spare = std::move(spare);
        m_heardSinceHandOver.clear();
        m_loadedFolder = wanted;
        AppLog::log(AppLog::Category::transcription, QStringLiteral("streaming ASR model loaded"));
        addBreadcrumb(QStringLiteral("transcription model load finished"), AppLog::Category::transcription);
        return std::nullopt;
    });
}

QFuture<std::optional<SpeechRecognizerError>> TranscriptionEngine::append(std::vector<float> samples)
{
    return m_worker.run([this, samples = std::move(samples)]() -> std::optional<SpeechRecognizerError> {
        // With nothing loaded the samples are dropped and no error is reported.
        if (!m_manager || samples.empty())
            return std::nullopt;
        // Kept before the recogniser gets them, so the spare's copy has these samples even when
        // the append fails.
        keepForTheSpare(samples);
        return m_manager->append(samples);
    });
}

QFuture<std::optional<SpeechRecognizerError>> TranscriptionEngine::appendAndDecode(std::vector<float> samples)
{
    return m_worker.run([this, samples = std::move(samples)]() -> std::optional<SpeechRecognizerError> {
        if (!m_manager || samples.empty())
            return std::nullopt;
        keepForTheSpare(samples);
        if (auto error = m_manager->append(samples))
            return error;
        return m_manager->processBufferedAudio();
    });
}

QFuture<void> TranscriptionEngine::unload()
{
    return m_worker.run([this] {
        // The closing worker holds only a raw pointer to its recogniser, so its pass must end
        // before the recognisers are destroyed.
        waitForClosing();
        const bool loaded = m_manager != nullptr;
        // The first reset clears the recogniser's stream; the one on the pointer below destroys
        // it.
        if (m_manager)
            m_manager->reset();
        m_manager.reset();
        m_spare.reset();
        m_heardSinceHandOver.clear();
        m_loadedFolder.clear();
        if (loaded)
            returnFreedHeapMemory(); // the model's buffers, freed just now
        AppLog::log(AppLog::Category::transcription, QStringLiteral("streaming ASR model unloaded"));
    });
}

void TranscriptionEngine::keepForTheSpare(const std::vector<float> &samples)
{
    // A closing recogniser counts as well as a spare, since it will be the spare at the next
    // hand-over and needs the audio heard meanwhile.
    if (!m_closer || (!m_spare && !m_closingRecognizer))
        return;
    m_heardSinceHandOver.insert(m_heardSinceHandOver.end(), samples.begin(), samples.end());
    // Dropped a second at a time from the front.
    constexpr std::size_t dropSamples = 16000;
    if (m_heardSinceHandOver.size() > heardForTheSpare + dropSamples) {
        // Whole blocks only: 40000 samples over the limit drop 32000 and leave 8000 over. Erasing
        // from the front moves everything behind it, so doing it in blocks avoids that cost on
        // each append.
        const std::size_t drop = (m_heardSinceHandOver.size() - heardForTheSpare) / dropSamples * dropSamples;
        m_heardSinceHandOver.erase(m_heardSinceHandOver.begin(), m_heardSinceHandOver.begin() + std::ptrdiff_t(drop));
    }
}

// Blocks until the closing pass is done, then takes its recogniser back as the spare; returns at
// once when none was handed over. Jobs queued on m_worker wait along with it.
void TranscriptionEngine::waitForClosing()
{
    if (!m_closingRecognizer)
        return;
    {
        std::unique_lock guard(m_closingLock);
        m_closingDone.wait(guard, [this] { return !m_closing; });
    }
    m_spare = std::move(m_closingRecognizer);
}

// A recogniser whose pass has ended stays in m_closingRecognizer until waitForClosing collects it,
// so the pointer alone doesn't tell that work is going on; the flag does.
bool TranscriptionEngine::closingUnderWay()
{
    if (!m_closingRecognizer)
        return false;
    std::lock_guard guard(m_closingLock);
    return m_closing;
}

// Ends the current stretch with `closing` while new audio goes to the other recogniser. `closing`
// may run on either worker, and must accept null, which it gets when nothing is loaded.
void TranscriptionEngine::closeAside(std::function<void(StreamingSpeechRecognizer *)> closing)
{
    m_worker.run([this, closing = std::move(closing)]() mutable {
        // The spare is the stretch before this one's recogniser: its
        // closing comes first.
        waitForClosing();
        if (!m_closer || !m_spare || !m_manager) {
            closing(m_manager.get());
            return;
        }
        // The spare has to take up the stream before `closing` runs, because that may finish and
        // reset the recogniser it continues from.
        m_spare->continueStreamOf(*m_manager, m_heardSinceHandOver);
        m_heardSinceHandOver.clear();
        // Three moves in one: the current recogniser goes to closing, the spare becomes current,
        // and the spare's place stays empty until waitForClosing fills it.
        m_closingRecognizer = std::exchange(m_manager, std::move(m_spare));
        {
            // Set before the job is queued; set afterwards, it could overwrite the false of a job
            // that had already ended, and waitForClosing would never return.
            std::lock_guard guard(m_closingLock);
            m_closing = true;
        }
        m_closer->run([this, recognizer = m_closingRecognizer.get(), closing = std::move(closing)] {
            closing(recognizer);
            std::lock_guard guard(m_closingLock);
            m_closing = false;
            m_closingDone.notify_all();
        });
    });
}

QString TranscriptionEngine::processAndReadTextNow(StreamingSpeechRecognizer *recognizer)
{
    // processBufferedAudio returns an error when it fails, so an empty string can mean a failure
    // as well as nothing heard.
    if (!recognizer || recognizer->processBufferedAudio())
        return {};
    return recognizer->currentText();
}

QString TranscriptionEngine::finishAndResetNow(StreamingSpeechRecognizer *recognizer)
{
    if (!recognizer)
        return {};
    // The result is held before the reset, which is done even when finishing failed, so the
    // recogniser starts its next stretch afresh. A failure gives an empty string.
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
    return m_worker.run([this] {
        // The answer comes only after a closing pass still running has ended.
        waitForClosing();
        return m_manager ? m_loadedFolder : QString();
    });
}
