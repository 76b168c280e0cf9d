/*
 * Names the preference entries under which calendar state survives between runs. Changing a string
 * orphans the value already stored under it.
 */
#pragma once

#include <QString>
#include <QVariantMap>

// Where the calendar's state is kept in the preferences.
namespace UIComponents::CalendarStoreKeys {

inline const QString accounts = QStringLiteral("calendar.accounts");
inline const QString primary = QStringLiteral("calendar.primaryEmail");
inline const QString connected = QStringLiteral("calendar.connected");
inline const QString cachedAccount = QStringLiteral("calendar.cachedAccount");
inline const QString hidden = QStringLiteral("calendar.hiddenCalendarIds");
// Missing or zero means the one-time visibility reset hasn't run yet.
inline const QString resetVersion = QStringLiteral("calendar.visibilityResetVersion");
// The account email is appended, giving each account its own list of visible calendar ids. The
// trailing dot keeps prefix searches from matching the undotted key.
inline const QString visiblePrefix = QStringLiteral("calendar.visibleCalendarIds.");
inline const QString hiddenPrefix = QStringLiteral("calendar.hiddenCalendarIds.");
inline const QString folders = QStringLiteral("calendar.eventFolders");
inline const QString collapsed = QStringLiteral("calendar.card.collapsed");
inline const QString promptDismissed = QStringLiteral("calendar.connectPrompt.dismissed");
// The properties of the connection's usage events.
inline const QVariantMap google{{QStringLiteral("provider"), QStringLiteral("google")}};

} // namespace UIComponents::CalendarStoreKeys
