#pragma once

#include "Platform/Speech/StreamingSpeechRecognizer.h"
#include "Platform/Speech/VoiceActivityDetector.h"
#include "Foundation/UserDefaults.h"
#include "Recording/RecordingState.h"
#include "Recording/State/NoteRecords.h"
#include "support/TempDir.h"
#include "support/Waiting.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPointer>
#include <QPromise>
#include <QThread>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <atomic>
#include <deque>
#include <mutex>
#include <ostream>

inline void PrintTo(const QString &text, std::ostream *out) { *out << '"' << text.toStdString() << '"'; }

using Waiting::pumpUntil;

// Time moves only when the test says so; delayed work runs in due order.
class FakeClock final : public RecordingClock
{
public:
    // Read and scheduled on from any thread (the capture worker dates audio
    // with it, the live loop's thread schedules its ticks); moved by the
    // test's thread only, which runs what falls due.
    QDateTime now() const override
    {
        std::lock_guard guard(m_lock);
        return m_now;
    }
    void setNow(const QDateTime &at)
    {
        std::lock_guard guard(m_lock);
        m_now = at;
    }
    void singleShot(int ms, QObject *context, std::function<void()> work) override
    {
        std::lock_guard guard(m_lock);
        m_pending.push_back({m_now.addMSecs(ms), m_sequence++, QPointer<QObject>(context), std::move(work)});
    }
    void advance(int ms)
    {
        const QDateTime target = now().addMSecs(ms);
        for (;;) {
            Pending job;
            {
                std::lock_guard guard(m_lock);
                auto next = std::min_element(m_pending.begin(), m_pending.end(), [](const Pending &a, const Pending &b) {
                    return a.due < b.due || (a.due == b.due && a.sequence < b.sequence);
                });
                if (next == m_pending.end() || next->due > target)
                    break;
                job = std::move(*next);
                m_pending.erase(next);
                m_now = job.due;
            }
            if (job.context)
                job.work();
        }
        setNow(target);
    }
    int pendingCount() const
    {
        std::lock_guard guard(m_lock);
        return int(m_pending.size());
    }

private:
    struct Pending
    {
        QDateTime due;
        long long sequence;
        QPointer<QObject> context;
        std::function<void()> work;
    };
    mutable std::mutex m_lock;
    QDateTime m_now = QDateTime(QDate(2026, 3, 14), QTime(9, 5, 7), Qt::UTC);
    std::vector<Pending> m_pending;
    long long m_sequence = 0;
};

class FakeTelemetry final : public RecordingTelemetry
{
public:
    struct Line
    {
        AppLog::Category category;
        QString message;
        AppLog::Level level;
    };
    struct Event
    {
        QString name;
        QVariantMap properties;
    };
    std::vector<Line> lines;
    std::vector<Event> breadcrumbs; // name = message, properties = data
    std::vector<Event> events;
    std::vector<Event> errors; // name = description, properties = detail
    QStringList systemLines;

    void log(AppLog::Category category, const QString &message, AppLog::Level level) override
    {
        lines.push_back({category, message, level});
    }
    void breadcrumb(const QString &message, AppLog::Category, const QVariantMap &data) override { breadcrumbs.push_back({message, data}); }
    void track(const QString &event, const QVariantMap &properties) override { events.push_back({event, properties}); }
    void reportError(const ReportedError &error, AppLog::Category, const QVariantMap &detail) override
    {
        errors.push_back({error.description, detail});
    }
    void systemLog(const QString &message) override { systemLines << message; }

    QStringList messages() const
    {
        QStringList out;
        for (const Line &l : lines)
            out << l.message;
        return out;
    }
    bool logged(const QString &message) const { return messages().contains(message); }
    QStringList eventNames() const
    {
        QStringList out;
        for (const Event &e : events)
            out << e.name;
        return out;
    }
    const Event *event(const QString &name) const
    {
        for (const Event &e : events)
            if (e.name == name)
                return &e;
        return nullptr;
    }
    void clear()
    {
        lines.clear();
        breadcrumbs.clear();
        events.clear();
        errors.clear();
        systemLines.clear();
    }
};

