#pragma once

#include <QString>
#include <QUrl>

// Addresses of the services we send data to (analytics, crash reports,
// update feed) come from the information list. Keys and user text travel to
// them, so only HTTPS is accepted; plain HTTP only to this machine's loopback
// address, which is what local test servers use.
namespace SecureEndpoint {

bool isAllowed(const QUrl &url);

// The address as it may appear in a log line: scheme and host only, so a key
// or project token inside the path or query never reaches the log.
QString redacted(const QUrl &url);

} // namespace SecureEndpoint
