#include "Dictation/DictationController.h"

#include "Dictation/DictationCleanup.h"
#include "Dictation/DictationHotKey.h"
#include "Dictation/DictationStats.h"
#include "Foundation/AppLog.h"
#include "Foundation/DelayScheduler.h"
#include "Foundation/FutureWatch.h"
#include "Foundation/UserDefaults.h"
#include "Onboarding/PermissionsManager.h"
#include "Platform/Speech/PocketSphinxRecognizer.h"
#include "Recording/Audio/AudioRecorder.h"
#include "Recording/RecordingState.h"
#include "Recording/Transcription/TranscriptCleanup.h"
#include "Recording/Transcription/TranscriptionEngine.h"

#include <QTimer>

namespace {

double secondsBetween(std::chrono::steady_clock::time_point from, std::chrono::steady_clock::time_point to)
{
    return std::chrono::duration<double>(to - from).count();
}

} // namespace

DictationController::DictationController(QObject *parent) : DictationController(Dependencies{}, parent) {}

DictationController::DictationController(Dependencies dependencies, QObject *parent)
    : QObject(parent), m_deps(std::move(dependencies))
{
    if (m_deps.audio)
        m_recorder = std::make_unique<AudioRecorder>(*m_deps.audio, m_deps.defaults);
    // Dictation pastes what it hears: the thorough search, not the meeting's lean one.
    m_engine = std::make_unique<TranscriptionEngine>(
        m_deps.recognizer ? m_deps.recognizer : PocketSphinxRecognizer::factory(PocketSphinxRecognizer::Segmenting::atPauses));
}

DictationController::~DictationController()
{
    dropIdleRelease();
    stopPolling();
    m_transient.reset();
    m_cleaningHold.reset();
    if (m_recorder)
        stopCapture();
    if (m_hotKey)
        m_hotKey->stop();
}

void DictationController::setModelFolder(const QString &folder)
{
    m_modelFolder = folder.isEmpty() ? std::nullopt : std::optional<QString>(folder);
}

void DictationController::setSummarizationEngine(std::shared_ptr<SummarizationEngine> engine)
{
    m_cleanup = DictationCleanupModel::over(std::move(engine));
}

void DictationController::setCleanupModel(std::shared_ptr<DictationCleanupModel> model)
{
    m_cleanup = std::move(model);
}

void DictationController::setRecordingState(RecordingState *recordingState)
{
    QPointer<RecordingState> state(recordingState);
    m_recordingIdle = [state] { return state && state->status() == RecordingState::Status::idle; };
}

void DictationController::setPermissions(PermissionsManager *permissions)
{
    m_permissions = permissions;
}

QString DictationController::holdKeyName() const
{
    QString keysym = QString::fromLatin1(HoldKeys::defaultKeysym);
    if (m_deps.defaults) {
        const QString chosen = m_deps.defaults->stringValue(QLatin1String(holdKeyKey)).valueOr(QString());
        if (!chosen.isEmpty())
            keysym = chosen;
    }
    return HoldKeys::displayName(keysym);
}

std::chrono::steady_clock::time_point DictationController::now() const
{
    return m_deps.now ? m_deps.now() : std::chrono::steady_clock::now();
}

DelayScheduler &DictationController::scheduler() const
{
    return m_deps.scheduler ? *m_deps.scheduler : DelayScheduler::qtTimers();
}

void DictationController::track(const QString &event, const QVariantMap &properties)
{
    if (m_deps.track)
        m_deps.track(event, properties);
}

// ---- Enablement ----

