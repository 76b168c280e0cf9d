#include "Recording/State/SessionRecovery.h"

#include "NoteData/FileUtil.h"
#include "NoteData/NoteSummary.h"
#include "Platform/Speech/VoiceActivityDetector.h"
#include "Platform/Speech/SerialWorker.h"
#include "Recording/Audio/WAVReader.h"
#include "Recording/State/ClosingRun.h"
#include "Recording/State/SessionDraft.h"
#include "Recording/Transcription/LiveVADProcessor.h"
#include "Recording/Transcription/TranscriptCleanup.h"
#include "Resampler.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimeZone>

#include <algorithm>

namespace {

constexpr int speechRate = 16000;
// A WAV header alone is 44 bytes: a recording killed before its first buffer holds nothing.
constexpr qint64 wavHeaderBytes = 44;

const QString noteFile = QStringLiteral("note.json");

struct Side
{
    Speaker speaker;
    QString file;
};
const Side sides[] = {{Speaker::me, QStringLiteral("me.wav")}, {Speaker::them, QStringLiteral("them.wav")}};

bool holdsAudio(const QDir &folder, const QString &name)
{
    const QFileInfo info(folder.filePath(name));
    return info.isFile() && !info.isSymLink() && info.size() > wavHeaderBytes;
}

// A session folder counts only where it really lies in the sessions folder:
// recovery writes into it and deletes its recordings, so a link out of the
// data folder must not carry either elsewhere.
bool liesIn(const QString &canonicalRoot, const QFileInfo &folder)
{
    if (canonicalRoot.isEmpty() || folder.isSymLink())
        return false;
    const QString target = folder.canonicalFilePath();
    return !target.isEmpty() && QFileInfo(target).absolutePath() == canonicalRoot;
}

// What capture writes: "me" at the speech rate, "them" at the output's own
// rate, both one channel. A header saying otherwise is not one of ours, and
// trusting it could mean upsampling a file many thousand times over.
constexpr std::uint32_t lowestOutputRate = 8000;
constexpr std::uint32_t highestOutputRate = 384000;

bool capturedFormat(Speaker speaker, const WAVStream &wav)
{
    if (wav.channels() != 1)
        return false;
    if (speaker == Speaker::me)
        return wav.sampleRate() == std::uint32_t(speechRate);
    return wav.sampleRate() >= lowestOutputRate && wav.sampleRate() <= highestOutputRate;
}

// One side's recording as 16 kHz mono in [-1, 1), a block at a time. The
// block after the one handed out is read and resampled meanwhile on a thread
// of its own: on a long recording those are as costly as finding the pauses.
class SpeechBlocks
{
public:
    explicit SpeechBlocks(std::unique_ptr<WAVStream> wav) : m_wav(std::move(wav)), m_resampler(m_wav->sampleRate(), speechRate) {}

    bool isValid() const { return m_resampler.isValid(); }
    qint64 lengthMs() const { return m_wav->sampleCount() * 1000 / qint64(m_wav->sampleRate()); }

    // Starts at `sample` of the 16 kHz stream; before the first block only.
    bool seek(qint64 sample) { return m_wav->seek(sample * qint64(m_wav->sampleRate()) / speechRate); }

    // The next block, replacing `out`; empty at the end.
    void next(std::vector<float> &out)
    {
        if (!m_ahead.isValid())
            m_ahead = m_reader.run([this] { return read(); });
        out = m_ahead.takeResult();
        if (!out.empty())
            m_ahead = m_reader.run([this] { return read(); });
    }

private:
    static constexpr int blockSeconds = 4;

    // On the reader's thread.
    std::vector<float> read()
    {
        std::vector<float> out;
        m_raw.clear();
        m_wav->read(std::size_t(m_wav->sampleRate()) * blockSeconds, m_raw);
        m_mono.resize(m_raw.size());
        for (std::size_t i = 0; i < m_raw.size(); ++i)
            m_mono[i] = float(m_raw[i]) / 32768.0f;
        if (m_wav->sampleRate() == std::uint32_t(speechRate))
            out.swap(m_mono);
        else
            m_resampler.process(m_mono.data(), m_mono.size(), out);
        return out;
    }

