/*
 * Converts permissions and statuses to fixed names, finds a permission by its name, and picks the
 * matching status getter for a permission.
 */
#include "Permissions.h"

QString Permissions::rawValue(Permission permission)
{
    switch (permission) {
    case Permission::microphone:
        return QStringLiteral("microphone");
    case Permission::systemAudio:
        return QStringLiteral("systemAudio");
    case Permission::notifications:
        return QStringLiteral("notifications");
    }
    return {};
}

std::optional<Permissions::Permission> Permissions::fromRawValue(const QString &raw)
{
    // Compares with rawValue itself, so both directions share one spelling; the match is
    // case-sensitive. A permission added to the enum must join this list too, or its name gives
    // nullopt.
    for (Permission p : {Permission::microphone, Permission::systemAudio, Permission::notifications}) {
        if (rawValue(p) == raw)
            return p;
    }
    return std::nullopt;
}

QString Permissions::statusName(Status status)
{
    switch (status) {
    case Status::notDetermined:
        return QStringLiteral("notDetermined");
    case Status::granted:
        return QStringLiteral("granted");
    case Status::denied:
        return QStringLiteral("denied");
    }
    return {};
}

Permissions::Status Permissions::status(Permission permission) const
{
    switch (permission) {
    case Permission::microphone:
        return microphone();
    case Permission::systemAudio:
        return systemAudio();
    case Permission::notifications:
        return notifications();
    }
    // Reached only by a value outside the enum, since each named case returns above.
    return Status::notDetermined;
}