void DictationController::enable()
{
    if (m_hotKey)
        return;
    std::unique_ptr<KeyEventSource> source = m_deps.makeKeySource ? m_deps.makeKeySource() : nullptr;
    m_hotKey = std::make_unique<DictationHotKey>(std::move(source));
    QPointer<DictationController> self(this);
    m_hotKey->onDown = [self] {
        if (self)
            self->beginListening(false);
    };
    m_hotKey->onUp = [self] {
        if (self)
            self->finishListening();
    };
    m_hotKey->onEscape = [self] {
        if (self)
            self->cancel();
    };
    m_hotKey->start();
    if (m_phase != Phase::idle)
        m_hotKey->startEscapeMonitor();
    emit enabledChanged();

    const int preload = ++m_preloadGeneration;
    if (m_modelFolder) {
        // A press starts transcribing at once; a disable meanwhile unloads again.
        whenFinished(this, m_engine->load(*m_modelFolder), [this, preload](std::optional<TranscriptionError>) {
            if (preload != m_preloadGeneration)
                m_engine->unload();
        });
    }
    if (m_phase == Phase::idle)
        armIdleRelease();
    if (m_deps.aggressiveModelMemory && m_cleanup) {
        std::shared_ptr<DictationCleanupModel> cleanup = m_cleanup;
        whenFinished(this, cleanup->setKeepWarmForDictation(true), [this, preload, cleanup] {
            if (preload != m_preloadGeneration)
                cleanup->setKeepWarmForDictation(false);
        });
    }
}

void DictationController::disable()
{
    if (m_hotKey) {
        m_hotKey->stop();
        m_hotKey.reset();
        emit enabledChanged();
    }
    if (m_phase != Phase::idle)
        cancelListening();
    dropIdleRelease();
    ++m_preloadGeneration;
    m_engine->unload();
    if (m_deps.aggressiveModelMemory && m_cleanup)
        m_cleanup->setKeepWarmForDictation(false);
}

// ---- A session ----

void DictationController::beginListening(bool fromPill)
{
    if (m_phase != Phase::idle && m_phase != Phase::done)
        return;
    if (!m_recordingIdle || !m_recordingIdle()) {
        showError(tr("Recording in progress"), 1.0);
        return;
    }
    if (!m_permissions)
        return;
    switch (m_permissions->microphone()) {
    case PermissionsManager::Status::granted:
        break;
    case PermissionsManager::Status::denied:
        showError(tr("Microphone access needed"), 1.0);
        return;
    case PermissionsManager::Status::notDetermined:
        m_permissions->request(PermissionsManager::Permission::microphone);
        return;
    }
    if (!m_modelFolder)
        return;

    m_sessionStart = now();
    setLivePartial(QString());
    m_audioLevels = QVector<float>(levelCount, 0.0f);
    emit audioLevelsChanged();
    setPhase(Phase::listening);

    track(QStringLiteral("Dranivo Dictation Started"),
          {{QStringLiteral("entry_point"), fromPill ? QStringLiteral("pill") : QStringLiteral("hotkey")}});
    if (m_deps.playStartSound)
        m_deps.playStartSound();

    m_engine->load(*m_modelFolder);
    if (m_recorder) {
        QPointer<DictationController> self(this);
        TranscriptionEngine *engine = m_engine.get();
        m_recorder->onLevels = [self](std::vector<float> levels) {
            QMetaObject::invokeMethod(
                self.data(),
                [self, levels = std::move(levels)] {
                    if (!self || self->m_phase != Phase::listening)
                        return;
                    self->m_audioLevels = QVector<float>(levels.begin(), levels.end());
                    emit self->audioLevelsChanged();
                },
                Qt::QueuedConnection);
        };
        // The engine outlives every callback: stop() waits for the capture thread.
        m_recorder->onSamples16k = [engine](std::vector<float> samples, std::int64_t) { engine->append(std::move(samples)); };
        m_recorder->start();
    }
    startPolling();
}

void DictationController::startPolling()
{
    stopPolling();
    m_pollTimer = std::make_unique<QTimer>();
    m_pollTimer->setInterval(pollInterval);
    connect(m_pollTimer.get(), &QTimer::timeout, this, &DictationController::pollOnce);
    m_pollTimer->start();
    pollOnce();
}

void DictationController::stopPolling()
{
    m_pollTimer.reset();
}

void DictationController::pollOnce()
{
    if (m_pollInFlight)
        return; // the recogniser is still busy with the last read
    m_pollInFlight = true;
    const int generation = m_sessionGeneration;
    whenFinished(this, m_engine->processAndReadText(), [this, generation](const QString &text) {
        m_pollInFlight = false;
        if (generation == m_sessionGeneration && m_phase == Phase::listening && m_pollTimer)
            setLivePartial(cleanTranscriptText(text));
    });
}

