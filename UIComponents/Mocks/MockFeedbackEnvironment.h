#pragma once

#include "Feedback/FeedbackEnvironment.h"
#include "Feedback/FeedbackSender.h"

#include <QHash>
#include <QStringList>
#include <QtQml/qqmlregistration.h>
#include <memory>

// A feedback environment over notes put in by hand. Sends wait for
// `completeSends()` (or, with `autoComplete`, end on their own after
// `delayMs`), succeeding or failing as `succeed` says; what was handed over
// and which toasts were shown for closed forms is kept for a look.
class MockFeedbackEnvironment : public FeedbackEnvironment, private FeedbackSender
{
    Q_OBJECT
    QML_ELEMENT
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
    explicit MockFeedbackEnvironment(QObject *parent = nullptr);
    ~MockFeedbackEnvironment() override;

    QList<FeedbackNote> notes() const override { return m_notes; }
    QList<FeedbackNoteSection> summarySections(const QUuid &id) const override { return m_sections.value(id); }
    bool recordingActive() const override { return m_recording; }
    DiagnosticsSnapshot captureDiagnostics(bool recordingActive) const override;
    FeedbackSender &sender() override { return *this; }
    void showToast(const Toast &toast) override;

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
};
