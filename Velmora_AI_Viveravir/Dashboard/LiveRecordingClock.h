#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>

class DelayScheduler;
class ScheduledCall;

// The live row's clock: the time since the session started, read from an
// injected clock once a second while the row is on screen. Paused time
// counts; the row says "Paused" instead.
class LiveRecordingClock : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the dashboard host")
    Q_PROPERTY(QDateTime sessionStartedAt READ sessionStartedAt WRITE setSessionStartedAt NOTIFY sessionStartedAtChanged)
    Q_PROPERTY(bool paused READ paused WRITE setPaused NOTIFY pausedChanged)
    // Ticks only while true: the row is shown.
    Q_PROPERTY(bool running READ running WRITE setRunning NOTIFY runningChanged)
    Q_PROPERTY(int elapsedSeconds READ elapsedSeconds NOTIFY elapsedSecondsChanged)
    // "Recording · 1:05", "Paused · 1:00:00".
    Q_PROPERTY(QString text READ text NOTIFY textChanged)

public:
    using Clock = std::function<QDateTime()>;

    LiveRecordingClock(Clock clock, DelayScheduler &scheduler, QObject *parent = nullptr);
    ~LiveRecordingClock() override;

    QDateTime sessionStartedAt() const { return m_startedAt; }
    void setSessionStartedAt(const QDateTime &startedAt);
    bool paused() const { return m_paused; }
    void setPaused(bool paused);
    bool running() const { return m_running; }
    void setRunning(bool running);
    int elapsedSeconds() const;
    QString text() const { return m_text; }

signals:
    void sessionStartedAtChanged();
    void pausedChanged();
    void runningChanged();
    void elapsedSecondsChanged();
    void textChanged();

private:
    void tick();
    void scheduleTick();
    void refresh();

    Clock m_clock;
    DelayScheduler &m_scheduler;
    std::unique_ptr<ScheduledCall> m_next;
    QDateTime m_startedAt;
    QDateTime m_now;
    bool m_paused = false;
    bool m_running = false;
    int m_elapsed = 0;
    QString m_text;
};