    std::unique_ptr<WAVStream> m_wav;
    SpeexAEC::Resampler m_resampler;
    std::vector<std::int16_t> m_raw;
    std::vector<float> m_mono;
    QFuture<std::vector<float>> m_ahead;
    SerialWorker m_reader; // last: a block being read finishes before the rest goes
};

// How far a recovery got, kept in the session folder so that a quit (or a
// kill) resumes there at the next start instead of starting over: the side
// being read, the 16 kHz sample it resumes at (outside speech), and the
// lines heard before.
const QString progressFile = QStringLiteral("recovery-progress.json");
// A side is read a minute of audio or more between two saves.
constexpr qint64 progressEverySamples = qint64(60) * speechRate;
constexpr qint64 maxProgressBytes = 16 * 1024 * 1024;

struct Progress
{
    int side = 0;
    qint64 sample = 0;
    qint64 longestMs = 0;
    QList<Segment> lines;
};

Progress progressIn(const QDir &folder)
{
    const auto bytes = FileUtil::readAll(folder.filePath(progressFile), maxProgressBytes);
    if (!bytes)
        return {};
    const QJsonObject o = QJsonDocument::fromJson(*bytes).object();
    const auto lines = segmentsFromJson(o.value(QLatin1String("lines")));
    const int side = o.value(QLatin1String("side")).toInt(-1);
    const double sample = o.value(QLatin1String("sample")).toDouble(-1);
    const double longest = o.value(QLatin1String("longestMs")).toDouble(-1);
    // Anything odd in it: start over, which is only slower.
    if (!lines || side < 0 || side > 1 || !(sample >= 0 && sample < 1e15) || !(longest >= 0 && longest < 1e15))
        return {};
    return Progress{side, qint64(sample), qint64(longest), lines.value()};
}

void keepProgress(const QDir &folder, const Progress &p)
{
    const QJsonObject o{{QStringLiteral("side"), p.side},
                        {QStringLiteral("sample"), double(p.sample)},
                        {QStringLiteral("longestMs"), double(p.longestMs)},
                        {QStringLiteral("lines"), segmentsToJson(p.lines)}};
    // Not kept is only slower to resume.
    (void)FileUtil::writeAtomically(folder.filePath(progressFile), QJsonDocument(o).toJson(QJsonDocument::Compact));
}

// Decodes each finished stretch of one side on its own, so every line keeps
// its own start and end.
class StretchDecoder
{
public:
    StretchDecoder(StreamingSpeechRecognizer &recognizer, Speaker speaker, QList<Segment> &lines)
        : m_recognizer(recognizer), m_speaker(speaker), m_lines(lines)
    {
    }

    void decode(std::span<const float> samples, qint64 startMs, qint64 endMs)
    {
        m_recognizer.append(samples);
        finish(startMs, endMs);
    }

    // The samples of a stretch still being heard.
    void append(std::span<const float> samples) { m_recognizer.append(samples); }

    void finish(qint64 startMs, qint64 endMs)
    {
        const auto heard = m_recognizer.finish();
        m_recognizer.reset(); // each stretch on its own
        const QString *text = std::get_if<QString>(&heard);
        const QString cleaned = text ? cleanTranscriptText(*text) : QString();
        if (!cleaned.isEmpty())
            m_lines.append(Segment{m_speaker, cleaned, startMs, std::max(endMs, startMs + 1)});
    }

private:
    StreamingSpeechRecognizer &m_recognizer;
    Speaker m_speaker;
    QList<Segment> &m_lines;
};

} // namespace

QList<Session> SessionRecovery::unfinishedSessions(const QString &sessionsRoot, const QSet<QString> &foldersWithNotes)
{
    QSet<QString> known;
    for (const QString &folder : foldersWithNotes)
        known.insert(QFileInfo(folder).absoluteFilePath());
    QList<Session> found;
    const QDir root(sessionsRoot);
    const QString canonicalRoot = QFileInfo(sessionsRoot).canonicalFilePath();
    for (const QString &name : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        const QDir folder(root.filePath(name));
        if (!liesIn(canonicalRoot, QFileInfo(folder.path())))
            continue;
        if (known.contains(folder.absolutePath()) || QFileInfo::exists(folder.filePath(noteFile)))
            continue;
        // Notes typed before the first buffer came are worth a note too.
        if (!holdsAudio(folder, sides[0].file) && !holdsAudio(folder, sides[1].file) && !SessionDraft::existsIn(folder.absolutePath()))
            continue;
        const QDateTime started = startOfFolder(name);
        found.append(Session{name, folder.absolutePath(),
                             started.isValid() ? started : QFileInfo(folder.absolutePath()).lastModified().toUTC()});
    }
    return found;
}

QDateTime SessionRecovery::startOfFolder(const QString &name)
{
    QDateTime at = QDateTime::fromString(name.left(20), QStringLiteral("yyyy-MM-dd'T'HH-mm-ss'Z'"));
    if (!at.isValid())
        return {};
    at.setTimeZone(QTimeZone::utc());
    return at;
}

