#include "FeedbackSender.h"

#include "Foundation/CrashReporting.h"
#include "Foundation/DelayScheduler.h"

#include <algorithm>
#include <utility>

#include <QFile>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QPointer>
#include <QtConcurrent>

namespace {

// Only picked local files, and none larger than the largest limit the form
// allows (a file may have grown since it was picked).
std::optional<QByteArray> readWhole(const QUrl &url)
{
    if (!url.isLocalFile())
        return std::nullopt;
    QFile file(url.toLocalFile());
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray data = file.read(CrashReporterFeedbackSender::maxAttachmentBytes + 1);
    if (file.error() != QFileDevice::NoError || data.size() > CrashReporterFeedbackSender::maxAttachmentBytes)
        return std::nullopt;
    return data;
}

QString fileName(const QUrl &url) { return QFileInfo(url.path()).fileName(); }

} // namespace

MockFeedbackSender::MockFeedbackSender(std::chrono::milliseconds delay, std::function<bool()> shouldSucceed,
                                       DelayScheduler &scheduler)
    : m_delay(delay)
    , m_shouldSucceed(std::move(shouldSucceed))
    , m_scheduler(scheduler)
{
}

MockFeedbackSender::~MockFeedbackSender()
{
    for (Pending &p : m_pending)
        if (p.call)
            p.call->cancel();
}

QString MockFeedbackSender::failureMessage()
{
    return QStringLiteral("Couldn't reach the Velmora team. Check your connection and try again.");
}

void MockFeedbackSender::send(const FeedbackSubmission &, Done done)
{
    const bool succeed = !m_shouldSucceed || m_shouldSucceed();
    const quint64 ticket = m_nextTicket++;
    m_pending.push_back({ticket, nullptr, std::move(done)});
    auto call = m_scheduler.schedule(m_delay, [this, ticket, succeed] {
        const auto it = std::find_if(m_pending.begin(), m_pending.end(), [&](const Pending &p) { return p.ticket == ticket; });
        if (it == m_pending.end())
            return;
        Done finish = std::move(it->done);
        m_pending.erase(it);
        if (succeed)
            finish(std::nullopt);
        else
            finish(FeedbackSendError{failureMessage()});
    });
    for (Pending &p : m_pending)
        if (p.ticket == ticket && !p.call)
            p.call = std::move(call);
}

void MockFeedbackSender::cancel()
{
    std::vector<Pending> pending = std::exchange(m_pending, {});
    for (Pending &p : pending) {
        if (p.call)
            p.call->cancel();
        if (p.done)
            p.done(FeedbackSendError{QStringLiteral("Sending was cancelled.")});
    }
}

CrashReporterFeedbackSender::CrashReporterFeedbackSender(CrashReporting &reporting, QObject *parent)
    : QObject(parent)
    , m_reporting(reporting)
{
}

QString CrashReporterFeedbackSender::notConfiguredMessage()
{
    return QStringLiteral("Feedback can't be sent from this copy of Velmora because no feedback service is set up.");
}

QString CrashReporterFeedbackSender::notDeliveredMessage()
{
    return QStringLiteral("Couldn't deliver your feedback. Check your connection and try again.");
}

void CrashReporterFeedbackSender::send(const FeedbackSubmission &submission, Done done)
{
    CrashReporter *reporter = m_reporting.activeReporter();
    if (!reporter) {
        // Saying "sent" here would be untrue: nothing can carry it anywhere.
        QMetaObject::invokeMethod(this, [done] { done(FeedbackSendError{notConfiguredMessage()}); }, Qt::QueuedConnection);
        return;
    }
    const QString subject = submission.subjectLine();
    const QString body = submission.bodyText();

    std::optional<QString> bundleEventId;
    if (submission.attachments.size() >= 2) {
        CrashScope scope;
        scope.level = QStringLiteral("info");
        scope.tags.insert(QStringLiteral("type"), QStringLiteral("feedback_attachment_bundle"));
        for (const QUrl &url : submission.attachments)
            if (const auto data = readWhole(url))
                scope.attachments << CrashAttachment{fileName(url), *data};
        const QString id = reporter->captureMessage(QStringLiteral("Feedback attachments: ") + subject, scope);
        if (!id.isEmpty())
            bundleEventId = id;
    }

    UserFeedback feedback;
    feedback.message = subject + QStringLiteral("\n\n") + body;
    feedback.email = submission.replyEmail;
    feedback.source = QStringLiteral("app_feedback_form");
    feedback.associatedEventId = bundleEventId;
    if (!submission.attachments.isEmpty())
        if (const auto data = readWhole(submission.attachments.first()))
            feedback.attachment = CrashAttachment{fileName(submission.attachments.first()), *data};
    reporter->captureFeedback(feedback);

    // The flush blocks; it runs on a pool thread and the answer comes back here.
    auto *watcher = new QFutureWatcher<bool>(this);
    connect(watcher, &QFutureWatcher<bool>::finished, this, [watcher, done] {
        const bool delivered = watcher->result();
        watcher->deleteLater();
        if (delivered)
            done(std::nullopt);
        else
            done(FeedbackSendError{notDeliveredMessage()});
    });
    watcher->setFuture(QtConcurrent::run([reporter] { return reporter->flush(flushTimeoutSeconds); }));
}
