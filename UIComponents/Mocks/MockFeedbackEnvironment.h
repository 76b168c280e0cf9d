#pragma once

#include "Feedback/FeedbackEnvironment.h"
#include "Feedback/FeedbackSender.h"

#include <QHash>
#include <QPointer>
#include <QStringList>
#include <QtQml/qqmlregistration.h>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class DelayScheduler;
class ToastState;
Q_MOC_INCLUDE("Design/ToastState.h")

// A feedback environment with a sender that only waits. Scripted (made in
// QML, for the tests) it lists notes put in by hand, and sends wait for
// `completeSends()` (or, with `autoComplete`, end on their own after
// `delayMs`), succeeding or failing as `succeed` says. Live (the gallery's)
// it lists the notes and reads the recording it is given, and each send
// ends after `liveSendDelay`, failing while `sendSucceeds` says no at the
// send. Either way what was handed over and the toasts shown for closed
// forms are kept for a look, and reach the toast slot when there is one.
class MockFeedbackEnvironment : public FeedbackEnvironment, private FeedbackSender
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(ToastState *toastSlot READ toastSlot WRITE setToastSlot NOTIFY toastSlotChanged)
    Q_PROPERTY(bool succeed MEMBER m_succeed NOTIFY settingsChanged)
    Q_PROPERTY(bool autoComplete MEMBER m_autoComplete NOTIFY settingsChanged)
    Q_PROPERTY(int delayMs MEMBER m_delayMs NOTIFY settingsChanged)
    Q_PROPERTY(bool recording MEMBER m_recording NOTIFY settingsChanged)
    Q_PROPERTY(int sendCount READ sendCount NOTIFY sendsChanged)
    Q_PROPERTY(int pendingCount READ pendingCount NOTIFY sendsChanged)
    Q_PROPERTY(QString lastSubject READ lastSubject NOTIFY sendsChanged)
    Q_PROPERTY(QString lastBody READ lastBody NOTIFY sendsChanged)
    Q_PROPERTY(QStringList toasts READ toasts NOTIFY toastsChanged)

public:
    // What the live environment reads; the owner emits `notesChanged()`
    // when the notes change.
    struct Live
    {
        std::function<QList<FeedbackNote>()> notes;
        std::function<bool()> recordingActive;
        std::function<bool()> sendSucceeds;
        DelayScheduler *scheduler = nullptr; // Qt's timers when null
    };
    static constexpr std::chrono::milliseconds liveSendDelay{1400};
    // The version a live report gives; the rest of its diagnostics are the machine's own.
    static QString liveAppVersion();

    // Scripted.
    explicit MockFeedbackEnvironment(QObject *parent = nullptr);
    // Live.
    explicit MockFeedbackEnvironment(Live live, QObject *parent = nullptr);
    ~MockFeedbackEnvironment() override;

    QList<FeedbackNote> notes() const override;
    QList<FeedbackNoteSection> summarySections(const QUuid &id) const override { return m_sections.value(id); }
    bool recordingActive() const override;
    DiagnosticsSnapshot captureDiagnostics(bool recordingActive) const override;
    FeedbackSender &sender() override;
    void showToast(const Toast &toast) override;

    ToastState *toastSlot() const { return m_toastSlot; }
    void setToastSlot(ToastState *slot);

    int sendCount() const { return int(m_sent.size()); }
    int pendingCount() const { return int(m_pending.size()); }
    QString lastSubject() const { return m_sent.isEmpty() ? QString() : m_sent.last().subjectLine(); }
    QString lastBody() const { return m_sent.isEmpty() ? QString() : m_sent.last().bodyText(); }
    const QList<FeedbackSubmission> &sent() const { return m_sent; }
    QStringList toasts() const { return m_toasts; }

    // A note at the end of the library; `sections` are "Title: bullet; bullet" lines.
    Q_INVOKABLE QString addNote(const QString &title, const QString &time, const QString &groupLabel,
                                const QString &summary = QString(), const QStringList &sections = {});
    Q_INVOKABLE void removeNote(const QString &noteId);
    // Ends every waiting send.
    Q_INVOKABLE void completeSends();

signals:
    void settingsChanged();
    void sendsChanged();
    void toastsChanged();
    void toastSlotChanged();

private:
    void send(const FeedbackSubmission &submission, Done done, Progress progress = {}) override;

    QList<FeedbackNote> m_notes;
    QHash<QUuid, QList<FeedbackNoteSection>> m_sections;
    bool m_succeed = true;
    bool m_autoComplete = false;
    int m_delayMs = 1400;
    bool m_recording = false;
    QList<FeedbackSubmission> m_sent;
    QList<Done> m_pending;
    QStringList m_toasts;
    QPointer<ToastState> m_toastSlot;
    // Set when live.
    std::optional<Live> m_live;
    std::unique_ptr<MockFeedbackSender> m_liveSender;
};
