#include "FeedbackSender.h"

#include "Foundation/CrashReporting.h"
#include "Foundation/DelayScheduler.h"
#include "Foundation/RegularFile.h"

#include <algorithm>
#include <functional>
#include <utility>

#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QtConcurrent>

namespace {

// Only picked local files, regular ones opened without waiting, and none
// larger than `limit` (a file may have grown since it was picked).
std::optional<QByteArray> readWhole(const QUrl &url, qint64 limit)
{
    if (!url.isLocalFile() || limit < 0)
        return std::nullopt;
    RegularFile::Contents file = RegularFile::read(url.toLocalFile(), limit);
    if (file.refusal)
        return std::nullopt;
    return std::move(file.bytes);
}

// The files in order, each under the per-file cap, while the total lasts.
class AttachmentBudget
{
public:
    std::optional<CrashAttachment> take(const QUrl &url)
    {
        const qint64 left = CrashReporterFeedbackSender::maxTotalAttachmentBytes - used;
        const auto data = readWhole(url, std::min(left, CrashReporterFeedbackSender::maxAttachmentBytes));
        if (!data)
            return std::nullopt;
        used += data->size();
        return CrashAttachment{QFileInfo(url.path()).fileName(), *data};
    }

private:
    qint64 used = 0;
};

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

void MockFeedbackSender::send(const FeedbackSubmission &, Done done, Progress)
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

QString CrashReporterFeedbackSender::offlineMessage()
{
    return QStringLiteral("Couldn't reach the Velmora team: this computer seems to be offline. Check your connection and try again.");
}

QString CrashReporterFeedbackSender::refusedMessage()
{
    return QStringLiteral("The feedback service refused your feedback. Try again later.");
}

QString CrashReporterFeedbackSender::serverErrorMessage()
{
    return QStringLiteral("The feedback service had a problem and didn't take your feedback. Try again later.");
}

void CrashReporterFeedbackSender::send(const FeedbackSubmission &submission, Done done, Progress progress)
{
    CrashReporter *reporter = m_reporting.activeReporter();
    if (!reporter) {
        // Saying "sent" here would be untrue: nothing can carry it anywhere.
        QMetaObject::invokeMethod(
            this, [done] { done(FeedbackSendError{notConfiguredMessage(), FeedbackSendCause::notConfigured}); },
            Qt::QueuedConnection);
        return;
    }
    // The answers come back here, on the main thread, from the pool thread
    // that reads the files and from the reporter's thread that posts them.
    QPointer<CrashReporterFeedbackSender> self(this);
    DeliveryWatch watch;
    if (progress)
        watch.progress = [self, progress](qint64 sent, qint64 total) {
            if (total <= 0)
                return;
            const double fraction = std::clamp(double(sent) / double(total), 0.0, 1.0);
            QMetaObject::invokeMethod(self.data(), [progress, fraction] { progress(fraction); }, Qt::QueuedConnection);
        };
    watch.finished = [self, done](DeliveryOutcome outcome) {
        QMetaObject::invokeMethod(
            self.data(),
            [done, outcome] {
                switch (outcome) {
                case DeliveryOutcome::delivered: done(std::nullopt); return;
                case DeliveryOutcome::offline: done(FeedbackSendError{offlineMessage(), FeedbackSendCause::offline}); return;
                case DeliveryOutcome::refused: done(FeedbackSendError{refusedMessage(), FeedbackSendCause::refused}); return;
                case DeliveryOutcome::serverError:
                    done(FeedbackSendError{serverErrorMessage(), FeedbackSendCause::serverError});
                    return;
                }
            },
            Qt::QueuedConnection);
    };
    (void)QtConcurrent::run([reporter, submission, watch = std::move(watch)]() mutable {
        const QString subject = submission.subjectLine();
        AttachmentBudget budget;
        std::optional<CrashAttachment> first;
        if (!submission.attachments.isEmpty())
            first = budget.take(submission.attachments.first());

        std::optional<QString> bundleEventId;
        if (submission.attachments.size() >= 2) {
            CrashScope scope;
            scope.level = QStringLiteral("info");
            scope.tags.insert(QStringLiteral("type"), QStringLiteral("feedback_attachment_bundle"));
            // The first file travels with the feedback too; it is read once.
            if (first)
                scope.attachments << *first;
            for (qsizetype i = 1; i < submission.attachments.size(); ++i)
                if (auto a = budget.take(submission.attachments[i]))
                    scope.attachments << std::move(*a);
            const QString id = reporter->captureMessage(QStringLiteral("Feedback attachments: ") + subject, scope);
            if (!id.isEmpty())
                bundleEventId = id;
        }

        UserFeedback feedback;
        feedback.message = subject + QStringLiteral("\n\n") + submission.bodyText();
        feedback.email = submission.replyEmail;
        feedback.source = QStringLiteral("app_feedback_form");
        feedback.associatedEventId = bundleEventId;
        feedback.attachment = first;
        reporter->captureFeedback(feedback, std::move(watch));
    });
}
