#pragma once

#include "MeetingDetectedBannerViewState.h"
#include "MeetingDetectionState.h"
#include "MeetingDetections.h"
#include "PendingCall.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QStringList>
#include <QUrl>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <variant>

class BannerPanel;
class MeetingRecording;
class MessageBus;

// The one owner of the meeting prompt: a floating card at the top right of
// the main screen offering to take a note, for a meeting the detector saw
// or a calendar event about to start. Owns the panel, the 30-second
// dismissal, the queue of calendar reminders that arrive while another
// prompt shows, and the card's five actions. Main thread only.
class MeetingDetectedBannerController : public QObject
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds autoDismissDelay{30'000};
    static constexpr qreal bannerWidth = 400;
    static constexpr qreal bannerHeight = 64;
    static constexpr qreal shadowInset = 40;

    struct Dependencies
    {
        // Made once; shows whatever the view state holds.
        std::function<std::unique_ptr<BannerPanel>(MeetingDetectedBannerViewState &)> makePanel;
        MessageBus *bus = nullptr;
        // Opens a checked join link in the user's browser or meeting application.
        std::function<bool(const QUrl &)> openUrl;
        std::function<void()> activateMainWindow;
        DelayScheduler *scheduler = nullptr;
        std::function<QDateTime()> clock;
        std::function<std::optional<QRectF>()> visibleFrame;
        // "9:00 AM – 9:30 AM"; none: the locale's short times.
        std::function<QString(const QDateTime &, const QDateTime &)> timeRangeLabel;
        // The card's width, and how long it stays up unanswered.
        qreal bannerWidth = MeetingDetectedBannerController::bannerWidth;
        std::chrono::milliseconds autoDismiss = MeetingDetectedBannerController::autoDismissDelay;
    };

    explicit MeetingDetectedBannerController(Dependencies deps, QObject *parent = nullptr);
    ~MeetingDetectedBannerController() override;

    void attach(MeetingDetections *detections, MeetingRecording *recording);
    // Shows each published detection and takes the prompt away when it is
    // cleared, on the next turn of the event loop (after the change).
    void follow(MeetingDetections &detections);

    void showDetection(const MeetingDetectionState::Detection &detection);
    // A link that is not an http(s) address with a host counts as none.
    Q_INVOKABLE void showCalendarReminder(const QString &eventId, const QString &title, const QUrl &hangoutLink,
                                          const QDateTime &start, const QDateTime &end);
    Q_INVOKABLE void dismiss(bool showNext);
    // The detection was cleared: an audio prompt goes (and the next reminder
    // shows); a calendar prompt, perhaps just shown in its place, stays.
    void detectionCleared();

    // The five actions of the card.
    void handleTakeNote();
    void handleJoinMeetingOnly();
    void handleTakeNoteOnly();
    void handleNotificationSettings();
    void handleSnooze();

    MeetingDetectedBannerViewState &viewState() { return m_viewState; }
    bool isShowing() const;
    // "audio.<id>" or "calendar.<event id>"; empty while hidden.
    QString sourceKey() const;
    QStringList queuedEventIds() const;
    QRectF panelFrame() const;
    QString timeRangeLabel(const QDateTime &start, const QDateTime &end) const;

signals:
    // Every prompt put on screen (not a refresh).
    void presented(const QString &key);

private:
    struct CalendarSource
    {
        QString eventId;
        QString title;
        QUrl hangoutLink;
    };
    using Source = std::variant<MeetingDetectionState::Detection, CalendarSource>;
    struct CalendarReminder
    {
        QString eventId;
        QString title;
        QUrl hangoutLink;
        QDateTime start;
        QDateTime end;
    };

    static QString keyOf(const Source &source);
    void show(const Source &source, const QString &title, const QString &subtitle);
    void scheduleAutoDismiss();
    void handleRecordingStarted();
    void activateMainWindow();
    bool isBusy() const;
    const CalendarSource *calendarSource() const;
    bool isAudioSource() const;
    void openLink(const QUrl &url);

    Dependencies m_deps;
    std::unique_ptr<BannerPanel> m_panel;
    PendingCall m_autoDismiss;
    QPointer<MeetingDetections> m_detectionState;
    QPointer<MeetingRecording> m_recording;
    MeetingDetectedBannerViewState m_viewState;
    QMetaObject::Connection m_statusConnection;
    std::optional<Source> m_source;
    QList<CalendarReminder> m_pendingCalendarReminders;
};
