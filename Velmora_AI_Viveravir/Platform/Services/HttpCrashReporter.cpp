/*
 * Builds JSON reports of errors, messages and user feedback and posts them from a background
 * thread. The three capture methods each prepare a body and pass it to send(), which adds the
 * shared envelope (user, environment, recent breadcrumbs) and the scope. One lock guards the
 * options, the user and the breadcrumbs, as they may be set on one thread while another reports.
 * Until start() has been given an allowed address, nothing is sent and no breadcrumb is kept.
 */
#include "HttpCrashReporter.h"
#include "Foundation/SecureEndpoint.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QUuid>

namespace {

// JSON has no binary type, so the bytes travel as Base64 text, which is about a third larger: 300
// bytes become 400 characters.
QJsonArray attachmentsJson(const QList<CrashAttachment> &attachments)
{
    QJsonArray out;
    for (const CrashAttachment &a : attachments)
        out.append(QJsonObject{{QStringLiteral("filename"), a.fileName},
                               {QStringLiteral("data_base64"), QString::fromLatin1(a.data.toBase64())}});
    return out;
}

} // namespace

void HttpCrashReporter::start(const CrashReporterOptions &options)
{
    // The flag and the options change under one lock, so send() cannot pair the flag of one
    // start() with the address of another. A later call replaces both, and one with an address
    // that is not allowed stops reporting.
    std::lock_guard guard(m_lock);
    // A reporter address that is not HTTPS would carry reports in the clear.
    m_started = SecureEndpoint::isAllowed(options.address);
    m_options = options;
}

bool HttpCrashReporter::isStarted() const
{
    std::lock_guard guard(m_lock);
    return m_started;
}

void HttpCrashReporter::setUser(const QString &userId)
{
    std::lock_guard guard(m_lock);
    m_userId = userId;
}

// Takes no lock itself but reads the breadcrumbs, options and user, so the caller must hold
// m_lock, as send() does.
QJsonObject HttpCrashReporter::envelope(const QString &kind, const QString &eventId) const
{
    QJsonArray crumbs;
    for (const Breadcrumb &b : m_breadcrumbs) {
        QJsonObject crumb{{QStringLiteral("level"), b.level},
                          {QStringLiteral("category"), b.category},
                          {QStringLiteral("message"), b.message},
                          {QStringLiteral("timestamp"), b.timestamp.toString(Qt::ISODateWithMs)}};
        if (!b.data.isEmpty())
            crumb.insert(QStringLiteral("data"), QJsonObject::fromVariantMap(b.data));
        crumbs.append(crumb);
    }
    return QJsonObject{{QStringLiteral("kind"), kind},
                       {QStringLiteral("event_id"), eventId},
                       {QStringLiteral("timestamp"), QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs)},
                       {QStringLiteral("environment"), m_options.environment},
                       {QStringLiteral("user"), QJsonObject{{QStringLiteral("id"), m_userId}}},
                       {QStringLiteral("breadcrumbs"), crumbs}};
}

// Later inserts win over earlier ones with the same key: envelope first, then body, then scope. A
// message starts with level "info", for example, and a scope whose level is "warning" changes it
// to that.
QString HttpCrashReporter::send(const QString &kind, QJsonObject body, const CrashScope *scope, BackgroundPoster::Watch watch)
{
    const QString eventId = QUuid::createUuid().toString(QUuid::Id128);
    QJsonObject doc;
    QUrl address;
    {
        // Only the shared state is read under the lock; merging, encoding and posting follow
        // outside it, so other threads can go on adding breadcrumbs. An empty id tells the caller
        // that nothing was sent.
        std::lock_guard guard(m_lock);
        if (!m_started)
            return {};
        doc = envelope(kind, eventId);
        address = m_options.address;
    }
    for (auto it = body.constBegin(); it != body.constEnd(); ++it)
        doc.insert(it.key(), it.value());
    if (scope) {
        if (scope->level)
            doc.insert(QStringLiteral("level"), *scope->level);
        QJsonObject tags;
        for (auto it = scope->tags.constBegin(); it != scope->tags.constEnd(); ++it)
            tags.insert(it.key(), it.value());
        // Written even when there are no tags, unlike contexts and attachments, which are left out
        // when empty.
        doc.insert(QStringLiteral("tags"), tags);
        if (!scope->contexts.isEmpty())
            doc.insert(QStringLiteral("contexts"), QJsonObject::fromVariantMap(scope->contexts));
        if (!scope->attachments.isEmpty())
            doc.insert(QStringLiteral("attachments"), attachmentsJson(scope->attachments));
    }
    // The post is only queued here. The returned id names the report and does not say that it
    // arrived; the watch tells that.
    m_poster.post(QNetworkRequest(address), QJsonDocument(doc).toJson(QJsonDocument::Compact), std::move(watch));
    return eventId;
}

