/*
 * Presents the permissions as a fixed three-row list model and derives each row's look from the
 * current statuses when asked. A change signal from the Permissions object leads to
 * statesMayHaveChanged, which makes views read the display roles, canContinue and soundHelp again.
 * Row actions go back to the Permissions object, and showing the page starts a timer that re-reads
 * until recording is possible. The object is held weakly, so each use first checks for null.
 */
#include "Onboarding/PermissionsPageModel.h"

using Permission = Permissions::Permission;
using Status = Permissions::Status;

const QList<PermissionsPageModel::RowSpec> &PermissionsPageModel::specs()
{
    // Built once, on the first call, so the texts keep the language active at that moment. The
    // order here is the row number that data, allow and openSettings use.
    static const QList<RowSpec> rows{
        {Permission::microphone, QStringLiteral("mic.fill"), tr("Microphone"), tr("Records your side of the conversation")},
        {Permission::systemAudio, QStringLiteral("speaker.wave.2.fill"), tr("System audio"),
         tr("Captures what others say on the call")},
        {Permission::notifications, QStringLiteral("bell.fill"), tr("Notifications"), tr("Tells you when a summary is ready")},
    };
    return rows;
}

PermissionsPageModel::RowDisplay PermissionsPageModel::rowDisplay(Permission permission, Status status, bool requestInFlight,
                                                                  bool requested)
{
    // Audio rows map straight from the status and ignore the last two arguments, which describe
    // only the notification request.
    if (permission != Permission::notifications) {
        switch (status) {
        case Status::notDetermined: return RowDisplay::allow;
        case Status::granted: return RowDisplay::granted;
        case Status::denied: return RowDisplay::denied;
        }
    }
    if (status == Status::granted)
        return RowDisplay::granted;
    // Comes before the denied test so that a running request shows as such. Example: notifications
    // at notDetermined show allow, then requesting once asked, then openSettings when the
    // in-flight flag drops without a grant.
    if (requestInFlight)
        return RowDisplay::requesting;
    if (status == Status::denied || requested)
        return RowDisplay::openSettings;
    return RowDisplay::allow;
}

QString PermissionsPageModel::stateText(RowDisplay display)
{
    switch (display) {
    case RowDisplay::allow: return tr("not yet allowed, Allow button");
    case RowDisplay::requesting: return tr("requesting permission");
    case RowDisplay::openSettings: return tr("not yet allowed, Open Settings button");
    case RowDisplay::denied: return tr("denied, Open Settings button");
    case RowDisplay::granted: return tr("allowed");
    }
    return {};
}

QString PermissionsPageModel::accessibilityText(const RowSpec &spec, RowDisplay display)
{
    return spec.title + QStringLiteral(", ") + spec.detail + QStringLiteral(", ") + stateText(display);
}

PermissionsPageModel::PermissionsPageModel(QObject *parent) : QAbstractListModel(parent)
{
    m_recheck.setInterval(recheckIntervalMs);
    // Polls only while recording is not possible; a missing notification permission alone does not
    // keep the re-reads going.
    connect(&m_recheck, &QTimer::timeout, this, [this] {
        if (m_permissions && !m_permissions->canRecord())
            m_permissions->refresh();
    });
}

void PermissionsPageModel::setPermissions(Permissions *permissions)
{
    if (m_permissions == permissions)
        return;
    // Without this, the previous object would keep triggering updates for as long as it lives.
    if (m_permissions)
        disconnect(m_permissions, nullptr, this, nullptr);
    m_permissions = permissions;
    if (m_permissions) {
        // The loop works because these signals share one member function type; a signal with
        // arguments would need its own connect.
        for (auto signal : {&Permissions::microphoneChanged, &Permissions::systemAudioChanged, &Permissions::notificationsChanged,
                            &Permissions::notificationsRequestedChanged, &Permissions::notificationsRequestInFlightChanged,
                            &Permissions::canRecordChanged})
            connect(m_permissions, signal, this, &PermissionsPageModel::statesMayHaveChanged);
    }
    emit permissionsChanged();
    statesMayHaveChanged();
}

QString PermissionsPageModel::soundHelp() const
{
    if (!m_permissions)
        return {};
    const bool micDenied = m_permissions->microphone() == Status::denied;
    const bool monitorDenied = m_permissions->systemAudio() == Status::denied;
    // Must come before the single cases, or a double failure would get only the microphone advice.
    if (micDenied && monitorDenied)
        return tr("No sound server answered. Start PulseAudio or PipeWire (for example \u201csystemctl --user start pipewire-pulse\u201d); this page notices it by itself.");
    if (micDenied)
        return tr("No microphone could be opened. Connect one or choose it as the input in the sound settings; this page notices it by itself.");
    if (monitorDenied)
        return tr("The computer's sound output could not be opened. Choose an output device in the sound settings; this page notices it by itself.");
    return {};
}

int PermissionsPageModel::rowCount(const QModelIndex &parent) const
{
    // A flat list: rows have no children, so a valid parent gives 0.
    return parent.isValid() ? 0 : int(specs().size());
}

PermissionsPageModel::RowDisplay PermissionsPageModel::display(int row) const
{
    // The row must be within 0 to 2, as QList::at does not accept others; data checks its index
    // before calling this.
    const RowSpec &spec = specs().at(row);
    if (!m_permissions)
        return rowDisplay(spec.permission, Status::notDetermined, false, false);
    return rowDisplay(spec.permission, m_permissions->status(spec.permission), m_permissions->notificationsRequestInFlight(),
                      m_permissions->notificationsRequested());
}

QVariant PermissionsPageModel::data(const QModelIndex &index, int role) const
{
    // Turns away invalid indexes, rows out of range and indexes of another model before the row is
    // used.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const RowSpec &spec = specs().at(index.row());
    switch (role) {
    case PermissionRole: return QVariant::fromValue(spec.permission);
    case IconRole: return spec.icon;
    case TitleRole: return spec.title;
    case DetailRole: return spec.detail;
    case DisplayRole: return QVariant::fromValue(display(index.row()));
    case AccessibilityRole: return accessibilityText(spec, display(index.row()));
    default: return {};
    }
}

QHash<int, QByteArray> PermissionsPageModel::roleNames() const
{
    return {{PermissionRole, "permission"}, {IconRole, "icon"}, {TitleRole, "title"},
            {DetailRole, "detail"}, {DisplayRole, "display"}, {AccessibilityRole, "accessibilityText"}};
}

void PermissionsPageModel::pageShown()
{
    // Reads at once because the timer's first tick comes only after 2000 ms. Starting a timer that
    // already runs just restarts its interval.
    if (m_permissions)
        m_permissions->refresh();
    m_recheck.start();
}

void PermissionsPageModel::allow(int row)
{
    if (!m_permissions || row < 0 || row >= rowCount())
        return;
    const Permission permission = specs().at(row).permission;
    // Asked before the settings open, so the request's state changes can reach the row first.
    m_permissions->request(permission);
    if (permission == Permission::notifications)
        m_permissions->openSystemSettings(permission);
}

void PermissionsPageModel::openSettings(int row)
{
    if (!m_permissions || row < 0 || row >= rowCount())
        return;
    m_permissions->openSystemSettings(specs().at(row).permission);
}

void PermissionsPageModel::statesMayHaveChanged()
{
    // Only these two roles depend on the permissions; icon, title and detail are fixed, so views
    // need not read them again.
    if (rowCount() > 0)
        emit dataChanged(index(0), index(rowCount() - 1), {DisplayRole, AccessibilityRole});
    emit stateChanged();
}
