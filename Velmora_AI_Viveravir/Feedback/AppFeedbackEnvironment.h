#pragma once

#include "Feedback/FeedbackEnvironment.h"
#include "Feedback/FeedbackSender.h"

#include <QPointer>
#include <chrono>
#include <functional>
#include <memory>

class CrashReporting;
class DelayScheduler;
class NotesStore;
class UserDefaults;

// The feedback form's environment in the application: the notes store's
// notes, the crash reporter as the sender, and the main window's toast.
class AppFeedbackEnvironment : public FeedbackEnvironment
{
    Q_OBJECT
public:
    static constexpr const char *forceFailureKey = "dev.feedbackForceFailure";
    static constexpr std::chrono::milliseconds forcedFailureDelay{1400};

    struct Parts
    {
        NotesStore *notes = nullptr;
        CrashReporting *reporting = nullptr;
        UserDefaults *defaults = nullptr;
        DelayScheduler *scheduler = nullptr;
        // Only a debug build obeys the switch that makes every send fail: in a
        // user's copy it would silently stop every real report.
        bool honourForceFailure = false;
        std::function<bool()> recordingActive;
        std::function<void(const Toast &)> showToast;
        std::function<QDateTime()> clock;
        // None: the machine's own facts.
        std::function<DiagnosticsSnapshot(bool)> diagnostics;
    };

    explicit AppFeedbackEnvironment(Parts parts, QObject *parent = nullptr);
    ~AppFeedbackEnvironment() override;

    QList<FeedbackNote> notes() const override;
    QList<FeedbackNoteSection> summarySections(const QUuid &id) const override;
    bool recordingActive() const override;
    DiagnosticsSnapshot captureDiagnostics(bool recordingActive) const override;
    FeedbackSender &sender() override;
    void showToast(const Toast &toast) override;

    bool usesFailingSender() const;

private:
    Parts m_parts;
    QPointer<NotesStore> m_store;
    std::unique_ptr<CrashReporterFeedbackSender> m_reportSender;
    std::unique_ptr<MockFeedbackSender> m_failingSender;
};
