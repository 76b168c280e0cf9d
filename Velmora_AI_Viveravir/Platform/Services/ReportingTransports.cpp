/*
 * Registers the HTTP implementations with the shared usage events and crash reporting; the crash
 * reporter is built when its factory runs.
 */
#include "ReportingTransports.h"

#include "AnalyticsHttpClient.h"
#include "Foundation/CrashReporting.h"
#include "Foundation/UsageEvents.h"
#include "HttpCrashReporter.h"

namespace ReportingTransports {

void installHttp()
{
    UsageEvents::setSharedClientFactory(AnalyticsHttpClient::factory());
    CrashReporting::setSharedReporterFactory([] { return std::make_unique<HttpCrashReporter>(); });
}

} // namespace ReportingTransports
