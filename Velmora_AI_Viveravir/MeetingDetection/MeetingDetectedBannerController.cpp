#include "MeetingDetectedBannerController.h"

#include "BannerPanel.h"
#include "MeetingRecording.h"

#include "Foundation/AppLog.h"
#include "Foundation/MeetingLinks.h"
#include "Foundation/MessageBus.h"
#include "Platform/Desktop/ScreenGeometry.h"

#include <QLocale>

MeetingDetectedBannerController::MeetingDetectedBannerController(Dependencies deps, QObject *parent)
    : QObject(parent)
    , m_deps(std::move(deps))
    , m_viewState(m_deps.clock ? m_deps.clock() : QDateTime::currentDateTimeUtc())
{
    if (!m_deps.clock)
        m_deps.clock = [] { return QDateTime::currentDateTimeUtc(); };
    if (!m_deps.scheduler)
        m_deps.scheduler = &DelayScheduler::qtTimers();
    m_viewState.setCardWidth(m_deps.bannerWidth);
    if (m_deps.makePanel)
        m_panel = m_deps.makePanel(m_viewState);
    QPointer<MeetingDetectedBannerController> self(this);
    auto call = [self](void (MeetingDetectedBannerController::*handler)()) {
        return [self, handler] {
            if (self)
                (self.data()->*handler)();
        };
    };
    m_viewState.setActions({call(&MeetingDetectedBannerController::handleTakeNote),
                            call(&MeetingDetectedBannerController::handleJoinMeetingOnly),
                            call(&MeetingDetectedBannerController::handleTakeNoteOnly),
                            call(&MeetingDetectedBannerController::handleNotificationSettings),
                            call(&MeetingDetectedBannerController::handleSnooze)});
}

MeetingDetectedBannerController::~MeetingDetectedBannerController()
{
    // The window's view binds to the view state: it goes first.
    m_panel.reset();
}

void MeetingDetectedBannerController::attach(MeetingDetections *detections, MeetingRecording *recording)
{
    m_detectionState = detections;
    m_recording = recording;
}

void MeetingDetectedBannerController::follow(MeetingDetections &detections)
{
    QPointer<MeetingDetections> source(&detections);
    connect(&detections, &MeetingDetections::currentDetectionChanged, this, [this, source] {
        if (!source)
            return;
        if (const auto detection = source->currentDetection())
            showDetection(*detection);
        else
            detectionCleared();
    }, Qt::QueuedConnection);
}

QString MeetingDetectedBannerController::keyOf(const Source &source)
{
    if (const auto *d = std::get_if<MeetingDetectionState::Detection>(&source))
        return QStringLiteral("audio.") + d->app.bundleID;
    return QStringLiteral("calendar.") + std::get<CalendarSource>(source).eventId;
}

bool MeetingDetectedBannerController::isShowing() const
{
    return m_panel && m_panel->isShowing();
}

QString MeetingDetectedBannerController::sourceKey() const
{
    return m_source ? keyOf(*m_source) : QString();
}

QStringList MeetingDetectedBannerController::queuedEventIds() const
{
    QStringList ids;
    for (const auto &r : m_pendingCalendarReminders)
        ids << r.eventId;
    return ids;
}

const MeetingDetectedBannerController::CalendarSource *MeetingDetectedBannerController::calendarSource() const
{
    return m_source ? std::get_if<CalendarSource>(&*m_source) : nullptr;
}

bool MeetingDetectedBannerController::isAudioSource() const
{
    return m_source && std::holds_alternative<MeetingDetectionState::Detection>(*m_source);
}

QString MeetingDetectedBannerController::timeRangeLabel(const QDateTime &start, const QDateTime &end) const
{
    if (m_deps.timeRangeLabel)
        return m_deps.timeRangeLabel(start, end);
    const QLocale locale;
    return locale.toString(start.toLocalTime().time(), QLocale::ShortFormat) + QStringLiteral(" \u2013 ")
        + locale.toString(end.toLocalTime().time(), QLocale::ShortFormat);
}

QRectF MeetingDetectedBannerController::panelFrame() const
{
    const QRectF visible = m_deps.visibleFrame ? m_deps.visibleFrame().value_or(QRectF()) : QRectF();
    return ScreenGeometry::topRightPanel(visible, m_deps.bannerWidth, bannerHeight, 20, shadowInset);
}

void MeetingDetectedBannerController::showDetection(const MeetingDetectionState::Detection &d)
{
    QString subtitle = d.app.displayName;
    if (d.context && *d.context != d.app.displayName)
        subtitle += QStringLiteral(" \u00B7 ") + *d.context;
    show(Source(d), tr("Meeting detected"), subtitle);
}

void MeetingDetectedBannerController::showCalendarReminder(const QString &eventId, const QString &title,
                                                           const QUrl &hangoutLink, const QDateTime &start,
                                                           const QDateTime &end)
{
    // Only a checked link is ever shown or opened.
    const QUrl link = MeetingLinks::isJoinLink(hangoutLink) ? hangoutLink : QUrl();
    const CalendarReminder reminder{eventId, title, link, start, end};
    if (isShowing()) {
        if (sourceKey() != QStringLiteral("calendar.") + eventId) {
            for (const auto &queued : m_pendingCalendarReminders)
                if (queued.eventId == eventId)
                    return;
            m_pendingCalendarReminders.append(reminder);
            return;
        }
    }
    show(Source(CalendarSource{eventId, title, link}), title, timeRangeLabel(start, end));
}