// A recogniser whose text the test writes. Its record is shared, so the test
// keeps it after the engine has taken the recogniser, and so are a side's
// recognisers when it holds more than one: what they were appended is the
// side's one stream of audio, and each finish is dated where its
// recogniser's part of that stream ended, whenever the finish runs.
struct PuppetScript
{
    std::mutex lock;
    QString text;
    // When set, every utterance the recogniser starts hears this text, so a
    // test that feeds faster than the worker finishes still has words in
    // each stretch however late the finishes run.
    QString everyUtterance;
    QStringList calls;
    // "prepare", "resume" and "finish", each with the samples appended by then.
    QStringList endOfSpeech;
    std::vector<size_t> appendSizes;
    std::vector<float> appendFirstSamples;
    std::vector<float> heard; // every sample appended, in order
    std::size_t decoded = 0; // of those, how many had been through processBufferedAudio
    // How many appends each finish came after.
    std::vector<size_t> appendsAtFinish;
    // The samples and appends of the stream that recognisers have finished
    // or dropped (by their reset).
    std::size_t closedSamples = 0;
    std::size_t closedAppends = 0;
    bool failLoad = false;
    bool failProcess = false;
    bool failFinish = false;

    void say(const QString &value)
    {
        std::lock_guard guard(lock);
        text = value;
    }
    void sayInEveryUtterance(const QString &value)
    {
        std::lock_guard guard(lock);
        text = value;
        everyUtterance = value;
    }
    QStringList callsSnapshot()
    {
        std::lock_guard guard(lock);
        return calls;
    }
    QStringList endOfSpeechSnapshot()
    {
        std::lock_guard guard(lock);
        return endOfSpeech;
    }
    std::vector<float> firstSamples()
    {
        std::lock_guard guard(lock);
        return appendFirstSamples;
    }
    std::vector<size_t> appendsAtEachFinish()
    {
        std::lock_guard guard(lock);
        return appendsAtFinish;
    }
    std::vector<size_t> appendedSizes()
    {
        std::lock_guard guard(lock);
        return appendSizes;
    }
    std::vector<float> heardSamples()
    {
        std::lock_guard guard(lock);
        return heard;
    }
    std::size_t decodedSamples()
    {
        std::lock_guard guard(lock);
        return decoded;
    }
};

class PuppetRecognizer final : public StreamingSpeechRecognizer
{
public:
    explicit PuppetRecognizer(std::shared_ptr<PuppetScript> script) : m_script(std::move(script)) {}

    std::optional<SpeechRecognizerError> loadModels(const QString &folder) override
    {
        std::lock_guard guard(m_script->lock);
        m_script->calls << QStringLiteral("load ") + folder;
        if (m_script->failLoad)
            return SpeechRecognizerError{QStringLiteral("no model here")};
        return std::nullopt;
    }
    std::optional<SpeechRecognizerError> append(std::span<const float> samples) override
    {
        std::lock_guard guard(m_script->lock);
        m_script->appendSizes.push_back(samples.size());
        m_script->appendFirstSamples.push_back(samples.empty() ? 0.0f : samples.front());
        m_script->heard.insert(m_script->heard.end(), samples.begin(), samples.end());
        m_samples += samples.size();
        ++m_appends;
        return std::nullopt;
    }
    std::optional<SpeechRecognizerError> processBufferedAudio() override
    {
        std::lock_guard guard(m_script->lock);
        if (m_script->failProcess)
            return SpeechRecognizerError{QStringLiteral("decode failed")};
        m_script->decoded = m_script->heard.size();
        return std::nullopt;
    }
    QString currentText() override
    {
        std::lock_guard guard(m_script->lock);
        return m_script->text;
    }
    std::variant<QString, SpeechRecognizerError> finish() override
    {
        std::lock_guard guard(m_script->lock);
        m_script->calls << QStringLiteral("finish");
        m_script->endOfSpeech << QStringLiteral("finish %1").arg(m_script->closedSamples + m_samples);
        m_script->appendsAtFinish.push_back(m_script->closedAppends + m_appends);
        if (m_script->failFinish)
            return SpeechRecognizerError{QStringLiteral("finish failed")};
        return m_script->text;
    }
    std::optional<SpeechRecognizerError> prepareFinish() override
    {
        std::lock_guard guard(m_script->lock);
        m_script->endOfSpeech << QStringLiteral("prepare %1").arg(m_script->heard.size());
        return std::nullopt;
    }
    std::optional<SpeechRecognizerError> resumeSpeech() override
    {
        std::lock_guard guard(m_script->lock);
        m_script->endOfSpeech << QStringLiteral("resume %1").arg(m_script->heard.size());
        return std::nullopt;
    }
    void reset() override
    {
        std::lock_guard guard(m_script->lock);
        m_script->calls << QStringLiteral("reset");
        m_script->text = m_script->everyUtterance;
        m_script->closedSamples += m_samples;
        m_script->closedAppends += m_appends;
        m_samples = 0;
        m_appends = 0;
    }

private:
    std::shared_ptr<PuppetScript> m_script;
    // Appended to this recogniser since its last reset.
    std::size_t m_samples = 0;
    std::size_t m_appends = 0;
};

