// A live recording, both sides from capture to lines, over a meeting of eight
// turns of flite speech in three conditions (clean; "them" echoed into the
// microphone at -12 dB 60 ms later; that with turns overlapping by 1.5 s;
// the stepped run also has overlapping turns with no echo):
// the real echo canceller, voice detector and recognisers, fed 100 ms buffers
// as the capture delivers them, with the live tick run every 250 ms of audio.
//
// Reported: word error rate per side over the live lines, "me" lines that
// repeat the other side, CPU time as a share of one core in real time, and
// the delay from the end of each phrase to its line (audio time until the
// buffer after which it is committed, plus the time taken to process that
// buffer and any tick after it), median and worst,
// and from the end of each phrase's first word (estimated from the letters)
// to the first tick that shows words of that side, median and worst.
// Every live bench also counts the turns that got no line of their own
// (lost, or heard as one line with another turn).

#include "NoteData/Transcript.h"
#include "Recording/RecordingState.h"
#include "Platform/Audio/AudioBackend.h"
#include "Foundation/UserDefaults.h"
#include "Recording/State/CaptureAdapters.h"
#include "Recording/State/RecordingSetup.h"
#include "Recording/Transcription/TranscriptionEngine.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QEventLoop>
#include <QSet>
#include <QTimer>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "BenchSpeechModel.h"
#include "FliteSpeech.h"
#include "MeetingScript.h"
#include "support/ProcessMemory.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iterator>
#include <optional>
#include <thread>

namespace {

constexpr int sampleRate = 16000;

std::vector<float> speak(const std::string &text, const std::string &voice)
{
    return FliteSpeech::speakFloat(QString::fromStdString(voice), QString::fromStdString(text)).value_or(std::vector<float>{});
}

// The conditions: clean; the other side echoed into the microphone at
// -12 dB 60 ms later; that with each turn starting 1.5 s before the last ends.
// And overlapping turns with no echo, to tell what the overlap costs the
// live cutting from what the echo costs.
enum class Condition { clean = 0, echo = 1, overlap = 2, overlapNoEcho = 3 };

struct Meeting
{
    std::vector<float> me, them;
    struct Phrase
    {
        bool me;
        double endSeconds;
        // Where its speech starts, and about when its first word has been
        // said (the speech's length shared out by the letters of its words).
        double startSeconds;
        double firstWordEndSeconds;
    };
    std::vector<Phrase> phrases;
    QString meWords, themWords;
    QStringList meTurns, themTurns;
};

Meeting makeMeeting(Condition condition)
{
    Meeting out;
    size_t cursor = sampleRate;
    const bool overlap = condition == Condition::overlap || condition == Condition::overlapNoEcho;
    const float echoGain = condition == Condition::clean || condition == Condition::overlapNoEcho ? 0.0f : 0.25f; // -12 dB
    const size_t echoDelay = size_t(0.06 * sampleRate);
    for (const MeetingTurn &turn : meetingScript()) {
        const bool me = turn.speaker == Speaker::me;
        const std::string text = turn.text.toStdString();
        const auto clip = speak(text, me ? "slt" : "rms");
        if (clip.empty())
            return Meeting{};
        std::vector<float> &track = me ? out.me : out.them;
        track.resize(std::max(track.size(), cursor + clip.size()), 0.0f);
        for (size_t i = 0; i < clip.size(); ++i)
            track[cursor + i] += clip[i];
        if (!me && echoGain > 0) {
            const size_t at = cursor + echoDelay;
            out.me.resize(std::max(out.me.size(), at + clip.size()), 0.0f);
            for (size_t i = 0; i < clip.size(); ++i)
                out.me[at + i] += echoGain * clip[i];
        }
        (me ? out.meWords : out.themWords) += QString::fromStdString(text) + QLatin1Char(' ');
        (me ? out.meTurns : out.themTurns) << QString::fromStdString(text);
        size_t onset = 0, offset = clip.size();
        while (onset < clip.size() && std::abs(clip[onset]) < 0.01f)
            ++onset;
        while (offset > onset && std::abs(clip[offset - 1]) < 0.01f)
            --offset;
        const QString phrase = QString::fromStdString(text);
        const double letters = double(QString(phrase).remove(QLatin1Char(' ')).size());
        const double firstWord = double(phrase.section(QLatin1Char(' '), 0, 0).size());
        const double start = double(cursor + onset) / sampleRate;
        const double spoken = double(offset - onset) / sampleRate;
        out.phrases.push_back({me, double(cursor + clip.size()) / sampleRate, start, start + spoken * firstWord / letters});
        const size_t next = cursor + clip.size();
        cursor = overlap ? next - size_t(1.5 * sampleRate) : next + size_t(1.6 * sampleRate);
    }
    const size_t end = std::max({cursor, out.me.size(), out.them.size()}) + size_t(2 * sampleRate);
    out.me.resize(end, 0.0f);
    out.them.resize(end, 0.0f);
    return out;
}

const Meeting &meeting(Condition condition)
{
    static const Meeting m[4] = {makeMeeting(Condition::clean), makeMeeting(Condition::echo), makeMeeting(Condition::overlap),
                                 makeMeeting(Condition::overlapNoEcho)};
    return m[int(condition)];
}

QStringList words(const QString &text)
{
    QStringList out;
    for (const QString &w : text.toLower().split(QRegularExpression(QStringLiteral("[^a-z0-9']+")), Qt::SkipEmptyParts))
        out << w;
    return out;
}

// Word-level edit distance over the reference's length.
double wordErrorRate(const QStringList &ref, const QStringList &hyp)
{
    std::vector<int> row(size_t(hyp.size()) + 1);
    for (size_t j = 0; j < row.size(); ++j)
        row[j] = int(j);
    for (qsizetype i = 1; i <= ref.size(); ++i) {
        int diag = row[0];
        row[0] = int(i);
        for (qsizetype j = 1; j <= hyp.size(); ++j) {
            const int up = row[size_t(j)];
            row[size_t(j)] = std::min({up + 1, row[size_t(j) - 1] + 1, diag + (ref[i - 1] == hyp[j - 1] ? 0 : 1)});
            diag = up;
        }
    }
    return ref.isEmpty() ? 0.0 : double(row.back()) / double(ref.size());
}

// A "me" line made mostly of one of the other side's turns.
bool isEchoLine(const QString &line, const QStringList &themTurns)
{
    const QStringList w = words(line);
    if (w.isEmpty())
        return false;
    for (const QString &turn : themTurns) {
        const QStringList t = words(turn);
        int hits = 0;
        for (const QString &x : w)
            hits += t.contains(x) ? 1 : 0;
        if (hits * 2 > w.size())
            return true;
    }
    return false;
}

// Each side's word error rate over a meeting's live lines, and the "me"
// lines that repeat the other side.
// Each phrase's end to its line, in milliseconds, over both sides and per
// side; reported as the live benches' delay counters.
struct LineDelays
{
    std::vector<double> all, side[2];