std::variant<SessionRecovery::Outcome, QString> SessionRecovery::transcribe(const Session &session,
                                                                            const StreamingSpeechRecognizerFactory &makeRecognizer,
                                                                            const QString &modelFolder,
                                                                            const DetectorFactory &makeDetector,
                                                                            const std::atomic<bool> &cancelled)
{
    std::unique_ptr<StreamingSpeechRecognizer> recognizer = makeRecognizer ? makeRecognizer() : nullptr;
    if (!recognizer)
        return QStringLiteral("no speech recogniser");
    if (const auto failure = recognizer->loadModels(modelFolder))
        return failure->description;

    std::shared_ptr<VoiceActivityDetector> detector;
    const auto made = makeDetector ? makeDetector() : std::variant<std::shared_ptr<VoiceActivityDetector>, QString>(QString());
    if (const auto *d = std::get_if<std::shared_ptr<VoiceActivityDetector>>(&made))
        detector = *d;

    const QDir folder(session.directory);
    // Every side is checked before any is read, so a file capture never
    // wrote leaves the folder as it is.
    std::unique_ptr<WAVStream> streams[2];
    for (int i = 0; i < 2; ++i) {
        if (!holdsAudio(folder, sides[i].file))
            continue;
        streams[i] = WAVStream::open(folder.filePath(sides[i].file));
        if (streams[i] && !capturedFormat(sides[i].speaker, *streams[i]))
            return QStringLiteral("%1 is not a recording this program made (%2 Hz, %3 channel(s))")
                .arg(sides[i].file)
                .arg(streams[i]->sampleRate())
                .arg(streams[i]->channels());
    }

    Progress progress = progressIn(folder);
    for (int i = progress.side; i < 2; ++i) {
        if (!streams[i])
            continue;
        SpeechBlocks speech(std::move(streams[i]));
        if (!speech.isValid())
            continue;
        progress.longestMs = std::max(progress.longestMs, speech.lengthMs());
        const qint64 base = i == progress.side ? progress.sample : 0;
        if (!speech.seek(base))
            continue;
        progress.side = i;
        progress.sample = base;
        StretchDecoder decoder(*recognizer, sides[i].speaker, progress.lines);
        const qint64 baseMs = base * 1000 / speechRate;
        const qint64 lengthMs = speech.lengthMs();

        std::optional<LiveVADProcessor> processor;
        if (detector)
            processor.emplace(detector);
        qint64 fed = 0; // 16 kHz samples since `base`
        qint64 wholeFrom = -1; // where the side goes on as one stretch, without pauses
        std::vector<float> block;
        bool ended = false;
        while (!ended) {
            if (cancelled)
                return QStringLiteral("cancelled");
            speech.next(block);
            if (block.empty()) {
                ended = true;
                // Silence after the end, so speech that runs to the last sample still ends.
                if (processor)
                    block.assign(std::size_t(2 * speechRate), 0.0f);
            }
            if (!processor) {
                if (wholeFrom < 0)
                    wholeFrom = fed;
                decoder.append(block);
                fed += qint64(block.size());
                continue;
            }
            const LiveVADProcessor::ProcessResult result = processor->processNow(block);
            const auto *segments = std::get_if<std::vector<LiveVADProcessor::SpeechSegment>>(&result);
            if (!segments) {
                // The detector failed: the rest goes as one stretch, from the last pause on.
                processor.reset();
                wholeFrom = fed;
                decoder.append(block);
                fed += qint64(block.size());
                continue;
            }
            fed += qint64(block.size());
            for (const LiveVADProcessor::SpeechSegment &s : *segments) {
                if (cancelled)
                    return QStringLiteral("cancelled");
                const qint64 start = std::min<qint64>(baseMs + s.startMs, lengthMs);
                // The end as spoken, not as reported; the samples keep the quiet after it.
                const qint64 end = std::min<qint64>(std::max<qint64>(baseMs + s.endMs - LiveVADProcessor::endHangoverMs(), start + 1), lengthMs);
                decoder.decode(s.samples, start, std::max(end, start + 1));
            }
            if (!ended && !processor->inSpeech() && base + processor->detectedSamples() - progress.sample >= progressEverySamples) {
                progress.sample = base + processor->detectedSamples();
                keepProgress(folder, progress);
            }
        }
        if (wholeFrom >= 0)
            decoder.finish(std::min(baseMs + wholeFrom * 1000 / speechRate, lengthMs), lengthMs);
        if (i == 0) {
            progress.side = 1;
            progress.sample = 0;
            keepProgress(folder, progress);
        }
    }
    const QList<Segment> lines = progress.lines;
    const qint64 longestMs = progress.longestMs;

    const ClosingTranscript settled = ClosingTranscript::settle(lines);
    Outcome outcome;
    outcome.transcript = Transcript{session.id, double(longestMs) / 1000.0, settled.lines};
    outcome.text = settled.text;
    return outcome;
}

void SessionRecovery::forgetProgress(const QString &directory)
{
    QFile::remove(QDir(directory).filePath(progressFile));
}
