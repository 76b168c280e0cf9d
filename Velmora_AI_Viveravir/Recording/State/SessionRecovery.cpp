#include "Recording/State/SessionRecovery.h"

#include "NoteData/NoteSummary.h"
#include "Platform/Speech/VoiceActivityDetector.h"
#include "Recording/Audio/WAVReader.h"
#include "Recording/State/ClosingRun.h"
#include "Recording/State/SessionDraft.h"
#include "Recording/Transcription/LiveVADProcessor.h"
#include "Recording/Transcription/TranscriptCleanup.h"
#include "Resampler.h"

#include <QDir>
#include <QFileInfo>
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
    return info.isFile() && info.size() > wavHeaderBytes;
}

// One side's recording as 16 kHz mono in [-1, 1); none when it cannot be read.
std::optional<std::vector<float>> speechOf(const QString &path)
{
    const std::optional<WAVReader::Contents> wav = WAVReader::read(path);
    if (!wav || wav->sampleRate == 0 || wav->channels == 0)
        return std::nullopt;
    std::vector<float> mono(wav->samples.size() / wav->channels);
    for (size_t frame = 0; frame < mono.size(); ++frame) {
        float sum = 0;
        for (int c = 0; c < wav->channels; ++c)
            sum += float(wav->samples[frame * wav->channels + c]) / 32768.0f;
        mono[frame] = sum / float(wav->channels);
    }
    if (wav->sampleRate == speechRate)
        return mono;
    SpeexAEC::Resampler resampler(wav->sampleRate, speechRate);
    if (!resampler.isValid())
        return std::nullopt;
    return resampler.process(mono);
}

struct Stretch
{
    int startMs;
    int endMs;
    std::vector<float> samples;
};

// The stretches of speech the pause detector finds; the whole recording as
// one stretch when there is no detector.
std::vector<Stretch> stretchesOf(const std::vector<float> &speech, const std::shared_ptr<VoiceActivityDetector> &detector)
{
    const int lengthMs = int(qint64(speech.size()) * 1000 / speechRate);
    if (!detector)
        return {{0, lengthMs, speech}};
    LiveVADProcessor processor(detector);
    std::vector<float> padded = speech;
    // Silence after the end, so speech that runs to the last sample still ends.
    padded.resize(speech.size() + size_t(2 * speechRate), 0.0f);
    const LiveVADProcessor::ProcessResult result = processor.processNow(padded);
    const auto *segments = std::get_if<std::vector<LiveVADProcessor::SpeechSegment>>(&result);
    if (!segments)
        return {{0, lengthMs, speech}};
    std::vector<Stretch> stretches;
    for (const LiveVADProcessor::SpeechSegment &s : *segments)
    {
        const int start = std::min(s.startMs, lengthMs);
        // The end as spoken, not as reported; the samples keep the quiet after it.
        const int end = std::min(std::max(s.endMs - LiveVADProcessor::endHangoverMs(), start + 1), lengthMs);
        stretches.push_back({start, std::max(end, start + 1), s.samples});
    }
    return stretches;
}

} // namespace

QList<Session> SessionRecovery::unfinishedSessions(const QString &sessionsRoot, const QSet<QString> &foldersWithNotes)
{
    QSet<QString> known;
    for (const QString &folder : foldersWithNotes)
        known.insert(QFileInfo(folder).absoluteFilePath());
    QList<Session> found;
    const QDir root(sessionsRoot);
    for (const QString &name : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        const QDir folder(root.filePath(name));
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

    QList<Segment> lines;
    qint64 longestMs = 0;
    const QDir folder(session.directory);
    for (const Side &side : sides) {
        if (!holdsAudio(folder, side.file))
            continue;
        const std::optional<std::vector<float>> speech = speechOf(folder.filePath(side.file));
        if (!speech)
            continue;
        longestMs = std::max<qint64>(longestMs, qint64(speech->size()) * 1000 / speechRate);
        for (const Stretch &stretch : stretchesOf(*speech, detector)) {
            if (cancelled)
                return QStringLiteral("cancelled");
            recognizer->append(stretch.samples);
            const auto heard = recognizer->finish();
            recognizer->reset(); // each stretch on its own
            const QString *text = std::get_if<QString>(&heard);
            const QString cleaned = text ? cleanTranscriptText(*text) : QString();
            if (!cleaned.isEmpty())
                lines.append(Segment{side.speaker, cleaned, stretch.startMs, std::max(stretch.endMs, stretch.startMs + 1)});
        }
    }

    const ClosingTranscript settled = ClosingTranscript::settle(lines);
    Outcome outcome;
    outcome.transcript = Transcript{session.id, double(longestMs) / 1000.0, settled.lines};
    outcome.text = settled.text;
    return outcome;
}
