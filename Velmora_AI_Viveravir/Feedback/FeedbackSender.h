#pragma once

#include "Feedback/FeedbackSubmission.h"

#include <QObject>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class CrashReporting;
class DelayScheduler;
class ScheduledCall;

// Hands a submission over. `done` runs later on the main thread, with no
// error when the submission was handed over and with one when it was not;
// `progress`, when given, meanwhile hears the part sent (0 to 1), also on
// the main thread.
class FeedbackSender
{
public:
    using Done = std::function<void(std::optional<FeedbackSendError>)>;
    using Progress = std::function<void(double fraction)>;
    virtual ~FeedbackSender() = default;
    virtual void send(const FeedbackSubmission &submission, Done done, Progress progress = {}) = 0;
};

// Waits, then succeeds or fails as configured; the submission is not read.
// The outcome is asked at each send, so a gallery's switch takes effect on
// the next submission. Sends are independent: a second one never ends the
// wait of a first whose form was closed meanwhile.
class MockFeedbackSender : public FeedbackSender
{
public:
    MockFeedbackSender(std::chrono::milliseconds delay, std::function<bool()> shouldSucceed, DelayScheduler &scheduler);
    MockFeedbackSender(std::chrono::milliseconds delay, bool shouldSucceed, DelayScheduler &scheduler)
        : MockFeedbackSender(delay, [shouldSucceed] { return shouldSucceed; }, scheduler)
    {
    }
    ~MockFeedbackSender() override;

    void send(const FeedbackSubmission &submission, Done done, Progress progress = {}) override;
    // Ends every waiting send with a cancellation error.
    void cancel();

    static QString failureMessage();

private:
    std::chrono::milliseconds m_delay;
    std::function<bool()> m_shouldSucceed;
    DelayScheduler &m_scheduler;
    struct Pending
    {
        quint64 ticket;
        std::unique_ptr<ScheduledCall> call;
        Done done;
    };
    std::vector<Pending> m_pending;
    quint64 m_nextTicket = 0;
};

// Delivers the submission as user feedback through the crash reporter. Its
// answer is that delivery's own: it fails, with a sentence naming the cause
// the form can show, when no reporter runs (nothing would be delivered),
// when the network is out, and when the service refuses or fails it. The
// files are read and encoded on a pool thread. The sender outlives its sends
// (it lives as long as the program's feedback environment).
class CrashReporterFeedbackSender : public QObject, public FeedbackSender
{
    Q_OBJECT
public:
    // The largest attachment carried, and the most all of them carry
    // together; what would pass either is left out.
    static constexpr qint64 maxAttachmentBytes = 25'000'000;
    static constexpr qint64 maxTotalAttachmentBytes = 50'000'000;

    explicit CrashReporterFeedbackSender(CrashReporting &reporting, QObject *parent = nullptr);
    void send(const FeedbackSubmission &submission, Done done, Progress progress = {}) override;

    static QString notConfiguredMessage();
    static QString offlineMessage();
    static QString refusedMessage();
    static QString serverErrorMessage();

private:
    CrashReporting &m_reporting;
};
