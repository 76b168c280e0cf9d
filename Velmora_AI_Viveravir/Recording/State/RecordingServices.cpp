/*
 * Connects the recording interfaces to the running process: time and delayed work go to Qt, and
 * telemetry goes to the application's log, breadcrumb, event and error functions. Callers reach
 * the two adapters through system() and shared(), which hand out one object each by reference. The
 * adapters have no fields of their own, so they add no state to share between callers.
 */
#include "Recording/State/RecordingServices.h"
#include "Foundation/LogCategories.h"

#include "Foundation/UsageEvents.h"

#include <QDebug>
#include <QPointer>
#include <QTimer>

namespace {

class SystemRecordingClock final : public RecordingClock
{
public:
    QDateTime now() const override { return QDateTime::currentDateTimeUtc(); }
    void singleShot(int ms, QObject *context, std::function<void()> work) override
    {
        // Qt ties the timer to the context: the work runs in the context's thread, and is dropped
        // if the context is destroyed first.
        QTimer::singleShot(ms, context, std::move(work));
    }
};

class SharedRecordingTelemetry final : public RecordingTelemetry
{
public:
    void log(AppLog::Category category, const QString &message, AppLog::Level level) override
    {
        AppLog::log(category, message, level);
    }
    void breadcrumb(const QString &message, AppLog::Category category, const QVariantMap &data) override
    {
        addBreadcrumb(message, category, data);
    }
    void track(const QString &event, const QVariantMap &properties) override { trackEvent(event, properties); }
    void reportError(const ReportedError &error, AppLog::Category category, const QVariantMap &detail) override
    {
        captureError(error, category, detail);
    }
    // Without noquote() Qt would print the string in quotes and escape special characters.
    void systemLog(const QString &message) override { qCWarning(lcRecording).noquote() << message; }
};

} // namespace

RecordingClock &RecordingClock::system()
{
    // Made at the first call and kept until the process exits, so a reference held by a long-lived
    // object stays valid.
    static SystemRecordingClock clock;
    return clock;
}

RecordingTelemetry &RecordingTelemetry::shared()
{
    static SharedRecordingTelemetry telemetry;
    return telemetry;
}

QString SummaryEngineFailure::analyticsCode() const
{
    switch (kind) {
    case Kind::modelNotFound:
        return QStringLiteral("model_not_found");
    case Kind::loadFailed:
        return QStringLiteral("load_failed");
    case Kind::generationFailed:
        return QStringLiteral("generation_failed");
    case Kind::parseFailure:
        return QStringLiteral("parse_failure");
    // Leaves the switch for the shared return below, which also answers for a value outside the
    // enum.
    case Kind::other:
        break;
    }
    return QStringLiteral("other");
}
