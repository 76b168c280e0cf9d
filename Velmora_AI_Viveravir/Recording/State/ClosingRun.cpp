/*
 * Turns a stopped recording into its final transcript and decides which files stay on disk.
 * SessionCloser holds a run while lines are in flight, until beginHeld(); begin() then joins the
 * lines so far with the last text of both engines, and settle() filters them, writes
 * transcript.json and, unless audio is kept, deletes the recordings. The finished hook comes last,
 * after the engines' unloading when that was asked for. Removing empty session folders is a
 * separate job that takes no part in this path.
 */
#include "Recording/State/ClosingRun.h"

#include "NoteData/NoteSummary.h"
#include "Foundation/UserDefaults.h"
#include "Recording/State/MainThreadGate.h"
#include "Recording/State/SideTranscriber.h"
#include "Recording/Transcription/BleedGate.h"
#include "Recording/Transcription/TranscriptionEngine.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QSaveFile>

#include <algorithm>

namespace {

using Category = AppLog::Category;
using Level = AppLog::Level;

} // namespace

ClosingTranscript ClosingTranscript::settle(QList<Segment> lines, double capturedSeconds)
{
    // A stable sort keeps lines with the same start in the order they were appended, so equal
    // input gives equal output.
    std::stable_sort(lines.begin(), lines.end(), [](const Segment &a, const Segment &b) { return a.startMs < b.startMs; });
    const BleedGate::FilterResult gated = BleedGate::filter(lines);
    ClosingTranscript result;
    result.lines = gated.kept;
    result.echoesRemoved = gated.removed;
    qint64 reachMs = 0;
    for (const Segment &line : result.lines)
        reachMs = std::max(reachMs, line.endMs);
    // A line may end after the captured time: 61.0 captured seconds and a latest end of 62500 ms
    // give 62.5. Without lines the captured time stands.
    result.durationSeconds = std::max(capturedSeconds, double(reachMs) / 1000.0);
    result.text = speakerLabeledTranscript(result.lines);
    return result;
}

std::optional<QString> TranscriptFile::write(const QString &folder, const Transcript &transcript)
{
    // QSaveFile writes to a temporary file and replaces the target only in commit(), so a failed
    // write leaves an earlier transcript.json as it was.
    QSaveFile file(QDir(folder).filePath(QStringLiteral("transcript.json")));
    QString failure;
    const QByteArray data = QJsonDocument(transcript.toJson()).toJson(QJsonDocument::Indented);
    // Unbuffered, so a full disk fails the write: commit() would not see a
    // failed flush, and the recordings go once this file is said written.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        failure = file.errorString();
    else if (file.write(data) != data.size())
        failure = file.errorString();
    else if (!file.commit())
        failure = file.errorString();
    if (failure.isEmpty())
        return std::nullopt;
    file.cancelWriting();
    return failure;
}

// A file that is missing, unreadable, malformed or not decodable gives the same empty result, so
// the caller cannot tell these cases apart.
std::optional<Transcript> TranscriptFile::read(const QString &folder)
{
    QFile file(QDir(folder).filePath(QStringLiteral("transcript.json")));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &parseError);
    if (parseError.error != QJsonParseError::NoError)
        return std::nullopt;
    // object() is empty when the top level is not an object, which leaves it to fromJson() to
    // accept or refuse.
    DataResult<Transcript> decoded = Transcript::fromJson(document.object());
    if (!decoded)
        return std::nullopt;
    return decoded.value();
}

void RecordingsCleanup::removeFrom(const QString &folder) const
{
    for (const QString &name : {QStringLiteral("me.wav"), QStringLiteral("them.wav")}) {
        const QString path = QDir(folder).filePath(name);
        // A side that was not recorded has no file, which is no error. A failed deletion is logged
        // and the other file is still tried.
        if (!QFileInfo::exists(path))
            continue;
        QFile file(path);
        if (file.remove())
            m_telemetry.log(Category::recording, QStringLiteral("deleted audio %1 (keep-audio off)").arg(name), Level::Info);
        else
            m_telemetry.log(Category::recording, QStringLiteral("failed to delete %1: %2").arg(name, file.errorString()), Level::Error);
    }
}

int RecordingsCleanup::removeEmptySessions(const QString &sessionsRoot, const QSet<QString> &foldersWithNotes)
{
    // A WAV header and no samples after it.
    constexpr qint64 headerOnly = 44;
    // Both sides are compared as absolute paths, so a folder given by a relative path still
    // matches and is kept.
    QSet<QString> known;
    for (const QString &folder : foldersWithNotes)
        known.insert(QFileInfo(folder).absoluteFilePath());
    int removed = 0;
    const QDir root(sessionsRoot);
    // Links are never followed out of the data folder.
    for (const QFileInfo &folder : root.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks)) {
        if (known.contains(folder.absoluteFilePath()))
            continue;
        // Hidden and system entries are listed as well, so an unexpected file of those kinds also
        // keeps its folder.
        const QFileInfoList entries =
            QDir(folder.absoluteFilePath()).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
        // True for a folder with no entries at all, which therefore goes too. A me.wav of 44 bytes
        // beside a them.wav of 0 counts as empty; one of 46 bytes keeps the folder.
        const bool empty = std::all_of(entries.cbegin(), entries.cend(), [](const QFileInfo &e) {
            return (e.fileName() == u"me.wav" || e.fileName() == u"them.wav") && !e.isSymLink() && e.isFile()
                && e.size() <= headerOnly;
        });
        if (!empty)
            continue;
        for (const QFileInfo &e : entries)
            QFile::remove(e.absoluteFilePath());
        // rmdir() takes only an empty directory, so a file that could not be deleted, or that has
        // just appeared, keeps the folder and it is not counted.
        if (root.rmdir(folder.fileName()))
            ++removed;
    }
    return removed;
}

