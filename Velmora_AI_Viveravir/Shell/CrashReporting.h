#pragma once

#include "Shell/AppLog.h"

#include <QString>
#include <QVariantMap>

// An error as the crash reporter receives it: the error's type name and its
// user-facing description.
struct ReportedError
{
    QString type;
    QString description;
};

// Sends the error to the crash reporter, tagged with the category and, when
// `detail` is not empty, with it as context. Silent when no reporter address
// is configured. Callable from any thread.
void captureError(const ReportedError &error, AppLog::Category category, const QVariantMap &detail = {});

// Leaves a breadcrumb ("area: event") for later reports. Silent without a
// reporter address. Callable from any thread.
void addBreadcrumb(const QString &message, AppLog::Category category, const QVariantMap &data = {});