QString HttpCrashReporter::captureError(const ReportedError &error, const CrashScope &scope)
{
    QJsonObject body{{QStringLiteral("level"), QStringLiteral("error")},
                     {QStringLiteral("exception"),
                      QJsonObject{{QStringLiteral("type"), error.type}, {QStringLiteral("value"), error.description}}}};
    return send(QStringLiteral("error"), body, &scope);
}

QString HttpCrashReporter::captureMessage(const QString &message, const CrashScope &scope)
{
    QJsonObject body{{QStringLiteral("level"), QStringLiteral("info")}, {QStringLiteral("message"), message}};
    return send(QStringLiteral("message"), body, &scope);
}

void HttpCrashReporter::addBreadcrumb(const Breadcrumb &breadcrumb)
{
    std::lock_guard guard(m_lock);
    if (!m_started)
        return;
    // Works on a copy, because a breadcrumb without a valid time gets the current one before it is
    // stored.
    Breadcrumb b = breadcrumb;
    if (!b.timestamp.isValid())
        b.timestamp = QDateTime::currentDateTimeUtc();
    m_breadcrumbs.push_back(std::move(b));
    // Drops the oldest first, so the list keeps the latest breadcrumbs and cannot grow past the
    // cap.
    while (m_breadcrumbs.size() > size_t(breadcrumbCap))
        m_breadcrumbs.pop_front();
}

// Judges by HTTP status first, because Qt sets a network error for a failed status too. So 503 is
// a server error and 404 a refusal; 500 is tested before 400 since 503 would pass both. With no
// such status, say 0 when no server answered, the network error decides.
DeliveryOutcome HttpCrashReporter::outcomeOf(BackgroundPoster::Outcome outcome)
{
    if (outcome.ok())
        return DeliveryOutcome::delivered;
    if (outcome.status >= 500)
        return DeliveryOutcome::serverError;
    if (outcome.status >= 400)
        return DeliveryOutcome::refused;
    switch (outcome.error) {
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::ContentAccessDenied:
    case QNetworkReply::AuthenticationRequiredError:
    case QNetworkReply::SslHandshakeFailedError:
        return DeliveryOutcome::refused;
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::TimeoutError:
    case QNetworkReply::OperationCanceledError: // the transfer timeout ends it so
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::UnknownNetworkError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyTimeoutError:
        return DeliveryOutcome::offline;
    // Takes whatever is left, including a reply without a network error whose status is neither
    // 2xx nor 400 and above.
    default:
        return DeliveryOutcome::serverError;
    }
}

void HttpCrashReporter::captureFeedback(const UserFeedback &feedback, DeliveryWatch watch)
{
    // The optional fields are added only when given, so an absent name or email leaves no key at
    // all instead of an empty value.
    QJsonObject fb{{QStringLiteral("message"), feedback.message}, {QStringLiteral("source"), feedback.source}};
    if (feedback.name)
        fb.insert(QStringLiteral("name"), *feedback.name);
    if (feedback.email)
        fb.insert(QStringLiteral("email"), *feedback.email);
    if (feedback.associatedEventId)
        fb.insert(QStringLiteral("associated_event_id"), *feedback.associatedEventId);
    QJsonObject body{{QStringLiteral("feedback"), fb}};
    if (feedback.attachment)
        body.insert(QStringLiteral("attachments"), attachmentsJson({*feedback.attachment}));
    BackgroundPoster::Watch posted;
    posted.progress = std::move(watch.progress);
    // Translates the poster's outcome for the caller. It is wrapped only when set: a wrapper
    // around an empty function would look set to the poster and throw when called. Both callbacks
    // run on the poster's thread.
    if (watch.finished)
        posted.finished = [finished = std::move(watch.finished)](BackgroundPoster::Outcome o) { finished(outcomeOf(o)); };
    // Feedback has no scope, so it carries no level or tags; its attachment is already in the
    // body.
    send(QStringLiteral("feedback"), body, nullptr, std::move(posted));
}

bool HttpCrashReporter::flush(int timeoutSeconds)
{
    // isStarted() releases the lock before the wait begins, so other threads can still report
    // meanwhile; what they queue is waited for as well. As the wait needs the poster's thread,
    // this must not be called from a watch.
    if (!isStarted())
        return false;
    return m_poster.waitUntilIdle(timeoutSeconds * 1000);
}
