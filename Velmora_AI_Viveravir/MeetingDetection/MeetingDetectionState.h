#pragma once

#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

// An application that may be holding a meeting.
struct DetectedApp
{
    QString bundleID;
    QString displayName;
    bool isBrowser = false;
    friend bool operator==(const DetectedApp &, const DetectedApp &) = default;
};

// Meeting detection, as the shell drives it: started once by the start-up
// wiring, asked to look again when a recording ends, and told how to know
// that dictation holds the microphone. It publishes the meeting it offers a
// note for and the applications the user has snoozed.
class MeetingDetectionState : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool hasDetection READ hasDetection NOTIFY currentDetectionChanged)

public:
    struct Detection
    {
        DetectedApp app;
        std::optional<QString> context; // for a browser: the meeting service
        QDateTime detectedAt;
        friend bool operator==(const Detection &, const Detection &) = default;
    };

    // How long a snooze keeps an application unreported.
    static constexpr int snoozeDuration = 1800;

    using QObject::QObject;

    virtual void start() = 0;
    // Re-checks the frontmost application.
    virtual void checkNow() = 0;
    virtual void setDictationActive(std::function<bool()> isDictationActive) = 0;

    // The meeting being offered; none withdraws the offer.
    const std::optional<Detection> &currentDetection() const { return m_currentDetection; }
    bool hasDetection() const { return m_currentDetection.has_value(); }
    void setCurrentDetection(const std::optional<Detection> &detection)
    {
        if (detection == m_currentDetection)
            return;
        m_currentDetection = detection;
        emit currentDetectionChanged();
    }

    // Bundle identifier to the time it was snoozed; entries are never
    // removed, they stop counting once the snooze has run out.
    const QHash<QString, QDateTime> &snoozedBundleIDs() const { return m_snoozedBundleIDs; }
    void snooze(const QString &bundleID, const QDateTime &at)
    {
        m_snoozedBundleIDs.insert(bundleID, at);
        emit snoozedBundleIDsChanged();
    }
    bool isSnoozed(const QString &bundleID, const QDateTime &now) const
    {
        const auto it = m_snoozedBundleIDs.constFind(bundleID);
        return it != m_snoozedBundleIDs.cend() && it->secsTo(now) < snoozeDuration;
    }

signals:
    void currentDetectionChanged();
    void snoozedBundleIDsChanged();

private:
    std::optional<Detection> m_currentDetection;
    QHash<QString, QDateTime> m_snoozedBundleIDs;
};

// No detection yet: nothing is watched.
class NullMeetingDetectionState final : public MeetingDetectionState
{
public:
    using MeetingDetectionState::MeetingDetectionState;
    void start() override {}
    void checkNow() override {}
    void setDictationActive(std::function<bool()>) override {}
};
