#include "CrashReporting.h"

// The reporter itself is not configured yet: both operations have nothing to reach.
void captureError(const ReportedError &, AppLog::Category, const QVariantMap &) {}

void addBreadcrumb(const QString &, AppLog::Category, const QVariantMap &) {}
