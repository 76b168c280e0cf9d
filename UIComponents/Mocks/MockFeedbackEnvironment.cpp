/*
 * Answers the feedback form from memory: notes put in by hand, a fixed set of diagnostics, and
 * sends that reach nobody. A send files its submission in one list and its callback in another,
 * where the callback waits until completeSends() runs, called from outside or by the timer that
 * send() starts. Each change to the notes, sends or toasts is stored first and signalled after, so
 * a view reading on the signal sees the new state.
 */
#include "MockFeedbackEnvironment.h"

#include <QTimer>
#include <utility>

MockFeedbackEnvironment::MockFeedbackEnvironment(QObject *parent)
    : FeedbackEnvironment(parent)
{
}

MockFeedbackEnvironment::~MockFeedbackEnvironment() = default;

DiagnosticsSnapshot MockFeedbackEnvironment::captureDiagnostics(bool recordingActive) const
{
    DiagnosticsSnapshot d;
    d.appVersion = QStringLiteral("1.0.0 (1)");
    d.osVersion = QStringLiteral("Debian GNU/Linux 12 (bookworm)");
    d.arch = QStringLiteral("x86_64");
    d.transcriptionEngine = QStringLiteral("On-device transcription");
    d.summaryEngine = QStringLiteral("On-device summaries");
    d.recordingActive = recordingActive;
    d.storageFree = QStringLiteral("120 GB free");
    d.locale = QStringLiteral("en_US");
    d.timeZone = QStringLiteral("UTC");
    return d;
}

void MockFeedbackEnvironment::showToast(const Toast &toast)
{
    m_toasts << toast.title;
    emit toastsChanged();
}

QString MockFeedbackEnvironment::addNote(const QString &title, const QString &time, const QString &groupLabel,
                                         const QString &summary, const QStringList &sections)
{
    FeedbackNote note{QUuid::createUuid(), title, time, groupLabel,
                      summary.isEmpty() ? std::nullopt : std::optional<QString>(summary)};
    QList<FeedbackNoteSection> parsed;
    // "Goals: ship; test" becomes the title "Goals" with the bullets "ship" and "test". Only the
    // first colon splits, so bullets may hold colons, and a line without one is a title with no
    // bullets.
    for (const QString &line : sections) {
        FeedbackNoteSection s;
        s.title = line.section(QLatin1Char(':'), 0, 0).trimmed();
        for (const QString &b : line.section(QLatin1Char(':'), 1).split(QLatin1Char(';'), Qt::SkipEmptyParts))
            s.bullets << b.trimmed();
        parsed << s;
    }
    if (!parsed.isEmpty())
        m_sections.insert(note.id, parsed);
    m_notes << note;
    emit notesChanged();
    return note.id.toString(QUuid::WithoutBraces);
}

void MockFeedbackEnvironment::removeNote(const QString &noteId)
{
    const QUuid id(noteId);
    m_notes.removeIf([&](const FeedbackNote &n) { return n.id == id; });
    emit notesChanged();
}

void MockFeedbackEnvironment::send(const FeedbackSubmission &submission, Done done, Progress)
{
    m_sent << submission;
    m_pending << std::move(done);
    emit sendsChanged();
    // With several sends waiting, the first timer to fire ends them all and the later ones find
    // the list empty.
    if (m_autoComplete)
        QTimer::singleShot(m_delayMs, this, &MockFeedbackEnvironment::completeSends);
}

void MockFeedbackEnvironment::completeSends()
{
    // Emptied before the signal and the callbacks, so a callback that sends again joins a fresh
    // list and is not ended in this pass.
    const QList<Done> pending = std::exchange(m_pending, {});
    emit sendsChanged();
    for (const Done &done : pending) {
        if (m_succeed)
            done(std::nullopt);
        else
            done(FeedbackSendError{MockFeedbackSender::failureMessage()});
    }
}