    void add(bool me, double ms)
    {
        all.push_back(ms);
        side[me ? 0 : 1].push_back(ms);
    }

    void report(benchmark::State &bench) const
    {
        const auto sorted = [](std::vector<double> v) {
            std::sort(v.begin(), v.end());
            return v;
        };
        const auto median = [](const std::vector<double> &v) { return v.empty() ? 0.0 : v[v.size() / 2]; };
        const auto worst = [](const std::vector<double> &v) { return v.empty() ? 0.0 : v.back(); };
        const std::vector<double> both = sorted(all), me = sorted(side[0]), them = sorted(side[1]);
        bench.counters["phrase_to_line_median_ms"] = median(both);
        bench.counters["phrase_to_line_max_ms"] = worst(both);
        bench.counters["phrase_to_line_over_1500ms"] = double(std::count_if(both.begin(), both.end(), [](double ms) { return ms > 1500.0; }));
        bench.counters["phrase_to_line_me_median_ms"] = median(me);
        bench.counters["phrase_to_line_them_median_ms"] = median(them);
        bench.counters["phrase_to_line_me_max_ms"] = worst(me);
        bench.counters["phrase_to_line_them_max_ms"] = worst(them);
    }
};

struct HeardWords
{
    double werMe = 0, werThem = 0, echoLines = 0, lostTurns = 0;
};

// A side's turns that have no line of their own: each turn's line is the
// one that holds most of its words; a turn with none that holds a third of
// them was lost (a misheard turn keeps more than that), and a line that is
// the line of more than one turn joined them (each turn past the first
// counts). A turn late enough to come after the next is still found.
int lostTurns(const QList<Segment> &live, Speaker side, const QStringList &turns)
{
    std::vector<QSet<QString>> lines;
    for (const Segment &line : live) {
        if (line.speaker == side) {
            const QStringList w = words(line.text);
            lines.emplace_back(w.begin(), w.end());
        }
    }
    int lost = 0;
    std::vector<int> turnsOfLine(lines.size(), 0);
    for (const QString &turn : turns) {
        const QStringList w = words(turn);
        int best = -1, bestHits = 0;
        for (size_t i = 0; i < lines.size(); ++i) {
            const int hits = int(std::count_if(w.begin(), w.end(), [&](const QString &x) { return lines[i].contains(x); }));
            if (hits > bestHits) {
                best = int(i);
                bestHits = hits;
            }
        }
        if (best < 0 || bestHits * 3 < w.size())
            ++lost;
        else if (turnsOfLine[size_t(best)]++ > 0)
            ++lost;
    }
    return lost;
}

HeardWords heardWords(const QList<Segment> &live, const Meeting &m)
{
    HeardWords heard;
    QString meText, themText;
    for (const Segment &line : live) {
        (line.speaker == Speaker::me ? meText : themText) += line.text + QLatin1Char(' ');
        if (line.speaker == Speaker::me && isEchoLine(line.text, m.themTurns))
            ++heard.echoLines;
    }
    heard.werMe = wordErrorRate(words(m.meWords), words(meText));
    heard.werThem = wordErrorRate(words(m.themWords), words(themText));
    heard.lostTurns = lostTurns(live, Speaker::me, m.meTurns) + lostTurns(live, Speaker::them, m.themTurns);
    return heard;
}

class StepClock final : public RecordingClock
{
public:
    QDateTime current = QDateTime::currentDateTimeUtc();
    QDateTime now() const override { return current; }
    void singleShot(int ms, QObject *context, std::function<void()> work) override
    {
        pending.push_back({current.addMSecs(ms), QPointer<QObject>(context), std::move(work)});
    }
    void advance(int ms)
    {
        const QDateTime target = current.addMSecs(ms);
        for (;;) {
            auto next = std::min_element(pending.begin(), pending.end(), [](const auto &a, const auto &b) { return a.due < b.due; });
            if (next == pending.end() || next->due > target)
                break;
            auto job = std::move(*next);
            pending.erase(next);
            current = job.due;
            if (job.context)
                job.work();
        }
        current = target;
    }
    struct Pending
    {
        QDateTime due;
        QPointer<QObject> context;
        std::function<void()> work;
    };
    std::vector<Pending> pending;
};

class QuietTelemetry final : public RecordingTelemetry
{
public:
    QStringList lines;
    void log(AppLog::Category, const QString &message, AppLog::Level) override { lines << message; }
    void breadcrumb(const QString &, AppLog::Category, const QVariantMap &) override {}
    void track(const QString &, const QVariantMap &) override {}
    void reportError(const ReportedError &, AppLog::Category, const QVariantMap &) override {}
    void systemLog(const QString &) override {}
};

// Sleeps in the event loop until `done` holds, checking it whenever `signal`
// fires; false when it has not within the limit, which only turns a hang into
// an error. No polling: the benchmark's own CPU figure must not include a
// busy wait.
template <typename Sender, typename Signal, typename Predicate>
[[nodiscard]] bool waitFor(Sender *sender, Signal signal, Predicate done, int limitMs = 120'000)
{
    if (done())
        return true;
    QEventLoop loop;
    const QMetaObject::Connection c = QObject::connect(sender, signal, &loop, [&] {
        if (done())
            loop.quit();
    });
    QTimer::singleShot(limitMs, &loop, &QEventLoop::quit);
    loop.exec();
    QObject::disconnect(c);
    return done();
}

double processCpuSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

double threadCpuSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

void BM_LiveRecording(benchmark::State &bench)
{
    int argc = 1;
    char name[] = "bench";
    char *argv[] = {name, nullptr};
    static QCoreApplication *app = QCoreApplication::instance() ? nullptr : new QCoreApplication(argc, argv);
    (void)app;
    const Meeting &m = meeting(Condition(bench.range(0)));
    if (m.me.empty()) {
        bench.SkipWithError("flite is not installed");
        return;
    }
    double cpuPerMinute = 0, medianDelayMs = 0, maxDelayMs = 0, werMe = 0, werThem = 0, echoLines = 0;
    double partialMedianMs = 0, partialMaxMs = 0, lost = 0;
    for (auto _ : bench) {
        QTemporaryDir folder;
        StepClock clock;
        QuietTelemetry telemetry;
        auto mic = std::make_shared<HandMicrophone>();
        auto system = std::make_shared<HandSystemAudio>();
        RecordingState::Dependencies deps;
        deps.recorder = mic;
        deps.systemCapture = system;
        deps.makeEchoCanceller = &SpeexEchoCancellation::make;
        deps.speechModelFolder = [] { return QStringLiteral(VELMORA_POCKETSPHINX_MODEL_DIR); };
        deps.sessionsRoot = folder.filePath(QStringLiteral("sessions"));
        deps.clock = &clock;
        deps.telemetry = &telemetry;
        deps.aggressiveModelMemory = false;
        RecordingState state(deps);
        int ticks = 0;
        QObject::connect(&state, &RecordingState::liveTickFinished, [&] { ++ticks; });
        bool loaded = false;
        QObject::connect(&state, &RecordingState::liveModelsLoaded, [&] { loaded = true; });
        state.startRecording(RecordingState::RecordingEntryPoint::mainWindow);
        if (!waitFor(&state, &RecordingState::liveModelsLoaded, [&] { return loaded; })) {
            bench.SkipWithError("the speech models did not load");
            break;
        }
        clock.advance(350);

        // Lines per side as they appear, with the audio time of their tick.
        struct Commit
        {
            bool me;
            double atSeconds;
            double processingMs;
        };
        std::vector<Commit> commits;
        // The ticks at which each side showed new words.
        struct Shown
        {
            bool me;
            double atSeconds;
        };
        std::vector<Shown> shown;
        QString lastPartial[2];
        QSet<QString> seen;
        const double cpuStart = processCpuSeconds();
        const size_t block = sampleRate / 10;
        const size_t total = m.me.size();
        double audioSeconds = 0;
        for (size_t at = 0; at < total; at += block) {
            const size_t n = std::min(block, total - at);
            const std::int64_t stamp = std::int64_t(at) * 1'000'000 / sampleRate;
            mic->onSamples16k(std::vector<float>(m.me.begin() + qsizetype(at), m.me.begin() + qsizetype(at + n)), stamp);
            system->onSamples16k(std::vector<float>(m.them.begin() + qsizetype(at), m.them.begin() + qsizetype(at + n)), stamp);
            audioSeconds = double(at + n) / sampleRate;
            // The audio is fed faster than it plays: each buffer is taken in
            // (and a pause it ends finished) before the next, however loaded
            // the machine, and a tick decodes what was handed on by then.
            QElapsedTimer wall;
            wall.start();
            state.waitForLiveHandOff();
            QCoreApplication::processEvents();
            if ((at / block) % 5 == 4 || (at / block) % 5 == 2) { // 250 ms of audio: one tick
                const int ticked = ticks;
                clock.advance(250);
                if (!waitFor(&state, &RecordingState::liveTickFinished, [&] { return ticks > ticked; })) {
                    bench.SkipWithError("a live tick did not finish");
                    return;
                }
            }
            const double processingMs = double(wall.nsecsElapsed()) / 1e6;
            // The list is re-sorted after each commit: new lines are the
            // ones not seen before, wherever they now sit.
            bool newLine[2] = {false, false};
            for (const Segment &line : state.transcriptSegments()) {
                if (seen.contains(line.id()))
                    continue;
                seen.insert(line.id());
                commits.push_back({line.speaker == Speaker::me, audioSeconds, processingMs});
                newLine[line.speaker == Speaker::me ? 1 : 0] = true;
            }
            // Words shown anew: a new line, or partial text that changed and is not empty.
            const QString partial[2] = {state.livePartialThem(), state.livePartialMe()};
            for (int side = 0; side < 2; ++side) {
                if (newLine[side] || (!partial[side].isEmpty() && partial[side] != lastPartial[side]))
                    shown.push_back({side == 1, audioSeconds + processingMs / 1000.0});
                lastPartial[side] = partial[side];
            }
        }
        const double cpu = processCpuSeconds() - cpuStart;
        cpuPerMinute = cpu / audioSeconds * 60.0;
        // Each phrase's line: the first commit of that side after the phrase ended.
        std::vector<double> delays;
        for (const auto &phrase : m.phrases) {
            for (const Commit &c : commits) {
                if (c.me == phrase.me && c.atSeconds >= phrase.endSeconds) {
                    delays.push_back((c.atSeconds - phrase.endSeconds) * 1000.0 + c.processingMs);
                    break;
                }
            }
        }
        std::sort(delays.begin(), delays.end());
        // Each phrase's first word: the first tick after its start that shows words of that side.
        std::vector<double> partialDelays;
        for (const auto &phrase : m.phrases) {
            for (const Shown &w : shown) {
                if (w.me == phrase.me && w.atSeconds > phrase.startSeconds) {
                    partialDelays.push_back(std::max(0.0, w.atSeconds - phrase.firstWordEndSeconds) * 1000.0);
                    break;
                }
            }
        }
        std::sort(partialDelays.begin(), partialDelays.end());
        partialMedianMs = partialDelays.empty() ? 0 : partialDelays[partialDelays.size() / 2];
        partialMaxMs = partialDelays.empty() ? 0 : partialDelays.back();
        medianDelayMs = delays.empty() ? 0 : delays[delays.size() / 2];
        maxDelayMs = delays.empty() ? 0 : delays.back();
        const QList<Segment> live = state.transcriptSegments();
        bool closed = false;
        QObject::connect(&state, &RecordingState::afterStopFinished, [&] { closed = true; });
        state.stopRecording(RecordingState::RecordingEntryPoint::mainWindow);
        if (!waitFor(&state, &RecordingState::afterStopFinished, [&] { return closed; })) {
            bench.SkipWithError("the recording did not close");
            break;
        }
        // The live lines, before the closing run's gate drops any.
        const HeardWords heardText = heardWords(live, m);
        werMe = heardText.werMe;
        werThem = heardText.werThem;
        echoLines = heardText.echoLines;
        lost = heardText.lostTurns;
    }
    bench.counters["cpu_s_per_meeting_min"] = cpuPerMinute;
    bench.counters["cpu_share_of_core_pct"] = cpuPerMinute / 60.0 * 100.0;
    bench.counters["phrase_to_line_median_ms"] = medianDelayMs;
    bench.counters["wer_me"] = werMe;
    bench.counters["wer_them"] = werThem;
    bench.counters["echo_lines"] = echoLines;
    bench.counters["phrase_to_line_max_ms"] = maxDelayMs;
    bench.counters["first_word_to_partial_median_ms"] = partialMedianMs;
    bench.counters["first_word_to_partial_max_ms"] = partialMaxMs;
    bench.counters["lost_turns"] = lost;
}

// The recogniser of one side, counting the samples it was handed, and how
// many it had when it was last asked for its final text (the closing flush).
struct HeardSamples
{
    std::atomic<long long> appended{0};
    std::atomic<long long> beforeLastFinish{0};
    // CPU the recognisers of both sides spent decoding, in microseconds.
    std::atomic<long long> decodingCpuUs{0};
};

class CountingRecognizer final : public StreamingSpeechRecognizer
{
public:
    CountingRecognizer(std::unique_ptr<StreamingSpeechRecognizer> inner, std::shared_ptr<HeardSamples> heard)
        : m_inner(std::move(inner)), m_heard(std::move(heard))
    {
    }
    std::optional<SpeechRecognizerError> loadModels(const QString &folder) override { return m_inner->loadModels(folder); }
    std::optional<SpeechRecognizerError> append(std::span<const float> samples) override
    {
        m_heard->appended += qsizetype(samples.size());
        return m_inner->append(samples);
    }
    std::optional<SpeechRecognizerError> processBufferedAudio() override
    {
        const Decoding counted(*m_heard);
        return m_inner->processBufferedAudio();
    }
    QString currentText() override
    {
        const Decoding counted(*m_heard);
        return m_inner->currentText();
    }
    std::variant<QString, SpeechRecognizerError> finish() override
    {
        m_heard->beforeLastFinish = m_heard->appended.load();
        const Decoding counted(*m_heard);
        return m_inner->finish();
    }
    std::optional<SpeechRecognizerError> prepareFinish() override
    {
        const Decoding counted(*m_heard);
        return m_inner->prepareFinish();
    }
    std::optional<SpeechRecognizerError> resumeSpeech() override
    {
        const Decoding counted(*m_heard);
        return m_inner->resumeSpeech();
    }
    void reset() override { m_inner->reset(); }
    void continueStreamOf(StreamingSpeechRecognizer &earlier, std::span<const float> missed) override
    {
        if (auto *other = dynamic_cast<CountingRecognizer *>(&earlier)) {
            const Decoding counted(*m_heard);
            m_inner->continueStreamOf(*other->m_inner, missed);
        }
    }

private:
    // Adds the CPU of the calling thread over its lifetime to the sides' decoding.
    struct Decoding
    {
        explicit Decoding(HeardSamples &heard) : heard(heard) {}
        ~Decoding() { heard.decodingCpuUs += (long long)((threadCpuSeconds() - start) * 1e6); }
        HeardSamples &heard;
        const double start = threadCpuSeconds();
    };
    std::unique_ptr<StreamingSpeechRecognizer> m_inner;
    std::shared_ptr<HeardSamples> m_heard;
};

// The meeting in real time, in each of the three conditions (first
// argument): a capture thread delivers both sides' 100 ms buffers at the pace
// of a real capture, the live tick runs on its own timer, and the main thread
// is idle (0) or kept busy 50 ms of every 100 ms (1), as by a window
// restyling a large note.
//
// Reported: the wall-clock delay from the end of each phrase to the moment
// its line is on the main thread, median, worst and how many came later than 1.5 s, also per side; from the
// end of each phrase's first word to the first words of that side shown
// after its start (new partial text or a new line), median and worst; the audio that had not
// reached the recognisers when their closing flush began (dropped), in ms;
// the word error rate per side, to show the lines are the same; "me" lines
// that repeat the other side; the CPU of the whole recording (both
// sides, capture and canceller) in cores and in seconds, and of the
// recognisers' own calls in seconds (what a busy machine must find room
// for, whatever the wait for it); and the longest
// gap between two ticks' ends on the main thread (a stalled tick).
//
// The recogniser (third argument): pocketsphinx (0) or the neural one over
// a generated model of the real dimensions (1), shared by both sides and
// with pocketsphinx beside it for the words of a line being spoken, as in
// the application; its words are noise, so only its times count.
void BM_LiveRecordingRealTime(benchmark::State &bench)
{
    using Clock = std::chrono::steady_clock;
    int argc = 1;
    char name[] = "bench";
    char *argv[] = {name, nullptr};
    static QCoreApplication *app = QCoreApplication::instance() ? nullptr : new QCoreApplication(argc, argv);
    (void)app;
    const Condition condition = Condition(bench.range(0));
    const bool busyGui = bench.range(1) != 0;
    const bool neural = bench.range(2) != 0;
    if (neural && !BenchSpeechModel::shared()) {
        bench.SkipWithError("the generated speech model could not be made");
        return;
    }
    const Meeting &m = meeting(condition);
    if (m.me.empty()) {
        bench.SkipWithError("flite is not installed");
        return;
    }
    double droppedMs = 0, werMe = 0, werThem = 0, busyShare = 0, cores = 0, echoLines = 0;
    double maxTickGapMs = 0, cpuSeconds = 0, partialMedianMs = 0, partialMaxMs = 0, decodingCpuSeconds = 0, lost = 0;
    LineDelays lineDelays;
    for (auto _ : bench) {
        QTemporaryDir folder;
        QuietTelemetry telemetry;
        auto mic = std::make_shared<HandMicrophone>();
        auto system = std::make_shared<HandSystemAudio>();
        auto heard = std::make_shared<HeardSamples>();
        RecordingState::Dependencies deps;
        deps.recorder = mic;
        deps.systemCapture = system;
        deps.makeEchoCanceller = &SpeexEchoCancellation::make;
        // Each side cut into utterances as the application cuts it.
        const auto sideFactory = [neural](StreamingSpeechRecognizerFactory pocketsphinx) -> StreamingSpeechRecognizerFactory {
            return neural ? BenchSpeechModel::factory(NeuralStreamingRecognizer::Options::live(), std::move(pocketsphinx),
                                                      QStringLiteral(VELMORA_POCKETSPHINX_MODEL_DIR))
                          : pocketsphinx;
        };
        const StreamingSpeechRecognizerFactory inner = sideFactory(TranscriptionEngine::defaultRecognizerFactory());
        const StreamingSpeechRecognizerFactory farEnd = sideFactory(TranscriptionEngine::defaultFarEndRecognizerFactory());
        deps.makeRecognizer = [heard, inner] { return std::make_unique<CountingRecognizer>(inner(), heard); };
        deps.makeFarEndRecognizer = [heard, farEnd] { return std::make_unique<CountingRecognizer>(farEnd(), heard); };
        deps.speechModelFolder = [] { return QStringLiteral(VELMORA_POCKETSPHINX_MODEL_DIR); };
        deps.sessionsRoot = folder.filePath(QStringLiteral("sessions"));
        deps.telemetry = &telemetry;
        deps.aggressiveModelMemory = false;
        RecordingState state(deps);
        bool loaded = false;
        QObject::connect(&state, &RecordingState::liveModelsLoaded, [&] { loaded = true; });
        state.startRecording(RecordingState::RecordingEntryPoint::mainWindow);
        if (!waitFor(&state, &RecordingState::liveModelsLoaded, [&] { return loaded; })
            || !waitFor(&state, &RecordingState::statusChanged, [&] { return state.status() == RecordingState::Status::recording; })) {
            bench.SkipWithError("the recording did not start");
            break;
        }

        // The main thread's load: 50 ms of work at every 100 ms.
        QTimer busy;
        busy.setTimerType(Qt::PreciseTimer);
        busy.setInterval(100);
        double busyMs = 0, busyCpuMs = 0;
        QElapsedTimer wall;
        wall.start();
        QObject::connect(&busy, &QTimer::timeout, [&] {
            QElapsedTimer spin;
            spin.start();
            const double spinCpu = threadCpuSeconds();
            while (spin.nsecsElapsed() < 50'000'000) {
            }
            busyMs += double(spin.nsecsElapsed()) / 1e6;
            busyCpuMs += (threadCpuSeconds() - spinCpu) * 1000.0;
        });
        if (busyGui)
            busy.start();

        // The longest stretch between two ticks' ends on the main thread: a
        // stalled tick holds every line behind it.
        std::optional<Clock::time_point> lastTick;
        double tickGapMs = 0;
        QObject::connect(&state, &RecordingState::liveTickFinished, [&] {
            const Clock::time_point now = Clock::now();
            if (lastTick)
                tickGapMs = std::max(tickGapMs, double(std::chrono::duration_cast<std::chrono::microseconds>(now - *lastTick).count()) / 1000.0);
            lastTick = now;
        });
        struct Commit
        {
            bool me;
            Clock::time_point at;
        };
        std::vector<Commit> commits;
        // When each side showed words anew: a new line, or partial text that changed and is not empty.
        std::vector<Commit> shown;
        QSet<QString> seen;
        QObject::connect(&state, &RecordingState::transcriptSegmentsChanged, [&] {
            const Clock::time_point now = Clock::now();
            for (const Segment &line : state.transcriptSegments()) {
                if (seen.contains(line.id()))
                    continue;
                seen.insert(line.id());
                commits.push_back({line.speaker == Speaker::me, now});
                shown.push_back(commits.back());
            }
        });
        QObject::connect(&state, &RecordingState::livePartialMeChanged, [&] {
            if (!state.livePartialMe().isEmpty())
                shown.push_back({true, Clock::now()});
        });
        QObject::connect(&state, &RecordingState::livePartialThemChanged, [&] {
            if (!state.livePartialThem().isEmpty())
                shown.push_back({false, Clock::now()});
        });

        // The capture: each buffer is handed over when its last sample has been heard.
        const size_t block = sampleRate / 10;
        const size_t total = m.me.size();
        std::atomic<bool> fed{false};
        long long delivered = 0;
        const Clock::time_point origin = Clock::now();
        const double cpuStart = processCpuSeconds();
        QEventLoop feeding;
        std::thread capture([&] {
            for (size_t at = 0; at < total; at += block) {
                const size_t n = std::min(block, total - at);
                std::this_thread::sleep_until(origin + std::chrono::microseconds(std::int64_t(at + n) * 1'000'000 / sampleRate));
                const std::int64_t stamp = std::int64_t(at) * 1'000'000 / sampleRate;
                mic->onSamples16k(std::vector<float>(m.me.begin() + qsizetype(at), m.me.begin() + qsizetype(at + n)), stamp);
                system->onSamples16k(std::vector<float>(m.them.begin() + qsizetype(at), m.them.begin() + qsizetype(at + n)), stamp);
                delivered += 2 * qsizetype(n);
            }
            fed = true;
            QMetaObject::invokeMethod(&feeding, &QEventLoop::quit, Qt::QueuedConnection);
        });
        feeding.exec();
        capture.join();
        // What is still on its way: a second of audio time for the last lines.
        QEventLoop settle;
        QTimer::singleShot(1000, &settle, &QEventLoop::quit);
        settle.exec();
        busyShare = busyMs / double(wall.elapsed()) * 100.0;
        maxTickGapMs = tickGapMs;
        // The spin's own CPU, not its wall time: on a loaded machine it
        // gets less than it waits.
        cpuSeconds = processCpuSeconds() - cpuStart - busyCpuMs / 1000.0;
        decodingCpuSeconds = double(heard->decodingCpuUs.load()) / 1e6;
        cores = cpuSeconds / (double(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - origin).count()) / 1000.0);
        const QList<Segment> live = state.transcriptSegments();

        bool closed = false;
        QObject::connect(&state, &RecordingState::afterStopFinished, [&] { closed = true; });
        state.stopRecording(RecordingState::RecordingEntryPoint::mainWindow);
        busy.stop();
        if (!waitFor(&state, &RecordingState::afterStopFinished, [&] { return closed; })) {
            bench.SkipWithError("the recording did not close");
            break;
        }
        // The canceller keeps at most one 10 ms frame back.
        droppedMs = std::max(0.0, double(delivered - heard->beforeLastFinish.load() - 160) / (sampleRate / 1000.0));

        lineDelays = LineDelays{};
        for (const auto &phrase : m.phrases) {
            const Clock::time_point ended = origin + std::chrono::microseconds(std::int64_t(phrase.endSeconds * 1e6));
            for (const Commit &c : commits) {
                if (c.me == phrase.me && c.at >= ended) {
                    lineDelays.add(phrase.me, double(std::chrono::duration_cast<std::chrono::microseconds>(c.at - ended).count()) / 1000.0);
                    break;
                }
            }
        }
        const auto median = [](std::vector<double> &v) {
            std::sort(v.begin(), v.end());
            return v.empty() ? 0.0 : v[v.size() / 2];
        };
        std::vector<double> partialDelays;
        for (const auto &phrase : m.phrases) {
            const Clock::time_point started = origin + std::chrono::microseconds(std::int64_t(phrase.startSeconds * 1e6));
            const Clock::time_point firstWord = origin + std::chrono::microseconds(std::int64_t(phrase.firstWordEndSeconds * 1e6));
            for (const Commit &w : shown) {
                if (w.me == phrase.me && w.at > started) {
                    partialDelays.push_back(
                        std::max(0.0, double(std::chrono::duration_cast<std::chrono::microseconds>(w.at - firstWord).count()) / 1000.0));
                    break;
                }
            }
        }
        partialMedianMs = median(partialDelays);
        partialMaxMs = partialDelays.empty() ? 0 : partialDelays.back();
        const HeardWords heardText = heardWords(live, m);
        werMe = heardText.werMe;
        werThem = heardText.werThem;
        echoLines = heardText.echoLines;
        lost = heardText.lostTurns;
    }
    lineDelays.report(bench);
    bench.counters["lost_turns"] = lost;
    bench.counters["first_word_to_partial_median_ms"] = partialMedianMs;
    bench.counters["first_word_to_partial_max_ms"] = partialMaxMs;
    bench.counters["echo_lines"] = echoLines;
    bench.counters["dropped_audio_ms"] = droppedMs;
    bench.counters["gui_busy_pct"] = busyShare;
    bench.counters["cpu_cores"] = cores;
    bench.counters["cpu_s"] = cpuSeconds;
    bench.counters["recognizer_cpu_s"] = decodingCpuSeconds;
    bench.counters["tick_gap_max_ms"] = maxTickGapMs;
    bench.counters["wer_me"] = werMe;
    bench.counters["wer_them"] = werThem;
}

// When the first loud sample of a track reached the recording, as the time
// the track would have started at had it arrived without delay.
struct TrackArrival
{
    explicit TrackArrival(const std::vector<float> &track)
    {
        while (onset < track.size() && std::abs(track[onset]) < loud)
            ++onset;
    }
    void heard(const std::vector<float> &samples)
    {
        if (seen)
            return;
        for (size_t k = 0; k < samples.size(); ++k) {
            if (std::abs(samples[k]) >= loud) {
                // The buffer arrives once its last sample is in.
                const auto before = std::chrono::microseconds(std::int64_t(samples.size() - k + onset) * 1'000'000 / sampleRate);
                origin = std::chrono::steady_clock::now() - before;
                seen = true;
                return;
            }
        }
    }
    static constexpr float loud = 0.02f;
    size_t onset = 0;
    std::atomic<bool> seen{false};
    std::chrono::steady_clock::time_point origin;
};

// The sound server's microphone and output monitor, noting when each
// track's first speech came in; everything else is passed through.
class WatchedMicrophone final : public MicrophoneCapture
{
public:
    WatchedMicrophone(std::shared_ptr<MicrophoneCapture> inner, TrackArrival &arrival) : m_inner(std::move(inner)), m_arrival(arrival) {}
    void start(const std::optional<QString> &meWavPath) override
    {
        m_inner->onLevels = onLevels;
        m_inner->onFileError = onFileError;
        m_inner->onSamples16k = [this](std::vector<float> samples, std::int64_t at) {
            m_arrival.heard(samples);
            if (onSamples16k)
                onSamples16k(std::move(samples), at);
        };
        m_inner->start(meWavPath);
    }
    void stop() override { m_inner->stop(); }
    bool isRunning() const override { return m_inner->isRunning(); }
    void setPaused(bool paused) override { m_inner->setPaused(paused); }
    std::optional<QString> lastError() const override { return m_inner->lastError(); }

private:
    std::shared_ptr<MicrophoneCapture> m_inner;
    TrackArrival &m_arrival;
};

class WatchedSystemAudio final : public SystemAudioSource
{
public:
    WatchedSystemAudio(std::shared_ptr<SystemAudioSource> inner, TrackArrival &arrival) : m_inner(std::move(inner)), m_arrival(arrival) {}
    std::optional<QString> createTapAndAggregateDevice() override { return m_inner->createTapAndAggregateDevice(); }
    std::optional<QString> start(const QString &themWavPath) override
    {
        m_inner->onLevel = onLevel;
        m_inner->onFileError = onFileError;
        m_inner->onSamples16k = [this](std::vector<float> samples, std::int64_t at) {
            m_arrival.heard(samples);
            if (onSamples16k)
                onSamples16k(std::move(samples), at);
        };
        return m_inner->start(themWavPath);
    }
    void stop() override { m_inner->stop(); }
    bool isRunning() const override { return m_inner->isRunning(); }
    void setRunning(bool running) override { m_inner->setRunning(running); }
    void setPaused(bool paused) override { m_inner->setPaused(paused); }

private:
    std::shared_ptr<SystemAudioSource> m_inner;
    TrackArrival &m_arrival;
};

bool writeWav(const QString &path, const std::vector<float> &samples)
{
    std::ofstream out(path.toStdString(), std::ios::binary);
    const auto put = [&](std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i)
            out.put(char((v >> (8 * i)) & 0xff));
    };
    const std::uint32_t data = std::uint32_t(samples.size() * 2);
    out.write("RIFF", 4);
    put(36 + data, 4);
    out.write("WAVEfmt ", 8);
    put(16, 4);
    put(1, 2);
    put(1, 2);
    put(sampleRate, 4);
    put(sampleRate * 2, 4);
    put(2, 2);
    put(16, 2);
    out.write("data", 4);
    put(data, 4);
    for (float x : samples)
        put(std::uint32_t(std::uint16_t(std::int16_t(std::lrintf(std::clamp(x, -1.0f, 1.0f) * 32767.0f)))), 2);
    return bool(out);
}

