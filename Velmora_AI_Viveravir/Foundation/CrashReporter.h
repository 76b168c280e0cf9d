#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>
#include <QUrl>
#include <QVariantMap>
#include <functional>
#include <optional>

// An error as the crash reporter receives it: the error's type name and its
// user-facing description.
struct ReportedError
{
    QString type;
    QString description;
};

struct CrashAttachment
{
    QString fileName;
    QByteArray data;
};

// What applies to one event only: nothing here is kept for later events.
struct CrashScope
{
    std::optional<QString> level;
    QMap<QString, QString> tags;
    QVariantMap contexts;
    QList<CrashAttachment> attachments;
};

struct Breadcrumb
{
    QString level = QStringLiteral("info");
    QString category;
    QString message;
    QVariantMap data; // empty: the breadcrumb carries no data
    QDateTime timestamp;
};

struct UserFeedback
{
    QString message;
    std::optional<QString> name;
    std::optional<QString> email;
    QString source;
    std::optional<QString> associatedEventId;
    std::optional<CrashAttachment> attachment;
};

// How one delivery ended, as the person who sent it is told.
enum class DeliveryOutcome {
    delivered,
    offline,     // no network, the host not found or not answering in time
    refused,     // the connection or the request was refused
    serverError, // the service failed to take it
};

// Who follows one delivery: how much of it has gone (bytes sent of the
// total, the total 0 while unknown) and its own outcome. Both run on the
// reporter's thread; either may be empty.
struct DeliveryWatch
{
    std::function<void(qint64 sent, qint64 total)> progress;
    std::function<void(DeliveryOutcome)> finished;
};

struct CrashReporterOptions
{
    QUrl address;
    QString environment;
    bool automaticCrashHandling = false;
    bool automaticInstrumentation = false;
};

// The crash and error reporter. Every operation accepts calls from any
// thread; before start() nothing is recorded or sent.
class CrashReporter
{
public:
    virtual ~CrashReporter() = default;

    virtual void start(const CrashReporterOptions &options) = 0;
    virtual bool isStarted() const = 0;
    virtual void setUser(const QString &userId) = 0;
    // The identifier of the event made, or empty when nothing was made.
    virtual QString captureError(const ReportedError &error, const CrashScope &scope) = 0;
    virtual QString captureMessage(const QString &message, const CrashScope &scope) = 0;
    virtual void addBreadcrumb(const Breadcrumb &breadcrumb) = 0;
    // `watch` hears this feedback's own delivery; when the reporter was not
    // started it hears nothing.
    virtual void captureFeedback(const UserFeedback &feedback, DeliveryWatch watch = {}) = 0;
    // Blocks until queued items are sent or the time is up; true when every
    // queued item was delivered.
    virtual bool flush(int timeoutSeconds) = 0;
};
