#pragma once

#include "Recording/RecordingSurface.h"

#include <QDateTime>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

// A recording that moves only when told: start, pause and stop act at once
// (stop leaves it summarizing until finish()), each call is noted in `calls`,
// and the levels and the start time are whatever a test or gallery sets.
class MockRecordingSurface : public RecordingSurface
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QList<float> levels READ levels WRITE setLevels NOTIFY levelsChanged)
    Q_PROPERTY(QDateTime startedAt READ startedAt WRITE setStartedAt NOTIFY startedAtChanged)
    Q_PROPERTY(int pausedSeconds MEMBER m_pausedSeconds NOTIFY startedAtChanged)
    Q_PROPERTY(bool active READ active NOTIFY statusChanged)
    Q_PROPERTY(bool paused READ paused NOTIFY statusChanged)
    // "start <entry point> <notes>", "pause <entry point>", "stop <entry point>", "focus".
    Q_PROPERTY(QStringList calls READ calls NOTIFY callsChanged)

public:
    explicit MockRecordingSurface(QObject *parent = nullptr);

    Status status() const override { return m_status; }
    QDateTime startedAt() const override { return m_startedAt; }
    int elapsedSeconds(const QDateTime &at) const override;
    QList<float> levels() const override { return m_levels; }
    void start(EntryPoint from, const QString &initialNotes) override;
    void togglePause(EntryPoint from) override;
    void stop(EntryPoint from) override;
    void focusLiveNote() override;

    void setStatus(Status status);
    void setLevels(const QList<float> &levels);
    void setStartedAt(const QDateTime &at);
    bool active() const { return m_status == Status::recording || m_status == Status::paused; }
    bool paused() const { return m_status == Status::paused; }
    QStringList calls() const { return m_calls; }

    // The other states a recording passes through.
    Q_INVOKABLE void schedule() { setStatus(Status::scheduled); }
    Q_INVOKABLE void prepare() { setStatus(Status::preparing); }
    Q_INVOKABLE void record() { setStatus(Status::recording); }
    Q_INVOKABLE void finish() { setStatus(Status::idle); }

signals:
    void startedAtChanged();
    void callsChanged();

private:
    void note(const QString &call);

    Status m_status = Status::idle;
    QDateTime m_startedAt;
    int m_pausedSeconds = 0;
    QList<float> m_levels;
    QStringList m_calls;
};