class FakeMicrophone final : public MicrophoneCapture
{
public:
    QStringList calls;
    bool running = false;
    bool paused = false;
    std::optional<QString> error;

    void start(const std::optional<QString> &path) override
    {
        calls << QStringLiteral("start ") + (path ? QFileInfo(*path).fileName() : QStringLiteral("(no file)"));
        running = true;
        if (path) { // the capture writes its file as it starts
            QFile file(*path);
            if (file.open(QIODevice::WriteOnly))
                file.write(QByteArray(44, '\0'));
        }
    }
    void stop() override
    {
        calls << QStringLiteral("stop");
        running = false;
    }
    bool isRunning() const override { return running; }
    void setPaused(bool value) override
    {
        calls << (value ? QStringLiteral("pause") : QStringLiteral("unpause"));
        paused = value;
    }
    std::optional<QString> lastError() const override { return error; }
};

class FakeSystemAudio final : public SystemAudioSource
{
public:
    QStringList calls;
    bool running = false;
    bool paused = false;
    std::optional<QString> failCreate;
    std::optional<QString> failStart;

    std::optional<QString> createTapAndAggregateDevice() override
    {
        calls << QStringLiteral("create");
        return failCreate;
    }
    std::optional<QString> start(const QString &path) override
    {
        calls << QStringLiteral("start ") + QFileInfo(path).fileName();
        if (failStart)
            return failStart;
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(QByteArray(44, '\0'));
        return std::nullopt;
    }
    void stop() override
    {
        calls << QStringLiteral("stop");
        running = false;
    }
    bool isRunning() const override { return running; }
    void setRunning(bool value) override { running = value; }
    void setPaused(bool value) override
    {
        calls << (value ? QStringLiteral("pause") : QStringLiteral("unpause"));
        paused = value;
    }
};

// Echo canceller stand-in: returns the microphone samples halved, or none.
// The capture's worker calls it; the test reads a snapshot.
struct FakeEchoRecord
{
    std::mutex lock;
    QStringList calls;
    std::atomic<bool> swallow{false};

    void note(const QString &call)
    {
        std::lock_guard guard(lock);
        calls << call;
    }
    QStringList snapshot()
    {
        std::lock_guard guard(lock);
        return calls;
    }
};
class FakeEchoCanceller final : public EchoCancellation
{
public:
    explicit FakeEchoCanceller(std::shared_ptr<FakeEchoRecord> record) : m_record(std::move(record)) {}
    void feedFar(const std::vector<float> &samples, std::int64_t) override { m_record->note(QStringLiteral("far %1").arg(samples.size())); }
    std::vector<float> process(const std::vector<float> &samples, std::int64_t) override
    {
        m_record->note(QStringLiteral("mic %1").arg(samples.size()));
        if (m_record->swallow)
            return {};
        std::vector<float> out = samples;
        for (float &x : out)
            x *= 0.5f;
        return out;
    }
    void reset() override { m_record->note(QStringLiteral("reset")); }

private:
    std::shared_ptr<FakeEchoRecord> m_record;
};

// A speech-probability model that calls a chunk speech when its first sample
// is at least 0.5: the tests draw speech and silence sample by sample.
class LoudnessProbability final : public SpeechProbabilityModel
{
public:
    std::unique_ptr<SpeechProbabilityStream> makeStream() const override { return std::make_unique<Stream>(); }

private:
    struct Stream final : SpeechProbabilityStream
    {
        std::variant<float, VoiceActivityError> probability(std::span<const float> chunk) override
        {
            return chunk.front() >= 0.5f ? 1.0f : 0.0f;
        }
    };
};

