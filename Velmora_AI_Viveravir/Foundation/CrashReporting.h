#pragma once

#include "Foundation/AppLog.h"
#include "Foundation/CrashReporter.h"

#include <QString>
#include <QVariantMap>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

class AppInfo;

// The program's side of the crash reporter: the reporter address from the
// information list, the environment name, and the two reporting operations.
// Without an address the reporter is never started and both operations do
// nothing. The program's composition root owns its instance and installs it
// for the free functions below; tests make their own with a reporter of their
// choice.
class CrashReporting
{
public:
    CrashReporting(const AppInfo &info, std::unique_ptr<CrashReporter> reporter,
                   QString environment = QStringLiteral("production"));

    // Names the instance the free functions below report through, for as
    // long as it lives; the composition root holds one. None: they do nothing.
    class Installation
    {
    public:
        explicit Installation(CrashReporting &reporting);
        ~Installation();
        Installation(const Installation &) = delete;
        Installation &operator=(const Installation &) = delete;

    private:
        CrashReporting *m_previous;
    };

    static constexpr const char *addressKeyName = "CrashReporterAddress";

    // The address when present, text and not empty; read once.
    std::optional<QString> crashReporterAddress();
    QString environment() const { return m_environment; }

    // Start-up: starts the reporter (no crash handler, no instrumentation) and
    // names the user, only when an address is configured. True when started.
    bool start(const QString &installID);

    // The reporter when it was started, else nullptr.
    CrashReporter *activeReporter();

    void captureError(const ReportedError &error, AppLog::Category category, const QVariantMap &detail = {});
    void addBreadcrumb(const QString &message, AppLog::Category category, const QVariantMap &data = {});

    // The one-event scope of captureError: tag "category", context "detail".
    static CrashScope configureScope(AppLog::Category category, const QVariantMap &detail);

private:
    bool reporting();

    const AppInfo &m_info;
    std::unique_ptr<CrashReporter> m_reporter;
    QString m_environment;
    std::once_flag m_addressOnce;
    std::optional<QString> m_address;
};

// Sends the error to the installed crash reporting, tagged with the category
// and, when `detail` is not empty, with it as context. Silent when none is
// installed or no reporter address is configured. Callable from any thread.
void captureError(const ReportedError &error, AppLog::Category category, const QVariantMap &detail = {});

// Leaves a breadcrumb ("area: event") for later reports. Silent without a
// reporter address or installation. Callable from any thread.
void addBreadcrumb(const QString &message, AppLog::Category category, const QVariantMap &data = {});
