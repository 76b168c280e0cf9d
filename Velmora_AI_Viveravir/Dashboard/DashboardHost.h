#pragma once

#include "Dashboard/DashboardCalendar.h"
#include "Dashboard/EmptyDashboardState.h"
#include "Dashboard/MeetingDetectedCardModel.h"

#include <QObject>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>

class DashboardPageModel;
class DelayScheduler;
class LiveRecordingClock;
class NoteSearchEngine;
class NotesStore;
class ParticipantsDirectory;
class RecordingState;
class SearchPaletteModel;
class ToastState;
class UserDefaults;

Q_MOC_INCLUDE("Dashboard/DashboardPageModel.h")
Q_MOC_INCLUDE("Dashboard/LiveRecordingClock.h")
Q_MOC_INCLUDE("Dashboard/SearchPaletteModel.h")
Q_MOC_INCLUDE("Design/ToastState.h")

// Where the main view gets its dashboard from: a fresh page model each time
// the dashboard comes back, a fresh palette model each time the palette
// opens, and the long-lived parts they share (the search thread, the
// calendar's view, the meeting offer and the empty state's gate).
class DashboardHost : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the application")
    Q_PROPERTY(DashboardCalendar *calendar READ calendar CONSTANT)
    Q_PROPERTY(MeetingDetectedCardModel *meetingCard READ meetingCard CONSTANT)
    Q_PROPERTY(EmptyDashboardState *emptyState READ emptyState CONSTANT)
    // When the recording in progress started: the live row's clock.
    Q_PROPERTY(QDateTime sessionStartedAt READ sessionStartedAt NOTIFY sessionStartedAtChanged)

public:
    using UsageSink = std::function<void(const QString &, const QVariantMap &)>;

    struct Services
    {
        NotesStore &store;
        UserDefaults &defaults;
        RecordingState &recording;
        MeetingDetectionState *detection;
        // The calendar's view; the host owns it.
        std::unique_ptr<DashboardCalendar> calendar;
        QString databasePath;
        UsageSink usage;
        std::function<QDateTime()> clock;
        bool firstLaunch = false;
        std::function<bool()> transcriptionReady;
        std::function<bool()> canRecord;
        std::function<bool()> backgroundDownloadMode;
        DelayScheduler *scheduler = nullptr; // none: Qt timers
        // The notes' people, shown on their cards; none: no card shows any.
        ParticipantsDirectory *participants = nullptr;
    };

    explicit DashboardHost(Services services, QObject *parent = nullptr);
    ~DashboardHost() override;

    DashboardCalendar *calendar() const { return m_calendar.get(); }
    MeetingDetectedCardModel *meetingCard() const { return m_meetingCard.get(); }
    EmptyDashboardState *emptyState() const { return m_emptyState.get(); }
    QDateTime sessionStartedAt() const;

    // Owned by `owner`, so each lives as long as the view that asked for it.
    Q_INVOKABLE DashboardPageModel *makePage(ToastState *toasts, QObject *owner);
    Q_INVOKABLE SearchPaletteModel *makePalette(const QString &entryPoint, QObject *owner);
    // The live row's clock, on the host's clock and scheduler.
    Q_INVOKABLE LiveRecordingClock *makeLiveClock(QObject *owner);

public slots:
    // The model's readiness, the permissions or the onboarding mode may have changed.
    void gateChanged();

signals:
    void sessionStartedAtChanged();

private:
    Services m_s;
    std::unique_ptr<DashboardCalendar> m_calendar;
    std::unique_ptr<NoteSearchEngine> m_engine;
    std::unique_ptr<MeetingDetections> m_detections;
    std::unique_ptr<MeetingDetectedCardModel> m_meetingCard;
    std::unique_ptr<EmptyDashboardState> m_emptyState;
};
