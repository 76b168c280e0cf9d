#include "Mocks/MockRecordingSurface.h"

#include <QMetaEnum>

namespace {
QString nameOf(RecordingSurface::EntryPoint from)
{
    return QString::fromLatin1(QMetaEnum::fromType<RecordingSurface::EntryPoint>().valueToKey(int(from)));
}
} // namespace

MockRecordingSurface::MockRecordingSurface(QObject *parent) : RecordingSurface(parent) {}

int MockRecordingSurface::elapsedSeconds(const QDateTime &at) const
{
    if (!m_startedAt.isValid())
        return 0;
    return int(std::max<qint64>(0, m_startedAt.secsTo(at) - m_pausedSeconds));
}

void MockRecordingSurface::start(EntryPoint from, const QString &initialNotes)
{
    note(QStringLiteral("start %1 %2").arg(nameOf(from), initialNotes).trimmed());
    if (m_status == Status::idle || m_status == Status::scheduled)
        setStatus(Status::recording);
}

void MockRecordingSurface::togglePause(EntryPoint from)
{
    note(QStringLiteral("pause %1").arg(nameOf(from)));
    if (m_status == Status::recording)
        setStatus(Status::paused);
    else if (m_status == Status::paused)
        setStatus(Status::recording);
}

void MockRecordingSurface::stop(EntryPoint from)
{
    note(QStringLiteral("stop %1").arg(nameOf(from)));
    if (active())
        setStatus(Status::summarizing);
}

void MockRecordingSurface::focusLiveNote()
{
    note(QStringLiteral("focus"));
}

void MockRecordingSurface::setStatus(Status status)
{
    if (m_status == status)
        return;
    m_status = status;
    emit statusChanged();
}

void MockRecordingSurface::setLevels(const QList<float> &levels)
{
    m_levels = levels;
    emit levelsChanged();
}

void MockRecordingSurface::setStartedAt(const QDateTime &at)
{
    m_startedAt = at;
    emit startedAtChanged();
}

void MockRecordingSurface::note(const QString &call)
{
    m_calls << call;
    emit callsChanged();
}