// The summary engine, answered by the test: each generate() waits until the
// test resolves it.
class FakeSummaryEngine final : public SummaryGenerator
{
public:
    QStringList prompts;
    int unloads = 0;
    std::deque<std::shared_ptr<QPromise<std::variant<QString, SummaryEngineFailure>>>> waiting;

    QString buildPrompt(const QString &transcript, const QString &userNotes, const QString &participantsBlock,
                        const QString &durationLabel) override
    {
        return QStringLiteral("T[%1] N[%2] P[%3] D[%4]").arg(transcript, userNotes, participantsBlock, durationLabel);
    }
    QFuture<std::variant<QString, SummaryEngineFailure>> generate(const QString &prompt) override
    {
        prompts << prompt;
        auto promise = std::make_shared<QPromise<std::variant<QString, SummaryEngineFailure>>>();
        promise->start();
        waiting.push_back(promise);
        return promise->future();
    }
    QFuture<void> unloadUnlessKeptWarm() override
    {
        ++unloads;
        QPromise<void> done;
        done.start();
        done.finish();
        return done.future();
    }
    void answer(std::variant<QString, SummaryEngineFailure> reply, int which = 0)
    {
        auto promise = waiting.at(which);
        waiting.erase(waiting.begin() + which);
        promise->addResult(std::move(reply));
        promise->finish();
    }
};

// A recording state on fakes, sessions in a temporary folder.
class RecordingHarness
{
public:
    explicit RecordingHarness(const QString &root, bool aggressive = true, bool withDetector = true)
        : defaults(root + QStringLiteral("/defaults.ini"))
    {
        microphone = std::make_shared<FakeMicrophone>();
        system = std::make_shared<FakeSystemAudio>();
        echo = std::make_shared<FakeEchoRecord>();
        RecordingState::Dependencies deps;
        deps.recorder = microphone;
        deps.systemCapture = system;
        deps.makeEchoCanceller = [record = echo] { return std::make_unique<FakeEchoCanceller>(record); };
        // Each side's recognisers (a side may hold more than one) from a factory of its own.
        const auto recognizers = [this](Speaker side) {
            return [this, side]() -> std::unique_ptr<StreamingSpeechRecognizer> {
                std::lock_guard guard(madeLock);
                ++made;
                if (recognizerFor)
                    return recognizerFor(side);
                return std::make_unique<PuppetRecognizer>(side == Speaker::me ? meScript : themScript);
            };
        };
        deps.makeRecognizer = recognizers(Speaker::me);
        deps.makeFarEndRecognizer = recognizers(Speaker::them);
        if (withDetector) {
            deps.makeDetector = []() -> std::variant<std::shared_ptr<VoiceActivityDetector>, QString> {
                return std::make_shared<VoiceActivityDetector>(std::make_shared<LoudnessProbability>());
            };
        } else {
            deps.makeDetector = []() -> std::variant<std::shared_ptr<VoiceActivityDetector>, QString> {
                return QStringLiteral("no detector model");
            };
        }
        deps.speechModelFolder = [] { return QStringLiteral("/models/speech"); };
        sessionsRoot = root + QStringLiteral("/sessions");
        deps.sessionsRoot = sessionsRoot;
        deps.defaults = &defaults;
        deps.clock = &clock;
        deps.telemetry = &telemetry;
        deps.aggressiveModelMemory = aggressive;
        state = std::make_unique<RecordingState>(std::move(deps));
        QObject::connect(state.get(), &RecordingState::liveTickFinished, [this] { ++ticks; });
        QObject::connect(state.get(), &RecordingState::afterStopFinished, [this] { ++closings; });
        QObject::connect(state.get(), &RecordingState::summaryRunFinished, [this] { ++summaryRuns; });
        QObject::connect(state.get(), &RecordingState::liveModelsLoaded, [this] { ++loads; });
        QObject::connect(state.get(), &RecordingState::statusChanged, [this] {
            if (state->status() == RecordingState::Status::preparing)
                loadsBeforeStart = loads;
        });
    }