void DictationController::stopCapture()
{
    if (!m_recorder)
        return;
    // The capture thread may be inside a callback until stop() returns; only
    // then can the callbacks go.
    m_recorder->stop();
    m_recorder->onLevels = nullptr;
    m_recorder->onSamples16k = nullptr;
}

void DictationController::finishListening()
{
    if (m_phase != Phase::listening)
        return;
    stopPolling();
    stopCapture();
    const auto start = m_sessionStart;
    m_sessionStart.reset();
    finishSession(start);
}

void DictationController::cancel()
{
    switch (m_phase) {
    case Phase::idle:
        return;
    case Phase::listening:
        cancelListening();
        return;
    case Phase::cleaning:
    case Phase::done:
    case Phase::error:
        ++m_sessionGeneration;
        m_transient.reset();
        m_cleaningHold.reset();
        setLivePartial(QString());
        setPhase(Phase::idle);
        return;
    }
}

void DictationController::cancelListening()
{
    ++m_sessionGeneration;
    stopPolling();
    stopCapture();
    m_engine->withManager([](StreamingSpeechRecognizer *recognizer) {
        if (recognizer)
            recognizer->reset();
    });
    m_sessionStart.reset();
    m_cleaningHold.reset();
    setLivePartial(QString());
    setPhase(Phase::idle);
}

void DictationController::showError(const QString &message, double dismissAfterSeconds)
{
    setPhase(Phase::error, message);
    armTransient(std::chrono::milliseconds(qint64(dismissAfterSeconds * 1000)), [this] {
        if (m_phase == Phase::error)
            setPhase(Phase::idle);
    });
}

void DictationController::dismissCompletion()
{
    if (m_phase == Phase::done)
        setPhase(Phase::idle);
}

void DictationController::armTransient(std::chrono::milliseconds delay, std::function<void()> fn)
{
    m_transient.reset();
    QPointer<DictationController> self(this);
    m_transient = scheduler().schedule(delay, [self, fn = std::move(fn)] {
        if (self)
            fn();
    });
}

// ---- Finishing ----

void DictationController::finishSession(std::optional<std::chrono::steady_clock::time_point> start)
{
    const int generation = m_sessionGeneration;
    const double holdSeconds = start ? secondsBetween(*start, now()) : 0;
    whenFinished(this, m_engine->finishAndReset(), [this, generation, holdSeconds](const QString &raw) {
        if (generation != m_sessionGeneration)
            return; // abandoned meanwhile
        if (holdSeconds < minHoldSeconds || raw.trimmed().isEmpty()) {
            setPhase(Phase::idle);
            setLivePartial(QString());
            return;
        }
        cleanUp(generation, holdSeconds, raw);
    });
}

void DictationController::cleanUp(int generation, double holdSeconds, const QString &raw)
{
    setPhase(Phase::cleaning);
    setLivePartial(QString());
    const auto cleaningStart = now();

    auto hold = [this, generation, holdSeconds, cleaningStart](const QString &text) {
        const double elapsed = secondsBetween(cleaningStart, now());
        if (elapsed >= minCleaningSeconds) {
            completeSession(generation, holdSeconds, text);
            return;
        }
        const auto rest = std::chrono::milliseconds(qint64((minCleaningSeconds - elapsed) * 1000 + 0.5));
        QPointer<DictationController> self(this);
        m_cleaningHold = scheduler().schedule(rest, [self, generation, holdSeconds, text] {
            if (self)
                self->completeSession(generation, holdSeconds, text);
        });
    };

    if (!m_cleanup) {
        hold(cleanTranscriptText(raw));
        return;
    }
    // The continuation holds the model weakly: a model that keeps its pending
    // replies must not keep itself alive through them.
    std::weak_ptr<DictationCleanupModel> cleanup = m_cleanup;
    whenFinished(this, m_cleanup->generate(DictationCleanup::prompt(raw)), [this, raw, hold, cleanup](const SummarizationResult &result) {
        QString text;
        if (const auto *reply = std::get_if<QString>(&result)) {
            text = reply->trimmed();
        } else {
            AppLog::log(AppLog::Category::dictation,
                        QStringLiteral("cleanup failed, falling back to raw cleaner: ")
                            + std::get<SummarizationError>(result).localizedDescription(),
                        AppLog::Level::Error);
            text = cleanTranscriptText(raw);
        }
        if (const auto model = cleanup.lock(); model && m_deps.aggressiveModelMemory)
            model->unloadUnlessKeptWarm();
        hold(text);
    });
}