// The meeting of BM_LiveRecordingRealTime through this machine's sound
// server, as the application records it (its microphone and output monitor,
// canceller, detector and recognisers): "me"'s track (with the far end's
// echo in it, in the echo conditions) is played into the sink "micsink"
// under the source "mic", "them"'s into the default sink "speakers". It runs
// beside the sound server scripts/test starts for the tests (the same
// sinks and source), idle or beside busy processes.
//
// Reported: the delay from the end of each phrase to the moment its line is
// on the main thread, median, worst and how many came later than 1.5 s, also
// per side, with the phrase's end dated from when its track's first speech
// reached the recording (so the capture's own latency, a few tens of
// milliseconds, is left out, and so is the players' start-up, which a busy
// machine stretches); how long after the players were started that first
// speech came in; the word error rate per side over the live lines; the
// process's resident memory once both sides' recognisers are loaded.
void BM_LiveRecordingOverSoundServer(benchmark::State &bench)
{
    using Clock = std::chrono::steady_clock;
    int argc = 1;
    char name[] = "bench";
    char *argv[] = {name, nullptr};
    static QCoreApplication *app = QCoreApplication::instance() ? nullptr : new QCoreApplication(argc, argv);
    (void)app;
    if (!qEnvironmentVariableIsSet("VELMORA_TEST_PULSE") || QStandardPaths::findExecutable(QStringLiteral("paplay")).isEmpty()) {
        bench.SkipWithError("no test sound server (VELMORA_TEST_PULSE unset) or no paplay: run under the tests' services");
        return;
    }
    const Meeting &m = meeting(Condition(bench.range(0)));
    if (m.me.empty()) {
        bench.SkipWithError("flite is not installed");
        return;
    }
    double werMe = 0, werThem = 0, meLagMs = 0, themLagMs = 0, echoLines = 0, loadedMb = 0, lost = 0;
    LineDelays lineDelays;
    for (auto _ : bench) {
        QTemporaryDir folder;
        const QString mePlay = folder.filePath(QStringLiteral("me-track.wav"));
        const QString themPlay = folder.filePath(QStringLiteral("them-track.wav"));
        if (!writeWav(mePlay, m.me) || !writeWav(themPlay, m.them)) {
            bench.SkipWithError("the tracks could not be written");
            return;
        }
        // The recogniser proves its model folder in a child process once;
        // done before the sound server's threads run.
        {
            TranscriptionEngine warmUp;
            if (warmUp.load(QStringLiteral(VELMORA_POCKETSPHINX_MODEL_DIR)).result()) {
                bench.SkipWithError("the speech model did not load");
                return;
            }
        }
        QuietTelemetry telemetry;
        UserDefaults defaults(folder.filePath(QStringLiteral("defaults.ini")));
        TrackArrival meArrival(m.me), themArrival(m.them);
        RecordingState::Dependencies deps = systemRecordingDependencies(
            folder.path(), &defaults, [] { return QStringLiteral(VELMORA_POCKETSPHINX_MODEL_DIR); }, AudioBackend::system());
        deps.recorder = std::make_shared<WatchedMicrophone>(deps.recorder, meArrival);
        deps.systemCapture = std::make_shared<WatchedSystemAudio>(deps.systemCapture, themArrival);
        deps.telemetry = &telemetry;
        RecordingState state(std::move(deps));
        bool loaded = false;
        QObject::connect(&state, &RecordingState::liveModelsLoaded, [&] { loaded = true; });
        state.startRecording(RecordingState::RecordingEntryPoint::mainWindow);
        if (!waitFor(&state, &RecordingState::liveModelsLoaded, [&] { return loaded; })
            || !waitFor(&state, &RecordingState::statusChanged, [&] { return state.status() == RecordingState::Status::recording; })) {
            bench.SkipWithError("the recording did not start");
            break;
        }
        // Both sides' recognisers loaded, before the meeting's audio.
        loadedMb = residentMegabytes("VmRSS:");
        struct Commit
        {
            bool me;
            Clock::time_point at;
            QString text;
        };
        std::vector<Commit> commits;
        QSet<QString> seen;
        QObject::connect(&state, &RecordingState::transcriptSegmentsChanged, [&] {
            const Clock::time_point now = Clock::now();
            for (const Segment &line : state.transcriptSegments()) {
                if (!seen.contains(line.id())) {
                    seen.insert(line.id());
                    commits.push_back({line.speaker == Speaker::me, now, line.text});
                }
            }
        });
        QProcess playMe, playThem;
        const Clock::time_point origin = Clock::now();
        playMe.start(QStringLiteral("paplay"), {QStringLiteral("-d"), QStringLiteral("micsink"), mePlay});
        playThem.start(QStringLiteral("paplay"), {QStringLiteral("-d"), QStringLiteral("speakers"), themPlay});
        const auto played = [&] { return playMe.state() == QProcess::NotRunning && playThem.state() == QProcess::NotRunning; };
        QEventLoop playing;
        QObject::connect(&playMe, &QProcess::finished, &playing, [&] {
            if (played())
                playing.quit();
        });
        QObject::connect(&playThem, &QProcess::finished, &playing, [&] {
            if (played())
                playing.quit();
        });
        QTimer::singleShot(int(double(m.me.size()) / sampleRate * 1000) + 30'000, &playing, &QEventLoop::quit);
        if (!played())
            playing.exec();
        // The last lines are still on their way.
        QEventLoop settle;
        QTimer::singleShot(1500, &settle, &QEventLoop::quit);
        settle.exec();
        const QList<Segment> live = state.transcriptSegments();
        bool closed = false;
        QObject::connect(&state, &RecordingState::afterStopFinished, [&] { closed = true; });
        state.stopRecording(RecordingState::RecordingEntryPoint::mainWindow);
        if (!waitFor(&state, &RecordingState::afterStopFinished, [&] { return closed; })) {
            bench.SkipWithError("the recording did not close");
            break;
        }
        const auto msSince = [](Clock::time_point from, Clock::time_point to) {
            return double(std::chrono::duration_cast<std::chrono::microseconds>(to - from).count()) / 1000.0;
        };
        meLagMs = meArrival.seen ? msSince(origin, meArrival.origin) : -1;
        themLagMs = themArrival.seen ? msSince(origin, themArrival.origin) : -1;
        lineDelays = LineDelays{};
        for (const auto &phrase : m.phrases) {
            // From the track's own start as it reached the recording: the
            // players' start-up is no part of the delay.
            const TrackArrival &arrival = phrase.me ? meArrival : themArrival;
            const Clock::time_point start = arrival.seen ? arrival.origin : origin;
            const Clock::time_point ended = start + std::chrono::microseconds(std::int64_t(phrase.endSeconds * 1e6));
            for (const Commit &c : commits) {
                if (c.me == phrase.me && c.at >= ended) {
                    lineDelays.add(phrase.me, msSince(ended, c.at));
                    break;
                }
            }
        }
        // VELMORA_BENCH_LINES=1: each phrase's end and each line's arrival, in
        // seconds of its track, on stderr (the bench's own text, never a user's).
        if (qEnvironmentVariableIntValue("VELMORA_BENCH_LINES") != 0) {
            for (const auto &phrase : m.phrases)
                std::fprintf(stderr, "phrase %s ends %.2f\n", phrase.me ? "me  " : "them", phrase.endSeconds);
            for (const Commit &c : commits) {
                const TrackArrival &arrival = c.me ? meArrival : themArrival;
                std::fprintf(stderr, "line   %s at   %.2f %s\n", c.me ? "me  " : "them",
                             msSince(arrival.seen ? arrival.origin : origin, c.at) / 1000.0, qPrintable(c.text));
            }
        }
        const HeardWords heardText = heardWords(live, m);
        werMe = heardText.werMe;
        werThem = heardText.werThem;
        echoLines = heardText.echoLines;
        lost = heardText.lostTurns;
    }
    lineDelays.report(bench);
    bench.counters["lost_turns"] = lost;
    bench.counters["me_heard_after_ms"] = meLagMs;
    bench.counters["them_heard_after_ms"] = themLagMs;
    bench.counters["echo_lines"] = echoLines;
    bench.counters["wer_me"] = werMe;
    bench.counters["wer_them"] = werThem;
    bench.counters["rss_loaded_MB"] = loadedMb;
}

BENCHMARK(BM_LiveRecordingRealTime)
    ->ArgNames({"clean0_echo1_overlap2", "gui_busy", "neural"})
    ->Args({0, 0, 0})
    ->Args({1, 0, 0})
    ->Args({2, 0, 0})
    ->Args({0, 1, 0})
    ->Args({1, 1, 0})
    ->Args({2, 1, 0})
    ->Args({0, 0, 1})
    ->Args({1, 0, 1})
    ->Args({2, 0, 1})
    ->Unit(benchmark::kSecond)
    ->Iterations(1);

BENCHMARK(BM_LiveRecordingOverSoundServer)
    ->ArgName("clean0_echo1_overlap2")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kSecond)
    ->Iterations(1);

BENCHMARK(BM_LiveRecording)
    ->ArgName("clean0_echo1_overlap2_overlapNoEcho3")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Arg(3)
    ->Unit(benchmark::kSecond)
    ->Iterations(1);

} // namespace
