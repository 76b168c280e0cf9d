/*
 * Sits between the notifications pane and its source. Getters read the source each time, so the
 * pane refreshes when the source calls its changed callback, which is relayed here as the model's
 * signal. The setters store first and then report a usage event through the optional tracker; they
 * don't emit changed themselves. The source must not be null.
 */
#include "Settings/NotificationsPaneModel.h"

#include "Notifications/NotificationSettingsState.h"

#include <QCollator>
#include <QPointer>
#include <algorithm>

NotificationsPaneModel::NotificationsPaneModel(std::shared_ptr<NotificationsPaneSource> source, Track track, QObject *parent)
    : QObject(parent)
    , m_source(std::move(source))
    , m_track(std::move(track))
{
    Q_ASSERT(m_source);
    // The source is shared and may outlive this model with the callback still installed. The
    // guarded pointer becomes null once the model is destroyed, so a late call does nothing
    // instead of reaching a dead object.
    QPointer<NotificationsPaneModel> self(this);
    // The callback slot holds a single function, so a second model built on the same source would
    // replace this one's relay.
    m_source->changed = [self] {
        if (self)
            emit self->changed();
    };
}

QString NotificationsPaneModel::leadTimeLabel(int minutes)
{
    return NotificationSettingsState::leadTimeLabel(minutes);
}

QList<int> NotificationsPaneModel::leadTimes() { return NotificationSettingsState::leadTimeOptions(); }

QString NotificationsPaneModel::mutedAppsSummary(int count)
{
    // Zero and one have texts of their own; a count of 3 gives "3 apps muted".
    if (count == 0)
        return tr("Select apps\u2026");
    if (count == 1)
        return tr("1 app muted");
    return tr("%1 apps muted").arg(count);
}

// appear() reports these names as the os_permission property, so they are fixed identifiers and
// not translated.
QString NotificationsPaneModel::permissionName(NotificationsPaneSource::Permission p)
{
    switch (p) {
    case NotificationsPaneSource::Permission::notDetermined: return QStringLiteral("notDetermined");
    case NotificationsPaneSource::Permission::granted: return QStringLiteral("granted");
    case NotificationsPaneSource::Permission::denied: return QStringLiteral("denied");
    }
    return {};
}

bool NotificationsPaneModel::notificationsDenied() const
{
    // An undetermined permission reads as false here, since it can still be requested.
    return m_source->notificationPermission() == NotificationsPaneSource::Permission::denied;
}

QVariantList NotificationsPaneModel::excludedApps() const
{
    struct Row
    {
        QString id, name;
    };
    QList<Row> rows;
    // Names are looked up once per application before sorting, rather than again in each
    // comparison.
    for (const QString &id : m_source->excludedBundleIDs())
        rows.append({id, m_source->displayName(id)});
    // Names are compared by locale rules without regard to case, so "zoom" isn't pushed behind all
    // capitalised names. The stable sort keeps the source's order for names that compare equal.
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(rows.begin(), rows.end(), [&](const Row &a, const Row &b) { return collator.compare(a.name, b.name) < 0; });
    QVariantList out;
    for (const Row &r : rows) {
        out.append(QVariantMap{{QStringLiteral("bundleID"), r.id},
                               {QStringLiteral("name"), r.name},
                               {QStringLiteral("icon"), m_source->iconSource(r.id)}});
    }
    return out;
}

QVariantList NotificationsPaneModel::leadTimeOptions() const
{
    QVariantList out;
    // The minutes are what setMeetingStartLeadMinutes() takes back. The label comes from the same
    // function as leadTimeText(), so the option and the current choice read alike.
    for (int m : leadTimes())
        out.append(QVariantMap{{QStringLiteral("minutes"), m}, {QStringLiteral("label"), leadTimeLabel(m)}});
    return out;
}

void NotificationsPaneModel::setDetectionEnabled(bool value)
{
    // Like the setters below, this one doesn't compare with the current value: setting the same
    // value again is passed on and reported again.
    m_source->setDetectionEnabled(value);
    trackSettingChanged(QStringLiteral("auto_detected_meetings"), {{QStringLiteral("enabled"), value}});
}

void NotificationsPaneModel::setMeetingStartEnabled(bool value)
{
    m_source->setMeetingStartEnabled(value);
    trackSettingChanged(QStringLiteral("meeting_start"), {{QStringLiteral("enabled"), value}});
}

void NotificationsPaneModel::setMeetingStartLeadMinutes(int minutes)
{
    m_source->setMeetingStartLeadMinutes(minutes);
    // This event carries a number under lead_minutes, where the other settings send an enabled
    // flag.
    trackSettingChanged(QStringLiteral("meeting_start_lead"), {{QStringLiteral("lead_minutes"), minutes}});
}

void NotificationsPaneModel::setMeetingStartRequiresLink(bool value)
{
    m_source->setMeetingStartRequiresLink(value);
    trackSettingChanged(QStringLiteral("meeting_start_requires_link"), {{QStringLiteral("enabled"), value}});
}

void NotificationsPaneModel::setSummaryReadyEnabled(bool value)
{
    m_source->setSummaryReadyEnabled(value);
    trackSettingChanged(QStringLiteral("summary_ready"), {{QStringLiteral("enabled"), value}});
    // Turning the one notification on that needs the permission asks for it
    // once; an answer already given is left alone.
    if (value && m_source->notificationPermission() == NotificationsPaneSource::Permission::notDetermined)
        m_source->requestNotificationPermission();
}

QVariantList NotificationsPaneModel::candidates() const
{
    // The muted list is fetched once, so all candidates are judged against the same snapshot.
    const QStringList excluded = m_source->excludedBundleIDs();
    QVariantList out;
    for (const NotificationsPaneSource::App &app : m_source->candidates()) {
        out.append(QVariantMap{{QStringLiteral("bundleID"), app.bundleID},
                               {QStringLiteral("name"), app.name},
                               {QStringLiteral("muted"), excluded.contains(app.bundleID)}});
    }
    return out;
}

void NotificationsPaneModel::setAppMuted(bool muted, const QString &bundleID)
{
    // The change goes to the source before the event is built, because muted_app_count is read
    // back from the source.
    m_source->setExcluded(muted, bundleID);
    if (m_track) {
        m_track(QStringLiteral("Dranivo Notification App Mute Changed"),
                {{QStringLiteral("app_bundle_id"), bundleID},
                 {QStringLiteral("muted"), muted},
                 {QStringLiteral("muted_app_count"), int(m_source->excludedBundleIDs().size())}});
    }
}

void NotificationsPaneModel::appear()
{
    // The method only reports, so without a tracker there is nothing to read from the source.
    if (!m_track)
        return;
    m_track(QStringLiteral("Dranivo Notification Settings Viewed"),
            {{QStringLiteral("os_permission"), permissionName(m_source->notificationPermission())},
             {QStringLiteral("summary_ready_enabled"), summaryReadyEnabled()},
             {QStringLiteral("meeting_start_enabled"), meetingStartEnabled()},
             {QStringLiteral("auto_detected_enabled"), detectionEnabled()}});
}

void NotificationsPaneModel::trackSettingChanged(const QString &setting, const QVariantMap &props)
{
    if (!m_track)
        return;
    // The properties arrive as a const reference, so a copy takes the setting's name. Insert
    // replaces an existing key, which means a "setting" entry passed in props would be
    // overwritten.
    QVariantMap all = props;
    all.insert(QStringLiteral("setting"), setting);
    m_track(QStringLiteral("Dranivo Notification Setting Changed"), all);
}