    // Start, wait for the models and the detector, then let the status turn to recording.
    void startRecording(const QString &notes = QString(), RecordingState::RecordingEntryPoint from = RecordingState::RecordingEntryPoint::mainWindow)
    {
        state->startRecording(from, notes);
        waitForLoad();
        clock.advance(350);
    }
    // Until the latest start's recognisers and detector have loaded (or failed to).
    void waitForLoad()
    {
        ASSERT_TRUE(pumpUntil([&] { return loads > loadsBeforeStart; }));
    }
    // One live tick, run to its end.
    void tick()
    {
        const int before = ticks;
        clock.advance(250);
        ASSERT_TRUE(pumpUntil([&] { return ticks > before; }));
    }
    // One loud chunk, then four quiet ones on a side: the detector calls the
    // speech over, and the recogniser is finished there. The stretch's line is
    // closed on a worker of its own; this returns once that is done, so what a
    // test scripts next is not what the closing finish reads.
    void speakThenPause(RecordingState::Side side)
    {
        std::vector<int> paused;
        auto connection = QObject::connect(state.get(), &RecordingState::pauseDetected, [&](int s) { paused.push_back(s); });
        const std::vector<float> loud(4096, 1.0f); // still speech once the fake canceller halves it
        const std::vector<float> quiet(4096, 0.0f);
        const auto feed = [&](const std::vector<float> &samples) {
            if (side == RecordingState::me)
                microphone->onSamples16k(samples, -1);
            else
                system->onSamples16k(samples, -1);
        };
        feed(loud);
        for (int i = 0; i < 4; ++i)
            feed(quiet);
        const bool heard = pumpUntil([&] { return !paused.empty(); });
        QObject::disconnect(connection);
        ASSERT_TRUE(heard);
        state->waitForLiveHandOff();
        EXPECT_EQ(paused.front(), int(side));
    }
    void stopAndWait(RecordingState::RecordingEntryPoint from = RecordingState::RecordingEntryPoint::mainWindow)
    {
        const int before = closings;
        state->stopRecording(from);
        ASSERT_TRUE(pumpUntil([&] { return closings > before; }));
    }
    QString sessionFile(const QString &name) const { return QDir(state->activeSessionDirectory()).filePath(name); }

    UserDefaults defaults;
    FakeClock clock;
    FakeTelemetry telemetry;
    std::shared_ptr<FakeMicrophone> microphone;
    std::shared_ptr<FakeSystemAudio> system;
    std::shared_ptr<FakeEchoRecord> echo;
    std::shared_ptr<PuppetScript> meScript = std::make_shared<PuppetScript>();
    std::shared_ptr<PuppetScript> themScript = std::make_shared<PuppetScript>();
    std::mutex madeLock;
    int made = 0;
    // Set before the first start: each side's recogniser instead of a puppet.
    std::function<std::unique_ptr<StreamingSpeechRecognizer>(Speaker)> recognizerFor;
    QString sessionsRoot;
    std::unique_ptr<RecordingState> state;
    int ticks = 0;
    int closings = 0;
    int summaryRuns = 0;
    int loads = 0;
    int loadsBeforeStart = 0;
};

// A file where the sessions folder should be: no session folder can be made.
inline void blockSessionsFolder(RecordingHarness &h)
{
    QDir().mkpath(QFileInfo(h.sessionsRoot).path());
    QFile file(h.sessionsRoot);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}

// The host as the main view binds it: makes the processing note and keeps what comes back.
class FakeHost : public QObject
{
public:
    explicit FakeHost(RecordingState &state) : m_state(state)
    {
        state.setCreateProcessingNote(this, [this]() -> std::optional<QUuid> {
            ++created;
            const QUuid id = QUuid::createUuid();
            m_state.setCurrentNoteId(id); // as the main view does, inside the call
            notes << id;
            return id;
        });
        state.setOnTranscriptReady(this, [this](const QUuid &id, const QList<Segment> &segments) {
            transcripts.append({id, segments});
        });
        state.setOnSummaryReady(this, [this](const QUuid &id, const NoteSummary &summary, const QString &title) {
            summaries.append({id, summary, title});
        });
        state.setLibraryNoteCountProvider(this, [this] { return int(notes.size()); });
        state.setParticipantsBlockProvider(this, [](std::optional<QUuid>) { return QStringLiteral("Participants: Ana"); });
    }

    struct TranscriptCall
    {
        QUuid id;
        QList<Segment> segments;
    };
    struct SummaryCall
    {
        QUuid id;
        NoteSummary summary;
        QString title;
    };
    int created = 0;
    QList<QUuid> notes;
    QList<TranscriptCall> transcripts;
    QList<SummaryCall> summaries;

private:
    RecordingState &m_state;
};
