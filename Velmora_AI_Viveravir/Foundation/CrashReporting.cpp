/*
 * Puts a crash reporter behind its configuration: the address is looked up once, on first need,
 * and starting, reporting an error or leaving a breadcrumb each test it before touching the
 * reporter. start() also demands an address that SecureEndpoint accepts, while errors and
 * breadcrumbs pass through reporting(). The free functions find the current instance through one
 * atomic pointer, which an Installation sets and later puts back, so their callers need no
 * reference to it.
 */
#include "CrashReporting.h"

#include "Foundation/AppInfo.h"
#include "Foundation/SecureEndpoint.h"

CrashReporting::CrashReporting(const AppInfo &info, std::unique_ptr<CrashReporter> reporter, QString environment)
    : m_info(info)
    , m_reporter(std::move(reporter))
    , m_environment(std::move(environment))
{
}

namespace {
// The composition root's instance while it is installed.
std::atomic<CrashReporting *> installedReporting{nullptr};
} // namespace

// The previous pointer is kept so that installations can nest: destroyed in reverse order, each
// one brings back the instance that was there before it.
CrashReporting::Installation::Installation(CrashReporting &reporting)
    : m_previous(installedReporting.exchange(&reporting))
{
}

CrashReporting::Installation::~Installation()
{
    installedReporting.store(m_previous);
}

std::optional<QString> CrashReporting::crashReporterAddress()
{
    // Several threads may ask first at the same moment; call_once lets one of them read the
    // address and makes the others wait, and m_address is not written again after that.
    std::call_once(m_addressOnce, [this] { m_address = m_info.nonEmptyString(QLatin1String(addressKeyName)); });
    return m_address;
}

bool CrashReporting::start(const QString &installID)
{
    const auto address = crashReporterAddress();
    if (!address || !m_reporter)
        return false;
    const QUrl url(*address);
    if (!SecureEndpoint::isAllowed(url)) {
        AppLog::log(AppLog::Category::app,
                    QStringLiteral("Crash reporter not started: its address is not an HTTPS address (%1)")
                        .arg(SecureEndpoint::redacted(url)),
                    AppLog::Level::Error);
        return false;
    }
    m_reporter->start(CrashReporterOptions{url, m_environment, false, false});
    m_reporter->setUser(installID);
    return m_reporter->isStarted();
}

CrashReporter *CrashReporting::activeReporter()
{
    if (!crashReporterAddress() || !m_reporter || !m_reporter->isStarted())
        return nullptr;
    return m_reporter.get();
}

bool CrashReporting::reporting()
{
    const auto address = crashReporterAddress();
    // A "local" environment holds back errors and breadcrumbs here; start() does not look at the
    // environment.
    return address && !address->isEmpty() && m_environment != QLatin1String("local") && m_reporter;
}

CrashScope CrashReporting::configureScope(AppLog::Category category, const QVariantMap &detail)
{
    CrashScope scope;
    scope.tags.insert(QStringLiteral("category"), AppLog::rawValue(category));
    if (!detail.isEmpty())
        scope.contexts.insert(QStringLiteral("detail"), detail);
    return scope;
}

void CrashReporting::captureError(const ReportedError &error, AppLog::Category category, const QVariantMap &detail)
{
    if (!reporting())
        return;
    m_reporter->captureError(error, configureScope(category, detail));
}

void CrashReporting::addBreadcrumb(const QString &message, AppLog::Category category, const QVariantMap &data)
{
    if (!reporting())
        return;
    Breadcrumb crumb;
    crumb.level = QStringLiteral("info");
    crumb.category = AppLog::rawValue(category);
    crumb.message = message;
    if (!data.isEmpty())
        crumb.data = data;
    m_reporter->addBreadcrumb(crumb);
}

void captureError(const ReportedError &error, AppLog::Category category, const QVariantMap &detail)
{
    if (CrashReporting *reporting = installedReporting.load())
        reporting->captureError(error, category, detail);
}

void addBreadcrumb(const QString &message, AppLog::Category category, const QVariantMap &data)
{
    if (CrashReporting *reporting = installedReporting.load())
        reporting->addBreadcrumb(message, category, data);
}