void DictationController::completeSession(int generation, double holdSeconds, const QString &text)
{
    m_cleaningHold.reset();
    if (generation != m_sessionGeneration)
        return; // dropped: no statistics, no clipboard, no event
    if (text.isEmpty()) {
        setPhase(Phase::idle);
        return;
    }
    const int words = DictationCleanup::wordCount(text);
    TextInserter *inserter = m_deps.inserter.get();
    std::optional<FrontmostApplication> front;
    if (inserter) {
        front = inserter->frontmostApplication();
        if (front && front->identifier.isEmpty())
            front.reset();
    }
    if (m_deps.stats)
        m_deps.stats->record(words, front ? std::optional<QString>(front->identifier) : std::nullopt, holdSeconds);

    bool pasted = false;
    if (inserter) {
        inserter->setClipboardText(text);
        // "Pasted" only when the text really went somewhere: with no focused
        // window there is nothing to paste into, and a keystroke that could
        // not be sent pastes nothing. Otherwise the text waits on the
        // clipboard and the result stays until dismissed.
        pasted = front && inserter->paste(text, *front);
    }
    track(QStringLiteral("Dranivo Dictation Completed"),
          {{QStringLiteral("character_count"), Graphemes::count(text)},
           {QStringLiteral("word_count"), words},
           {QStringLiteral("insert_result"), pasted ? QStringLiteral("pasted") : QStringLiteral("copied_only")}});
    m_transient.reset();
    setPhase(Phase::done, text, pasted);
    emit inserted(text, pasted);
    if (pasted) {
        armTransient(pastedDisplay, [this] {
            if (m_phase == Phase::done && m_autoPasted)
                setPhase(Phase::idle);
        });
    }
}

// ---- Published state ----

void DictationController::setPhase(Phase phase, QString text, bool autoPasted)
{
    const Phase from = m_phase;
    m_phase = phase;
    m_doneText = phase == Phase::done ? text : QString();
    m_autoPasted = phase == Phase::done && autoPasted;
    m_errorMessage = phase == Phase::error ? text : QString();
    if (phase == Phase::idle && from != Phase::idle) {
        // The resting pill shows flat bars, not the last session's levels.
        m_audioLevels = QVector<float>(levelCount, 0.0f);
        emit audioLevelsChanged();
    }
    emit phaseChanged();
    phaseDidChange(from);
}

void DictationController::dropIdleRelease()
{
    if (m_idleRelease)
        m_idleRelease->cancel();
    m_idleRelease.reset();
}

void DictationController::armIdleRelease()
{
    dropIdleRelease();
    QPointer<DictationController> self(this);
    m_idleRelease = scheduler().schedule(idleRelease, [self] {
        if (self && self->m_phase == Phase::idle)
            self->m_engine->unload();
    });
}

void DictationController::phaseDidChange(Phase from)
{
    if ((from == Phase::idle) != (m_phase == Phase::idle)) {
        if (m_phase == Phase::idle && m_hotKey)
            armIdleRelease();
        else
            dropIdleRelease();
    }
    if (!m_hotKey || (from == Phase::idle) == (m_phase == Phase::idle))
        return;
    if (m_phase == Phase::idle)
        m_hotKey->stopEscapeMonitor();
    else
        m_hotKey->startEscapeMonitor();
}

void DictationController::setLivePartial(const QString &text)
{
    if (m_livePartial == text)
        return;
    m_livePartial = text;
    emit livePartialChanged();
}
