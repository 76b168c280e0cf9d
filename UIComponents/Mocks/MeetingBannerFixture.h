/*
 * Owns both banner view states and gives them to QML as constant pointers, so a test drives them
 * through the invokable methods and reads the results on the states themselves. The constructor
 * hooks counters into the banners' actions; each counted action raises its number and emits
 * countsChanged, which updates the bound properties.
 */
#pragma once

#include "MeetingDetection/MeetingDetectedBannerViewState.h"
#include "MeetingDetection/MeetingEndingBannerViewState.h"

#include <QtQml/qqmlregistration.h>
#include <QDateTime>
#include <QObject>
#include <QUrl>

// The two banner view states for the QML tests, with the actions counted.
class MeetingBannerFixture : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(MeetingDetectedBannerViewState *detected READ detected CONSTANT)
    Q_PROPERTY(MeetingEndingBannerViewState *ending READ ending CONSTANT)
    Q_PROPERTY(int takeNotes MEMBER m_takeNotes NOTIFY countsChanged)
    Q_PROPERTY(int snoozes MEMBER m_snoozes NOTIFY countsChanged)
    Q_PROPERTY(int keeps MEMBER m_keeps NOTIFY countsChanged)
    // The countdown start, as milliseconds since the epoch.
    Q_PROPERTY(double startedAtMs READ startedAtMs NOTIFY countsChanged)

public:
    // A fixed moment instead of the clock gives each run the same starting time.
    explicit MeetingBannerFixture(QObject *parent = nullptr)
        : QObject(parent), m_detected(QDateTime::fromMSecsSinceEpoch(1'000'000'000'000, Qt::UTC))
    {
        // Makes an action that raises one counter. The counter is captured by reference, which
        // holds because the counters and the states that keep the actions are members of the same
        // object.
        auto count = [this](int &n) {
            return [this, &n] {
                ++n;
                emit countsChanged();
            };
        };
        // Only the first and last actions are counted; the three between are left empty.
        m_detected.setActions({count(m_takeNotes), {}, {}, {}, count(m_snoozes)});
        m_ending.onKeepRecording = count(m_keeps);
    }

    MeetingDetectedBannerViewState *detected() { return &m_detected; }
    MeetingEndingBannerViewState *ending() { return &m_ending; }
    // QML numbers are doubles, which hold whole milliseconds of this size (about 10^12, below
    // 2^53) exactly.
    double startedAtMs() const { return double(m_detected.countdownStartedAt().toMSecsSinceEpoch()); }

    Q_INVOKABLE void showAudio(const QString &subtitle) { m_detected.setContent(QStringLiteral("Meeting detected"), subtitle, QUrl(), 30); }
    Q_INVOKABLE void showCalendar(const QString &title, const QString &link)
    {
        // Unlike showAudio, which passes an empty URL, this hands over a link.
        m_detected.setContent(title, QStringLiteral("9:00 AM \u2013 9:30 AM"), QUrl(link), 30);
    }
    Q_INVOKABLE void setStarting(bool starting) { m_detected.setStarting(starting); }
    Q_INVOKABLE void setRemaining(int seconds) { m_ending.setRemainingSeconds(seconds); }

signals:
    void countsChanged();

private:
    MeetingDetectedBannerViewState m_detected;
    MeetingEndingBannerViewState m_ending;
    int m_takeNotes = 0;
    int m_snoozes = 0;
    int m_keeps = 0;
};