void MeetingDetectedBannerController::show(const Source &source, const QString &title, const QString &subtitle)
{
    const QString key = keyOf(source);
    if (isShowing() && m_panel->identifier() == key) {
        // The same prompt again: the countdown starts over, nothing else changes.
        m_viewState.setCountdownStartedAt(m_deps.clock());
        scheduleAutoDismiss();
        return;
    }
    dismiss(false);
    m_source = source;
    m_viewState.setStarting(false);
    m_viewState.setCountdownStartedAt(m_deps.clock());
    const CalendarSource *calendar = calendarSource();
    m_viewState.setContent(title, subtitle, calendar ? calendar->hangoutLink : QUrl(),
                           double(m_deps.autoDismiss.count()) / 1000.0);
    if (m_panel)
        m_panel->present(key, {panelFrame(), true});
    scheduleAutoDismiss();
    emit presented(key);
}

void MeetingDetectedBannerController::scheduleAutoDismiss()
{
    m_autoDismiss = m_deps.scheduler->schedule(m_deps.autoDismiss, [this] {
        m_autoDismiss.release();
        // Timed out: the detection goes without a snooze.
        if (isAudioSource() && m_detectionState)
            m_detectionState->clearDetection();
        dismiss(true);
    });
}

void MeetingDetectedBannerController::dismiss(bool showNext)
{
    m_autoDismiss.cancel();
    QObject::disconnect(m_statusConnection);
    if (m_panel)
        m_panel->orderOut();
    m_source.reset();
    m_viewState.setStarting(false);
    if (!showNext || m_pendingCalendarReminders.isEmpty())
        return;
    const CalendarReminder r = m_pendingCalendarReminders.takeFirst();
    show(Source(CalendarSource{r.eventId, r.title, r.hangoutLink}), r.title, timeRangeLabel(r.start, r.end));
}

void MeetingDetectedBannerController::detectionCleared()
{
    if (isAudioSource())
        dismiss(true);
}

bool MeetingDetectedBannerController::isBusy() const
{
    return m_recording && m_recording->isBusy();
}

void MeetingDetectedBannerController::openLink(const QUrl &url)
{
    if (MeetingLinks::isJoinLink(url) && m_deps.openUrl)
        m_deps.openUrl(url);
}

void MeetingDetectedBannerController::activateMainWindow()
{
    if (m_deps.activateMainWindow)
        m_deps.activateMainWindow();
}

void MeetingDetectedBannerController::handleTakeNote()
{
    if (const CalendarSource *calendar = calendarSource()) {
        if (isBusy()) {
            AppLog::log(AppLog::Category::recording,
                        QStringLiteral("calendar reminder action ignored while capture is active"));
            m_pendingCalendarReminders.clear();
            dismiss(true);
            activateMainWindow();
            return;
        }
        const CalendarSource event = *calendar;
        openLink(event.hangoutLink);
        if (m_deps.bus)
            m_deps.bus->post(QLatin1String(MessageBus::openCalendarEvent), {{QStringLiteral("id"), event.eventId}});
        dismiss(true);
        activateMainWindow();
        return;
    }
    if (!m_recording)
        return;
    m_autoDismiss.cancel();
    m_viewState.setStarting(true);
    // A note scheduled for this meeting starts too; a capture under way is kept.
    const MeetingRecording::Status status = m_recording->status();
    if (status == MeetingRecording::Status::idle || status == MeetingRecording::Status::scheduled)
        m_recording->startRecording();
    if (const auto detection = m_detectionState ? m_detectionState->currentDetection() : std::nullopt) {
        const DetectedApp &app = detection->app;
        m_recording->setAutoStopOrigin(MeetingRecording::AutoStopOrigin{app.bundleID, app.displayName});
    }
    QObject::disconnect(m_statusConnection);
    auto onStatus = [this] {
        using Status = MeetingRecording::Status;
        if (!m_recording)
            return;
        const Status s = m_recording->status();
        if (s == Status::recording || s == Status::paused || s == Status::summarizing)
            handleRecordingStarted();
    };
    m_statusConnection = connect(m_recording, &MeetingRecording::statusChanged, this, onStatus, Qt::QueuedConnection);
    // The current status first, on the next turn.
    QPointer<MeetingRecording> recording(m_recording);
    QMetaObject::invokeMethod(this, [this, onStatus, recording] {
        if (recording && m_statusConnection)
            onStatus();
    }, Qt::QueuedConnection);
}

void MeetingDetectedBannerController::handleRecordingStarted()
{
    QObject::disconnect(m_statusConnection);
    if (m_detectionState)
        m_detectionState->clearDetection();
    dismiss(true);
    activateMainWindow();
}

void MeetingDetectedBannerController::handleJoinMeetingOnly()
{
    const CalendarSource *calendar = calendarSource();
    if (!calendar || calendar->hangoutLink.isEmpty())
        return;
    openLink(calendar->hangoutLink);
    dismiss(true);
}

void MeetingDetectedBannerController::handleTakeNoteOnly()
{
    const CalendarSource *calendar = calendarSource();
    if (!calendar)
        return;
    if (isBusy()) {
        m_pendingCalendarReminders.clear();
    } else if (m_deps.bus) {
        m_deps.bus->post(QLatin1String(MessageBus::openCalendarEvent), {{QStringLiteral("id"), calendar->eventId}});
    }
    dismiss(true);
    activateMainWindow();
}

void MeetingDetectedBannerController::handleNotificationSettings()
{
    if (m_deps.bus)
        m_deps.bus->post(QLatin1String(MessageBus::openMeetingDetectionSettings));
    dismiss(true);
    activateMainWindow();
}

void MeetingDetectedBannerController::handleSnooze()
{
    if (isAudioSource() && m_detectionState) {
        const auto &detection = std::get<MeetingDetectionState::Detection>(*m_source);
        m_detectionState->snooze(detection.app.bundleID);
        m_detectionState->clearDetection();
    }
    dismiss(true);
}