SessionCloser::SessionCloser(SideTranscriber &me, SideTranscriber &them, Hooks hooks, UserDefaults *defaults, bool releaseModels,
                             RecordingTelemetry &telemetry, QObject *parent)
    : QObject(parent)
    , m_me(me)
    , m_them(them)
    , m_hooks(std::move(hooks))
    , m_defaults(defaults)
    , m_releaseModels(releaseModels)
    , m_telemetry(telemetry)
    , m_gate(MainThreadGate::open(this))
{
}

// The continuations waiting in whenReady() capture this object, so the gate closes before the
// members go.
SessionCloser::~SessionCloser() { m_gate->close(); }

bool SessionCloser::keepsAudio() const
{
    // Without defaults or without a stored value the answer is false, so the recordings are
    // deleted.
    return m_defaults && m_defaults->boolValue(QStringLiteral("debug.keepAudio.v1")).valueOr(false);
}

void SessionCloser::close(ClosingRun run, bool linesInFlight)
{
    // begin() reads the current lines at once, so a run whose lines are still on their way has to
    // wait for beginHeld().
    if (linesInFlight)
        m_held = std::move(run);
    else
        begin(std::move(run));
}

void SessionCloser::beginHeld()
{
    if (!m_held)
        return;
    ClosingRun run = std::move(*m_held);
    // Emptied before begin(), so a second beginHeld() finds nothing and cannot close the same run
    // twice.
    m_held.reset();
    begin(std::move(run));
}

void SessionCloser::begin(ClosingRun run)
{
    run.lines.append(m_hooks.currentLines());
    // The splitters as they stand now: a new start or prepare while the
    // recognisers finish cannot mix into this session's lines.
    const StreamSplitter splitters[2] = {m_me.splitter(), m_them.splitter()};
    // Both engines are told to finish before either is waited for, so one does not have to end
    // before the other begins.
    QFuture<QString> meFinal = m_me.engine().finishAndReset();
    QFuture<QString> themFinal = m_them.engine().finishAndReset();
    whenReady(m_gate, meFinal, [this, run, splitters, themFinal](QString meText) {
        whenReady(m_gate, themFinal, [this, run, splitters, meText](QString themText) mutable {
            // Asked only when both texts are there, because the answer can change while the
            // engines finish.
            const bool live = m_hooks.isLive(run);
            SideTranscriber *sides[2] = {&m_me, &m_them};
            const QString texts[2] = {meText, themText};
            for (int s = 0; s < 2; ++s) {
                if (live) {
                    run.lines.append(sides[s]->commitFinal(splitters[s], texts[s], run.stopMs));
                } else {
                    // The run is no longer live, so its last text is cut with the splitter as it
                    // stood at closing, and the side's current state stays untouched.
                    StreamSplitter copy = splitters[s];
                    run.lines.append(copy.flush(texts[s], run.stopMs));
                }
            }
            settle(run);
        });
    });
}

void SessionCloser::settle(const ClosingRun &run)
{
    const ClosingTranscript transcript = ClosingTranscript::settle(run.lines, run.capturedSeconds);
    if (transcript.echoesRemoved > 0)
        m_telemetry.log(Category::transcription,
                        QStringLiteral("bleed gate removed %1 echoed mic segment(s)").arg(transcript.echoesRemoved), Level::Info);

    if (run.session) {
        m_hooks.writingFile(run);
        const QString folder = run.session->directory;
        const std::optional<QString> failure =
            TranscriptFile::write(folder, Transcript{run.session->id, transcript.durationSeconds, transcript.lines});
        // A failed write is logged but does not end the run: the finished hook still gets the
        // transcript from memory.
        if (failure)
            m_telemetry.systemLog(QStringLiteral("[RecordingState] failed to write transcript.json: ") + *failure);
        if (!keepsAudio()) {
            // The recordings are the only other copy of the meeting: they go
            // only once the transcript is safely on disk.
            if (!failure)
                RecordingsCleanup(m_telemetry).removeFrom(folder);
            else
                m_telemetry.log(Category::recording, QStringLiteral("kept me.wav and them.wav: transcript.json was not written"),
                                Level::Error);
        }
    }

    if (!m_releaseModels) {
        m_hooks.finished(run, transcript);
        return;
    }
    m_me.engine().unload();
    // The run comes in by reference and this lambda may execute after settle() has returned, so it
    // takes copies of the run and the transcript.
    whenReady(m_gate, m_them.engine().unload(), [this, run, transcript] {
        m_telemetry.log(Category::transcription, QStringLiteral("transcription models released after transcript completion"),
                        Level::Info);
        m_hooks.finished(run, transcript);
    });
}
