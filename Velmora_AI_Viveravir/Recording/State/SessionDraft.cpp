/*
 * Keeps the title and notes typed during a recording in a small JSON file, so they survive if the
 * process dies. SessionDraft reads and writes the file; SessionDraftKeeper decides when. Each
 * change replaces the waiting draft and starts a timer, and flush() writes whatever is waiting,
 * whether the timer or the owner calls it.
 */
#include "Recording/State/SessionDraft.h"

#include "NoteData/FileUtil.h"
#include "Recording/State/RecordingServices.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

#include <utility>

const QString SessionDraft::fileName = QStringLiteral("draft.json");

namespace {

// Notes are text; a draft past this is not one of ours.
constexpr qint64 maxDraftBytes = 16 * 1024 * 1024;

QString draftPath(const QString &folder)
{
    return QDir(folder).filePath(SessionDraft::fileName);
}

} // namespace

DataStatus SessionDraft::write(const QString &folder, const SessionDraft &draft)
{
    const QJsonObject object{{QStringLiteral("title"), draft.title}, {QStringLiteral("user_notes"), draft.userNotes}};
    return FileUtil::writeAtomically(draftPath(folder), QJsonDocument(object).toJson(QJsonDocument::Indented));
}

std::optional<SessionDraft> SessionDraft::read(const QString &folder)
{
    const DataResult<QByteArray> data = FileUtil::readAll(draftPath(folder), maxDraftBytes);
    if (!data)
        return std::nullopt;
    const QJsonDocument document = QJsonDocument::fromJson(*data);
    // Broken JSON gives a null document, which is no object either, so both count as no draft.
    if (!document.isObject())
        return std::nullopt;
    const QJsonObject object = document.object();
    // A missing or non-text value becomes an empty string, so a partial draft still gives back
    // what it has.
    return SessionDraft{object.value(QStringLiteral("title")).toString(), object.value(QStringLiteral("user_notes")).toString()};
}

bool SessionDraft::existsIn(const QString &folder)
{
    return QFileInfo(draftPath(folder)).isFile();
}

void SessionDraft::remove(const QString &folder)
{
    QFile::remove(draftPath(folder));
}

SessionDraftKeeper::SessionDraftKeeper(RecordingClock &clock, RecordingTelemetry &telemetry, QObject *context)
    : m_clock(clock)
    , m_telemetry(telemetry)
    , m_context(context)
{
}

void SessionDraftKeeper::changed(const QString &folder, const SessionDraft &draft)
{
    m_pending = Pending{folder, draft};
    // Timers are not cancelled, only outdated. With changes at 0 and 600 ms, the timer at 1000 ms
    // holds generation 1 against 2 and does nothing; the one at 1600 ms writes. The callback uses
    // this object, so the context must not outlive it.
    const int generation = ++m_generation;
    m_clock.singleShot(restMs, m_context, [this, generation] {
        if (generation == m_generation)
            flush();
    });
}

void SessionDraftKeeper::flush()
{
    if (!m_pending)
        return;
    // Emptied before writing, so a failed write is logged once and not tried again until the next
    // change.
    const Pending pending = *std::exchange(m_pending, std::nullopt);
    const DataStatus written = SessionDraft::write(pending.folder, pending.draft);
    if (!written)
        m_telemetry.log(AppLog::Category::recording, QStringLiteral("could not keep the notes typed so far: ") + written.error().description,
                        AppLog::Level::Error);
}

void SessionDraftKeeper::drop()
{
    m_pending.reset();
    // Outdates the running timer as well.
    ++m_generation;
}
