/*
 * Carries the state of the meeting-ended card to QML and its one action back to C++. It runs no
 * timer: a caller pushes each new number of seconds in through the setter, and the visible text
 * and the accessible name follow, since both notify through the same signal. The button's call
 * goes out through a replaceable callback.
 */
#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>

// The meeting-ended card: the seconds left before the recording stops, and
// the "Keep recording" action.
class MeetingEndingBannerViewState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the automatic stop controller")
    Q_PROPERTY(QString appName READ appName NOTIFY appNameChanged)
    Q_PROPERTY(int remainingSeconds READ remainingSeconds NOTIFY remainingSecondsChanged)
    Q_PROPERTY(QString countdownText READ countdownText NOTIFY remainingSecondsChanged)
    Q_PROPERTY(QString accessibleName READ accessibleName NOTIFY remainingSecondsChanged)
    Q_PROPERTY(int countdownSeconds READ countdownSeconds CONSTANT)

public:
    // Seconds in a full countdown. It is also the starting value of the remaining seconds, so
    // setting 7 on a new object emits no signal.
    static constexpr int countdownLength = 7;

    using QObject::QObject;

    QString appName() const { return m_appName; }
    void setAppName(const QString &name);
    int remainingSeconds() const { return m_remainingSeconds; }
    void setRemainingSeconds(int seconds);
    int countdownSeconds() const { return countdownLength; }

    // "Stopping recording in 7s": the number in plain digits, then "s".
    QString countdownText() const;
    QString accessibleName() const;

    std::function<void()> onKeepRecording;
    // Called from QML. Without a callback it does nothing, and it leaves the remaining seconds
    // untouched, so ending the countdown is up to the callback.
    Q_INVOKABLE void keepRecording()
    {
        if (onKeepRecording)
            onKeepRecording();
    }

signals:
    void appNameChanged();
    void remainingSecondsChanged();

private:
    QString m_appName;
    int m_remainingSeconds = countdownLength;
};
