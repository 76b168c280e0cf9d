#pragma once

#include "Design/ToastState.h"
#include "Feedback/FeedbackAttachmentsModel.h"
#include "Feedback/FeedbackEnvironment.h"
#include "Feedback/FeedbackNotesPickerModel.h"
#include "Feedback/FeedbackSubmission.h"

#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QtQml/qqmlregistration.h>
#include <optional>

// The feedback form: its fields and how the kind changes their texts, the
// two validation rules, the send with its phases, the attachments under the
// kind's size limit, the chosen notes and their digest, the one banner to
// show and the toast of a delivered report. A fresh one for each opening.
// Each file has the kind's size limit, and all of them together a larger one.
class SendFeedbackViewModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(FeedbackEnvironment *environment READ environment WRITE setEnvironment NOTIFY environmentChanged)
    // "bug", "feature", or "" to keep the default; applied when the form appears.
    Q_PROPERTY(QString initialKind MEMBER m_initialKind NOTIFY initialKindChanged)
    Q_PROPERTY(QString initialBody MEMBER m_initialBody NOTIFY initialBodyChanged)
    // A bug report takes videos besides pictures (the reference build's form).
    Q_PROPERTY(bool allowsVideo READ allowsVideo WRITE setAllowsVideo NOTIFY allowsVideoChanged)
    // After a delivered report the form empties itself for the next one (a
    // form on a page, which nobody closes), besides announcing `sent`.
    Q_PROPERTY(bool resetAfterSent MEMBER m_resetAfterSent NOTIFY resetAfterSentChanged)

    Q_PROPERTY(Kind kind READ kind NOTIFY kindChanged)
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY titleChanged)
    Q_PROPERTY(QString message READ message WRITE setMessage NOTIFY messageChanged)
    Q_PROPERTY(QString replyEmail READ replyEmail WRITE setReplyEmail NOTIFY replyEmailChanged)
    Q_PROPERTY(Phase phase READ phase NOTIFY phaseChanged)
    Q_PROPERTY(bool showValidation READ showValidation NOTIFY validationChanged)
    Q_PROPERTY(bool messageError READ messageError NOTIFY validationChanged)
    Q_PROPERTY(bool emailError READ emailError NOTIFY validationChanged)

    Q_PROPERTY(BannerStyle bannerStyle READ bannerStyle NOTIFY bannerChanged)
    Q_PROPERTY(QString bannerIcon READ bannerIcon NOTIFY bannerChanged)
    Q_PROPERTY(QString bannerMessage READ bannerMessage NOTIFY bannerChanged)

    Q_PROPERTY(QString subtitle READ subtitle NOTIFY kindChanged)
    Q_PROPERTY(QString titleLabel READ titleLabel NOTIFY kindChanged)
    Q_PROPERTY(QString titlePlaceholder READ titlePlaceholder NOTIFY kindChanged)
    Q_PROPERTY(QString messageLabel READ messageLabel NOTIFY kindChanged)
    Q_PROPERTY(QString messagePlaceholder READ messagePlaceholder NOTIFY kindChanged)
    Q_PROPERTY(QString attachText READ attachText NOTIFY attachTypesChanged)
    Q_PROPERTY(QString attachHint READ attachHint NOTIFY attachTypesChanged)
    Q_PROPERTY(bool showsNotesSection READ showsNotesSection NOTIFY kindChanged)
    Q_PROPERTY(QString sendText READ sendText NOTIFY sendTextChanged)
    // While sending: the part sent, 0 to 1.
    Q_PROPERTY(double sendProgress READ sendProgress NOTIFY sendTextChanged)
    // After a failed send: why, shown beside the send button, where it stays
    // in view however far the form is scrolled.
    Q_PROPERTY(QString sendError READ sendError NOTIFY bannerChanged)
    // {kind, text, icon} of each kind segment, in order.
    Q_PROPERTY(QVariantList kindSegments READ kindSegments CONSTANT)
    Q_PROPERTY(QStringList nameFilters READ nameFilters NOTIFY attachTypesChanged)

    Q_PROPERTY(FeedbackAttachmentsModel *attachments READ attachments CONSTANT)
    Q_PROPERTY(FeedbackNotesPickerModel *notes READ notes CONSTANT)

public:
    enum class Kind { bug, feature };
    Q_ENUM(Kind)
    enum class Phase { editing, sending, failed };
    Q_ENUM(Phase)
    enum class BannerStyle { none, danger, warning };
    Q_ENUM(BannerStyle)

    static constexpr int minMessageChars = 5;
    static constexpr qint64 bugAttachmentLimit = 25'000'000;
    static constexpr qint64 featureAttachmentLimit = 10'000'000;
    // What all the files of one report may add up to.
    static constexpr qint64 bugTotalAttachmentLimit = 50'000'000;
    static constexpr qint64 featureTotalAttachmentLimit = 20'000'000;

    explicit SendFeedbackViewModel(QObject *parent = nullptr);
    ~SendFeedbackViewModel() override;

    FeedbackEnvironment *environment() const { return m_env; }
    void setEnvironment(FeedbackEnvironment *environment);

    Kind kind() const { return m_kind; }
    QString title() const { return m_title; }
    QString message() const { return m_message; }
    QString replyEmail() const { return m_replyEmail; }
    void setTitle(const QString &title);
    void setMessage(const QString &message);
    void setReplyEmail(const QString &email);
    Phase phase() const { return m_phase; }
    QString failureMessage() const { return m_failureMessage; }
    double sendProgress() const { return m_sendProgress; }
    QString sendError() const;
    bool showValidation() const { return m_showValidation; }
    bool messageError() const { return m_showValidation && !messageIsValid(); }
    bool emailError() const { return m_showValidation && emailIsInvalid(); }
    std::optional<QString> warningBanner() const { return m_warningBanner; }

    BannerStyle bannerStyle() const;
    QString bannerIcon() const;
    QString bannerMessage() const;

    QString subtitle() const;
    QString titleLabel() const;
    QString titlePlaceholder() const;
    QString messageLabel() const;
    QString messagePlaceholder() const;
    QString attachText() const;
    QString attachHint() const;
    bool showsNotesSection() const { return m_kind == Kind::bug; }
    QString sendText() const;
    QVariantList kindSegments() const;
    QStringList nameFilters() const;
    bool allowsVideo() const { return m_allowsVideo; }
    void setAllowsVideo(bool allows);
    // The MIME types a file of the current kind may have ("image/*", ...).
    QStringList acceptedTypes() const;
    static bool conforms(const QString &mimeType, const QStringList &accepted);
    static bool isVideoFile(const QString &path);

    FeedbackAttachmentsModel *attachments() const { return m_attachments; }
    FeedbackNotesPickerModel *notes() const { return m_notes; }
    const std::optional<DiagnosticsSnapshot> &diagnostics() const { return m_diagnostics; }

    // The rules.
    bool messageIsValid() const;
    bool emailIsInvalid() const;
    static int perceivedLength(const QString &text);
    static bool emailIsInvalid(const QString &email);
    qint64 attachmentLimit() const;
    qint64 totalAttachmentLimit() const;

    // The record a send hands over, and its parts.
    FeedbackSubmission makeSubmission() const;
    std::optional<QString> attachedNotesText() const;
    QString noteDigest(const FeedbackNote &note) const;
    DiagnosticsSnapshot submissionDiagnostics() const;
    Toast sentToast() const;

    Q_INVOKABLE void handleAppear();
    Q_INVOKABLE void selectKind(Kind kind);
    Q_INVOKABLE void send();
    // Local files only: a picked file, never an address from elsewhere. A file
    // that cannot be read, is of a type the kind does not take or is over its
    // limit is refused with the warning banner.
    Q_INVOKABLE void addAttachments(const QList<QUrl> &urls);
    Q_INVOKABLE void removeAttachment(const QString &attachmentId);
    Q_INVOKABLE void clearSendFailure();

signals:
    void environmentChanged();
    void initialKindChanged();
    void initialBodyChanged();
    void allowsVideoChanged();
    void resetAfterSentChanged();
    void attachTypesChanged();
    void kindChanged();
    void titleChanged();
    void messageChanged();
    void replyEmailChanged();
    void phaseChanged();
    void validationChanged();
    void bannerChanged();
    void sendTextChanged();
    // This form's report was delivered; the owner closes it and shows the toast.
    void sent(const QString &icon, const QString &title, const QString &subtitle);

private:
    void setPhase(Phase phase, const QString &failure = {},
                  FeedbackSendCause cause = FeedbackSendCause::unnamed);
    void setSendProgress(double fraction);
    // What the attached files add up to, as they are now.
    qint64 attachedBytes() const;
    QString totalLimitProblem(const QString &fileName) const;
    void setWarning(std::optional<QString> warning);
    void fieldsChanged();
    // Why this file cannot go with the current kind; none when it can.
    std::optional<QString> attachmentProblem(const QString &path) const;
    void resetForNextReport();

    QPointer<FeedbackEnvironment> m_env;
    QString m_initialKind;
    QString m_initialBody;
    bool m_allowsVideo = false;
    bool m_resetAfterSent = false;
    Kind m_kind = Kind::bug;
    QString m_title;
    QString m_message;
    QString m_replyEmail;
    Phase m_phase = Phase::editing;
    QString m_failureMessage;
    FeedbackSendCause m_failureCause = FeedbackSendCause::unnamed;
    double m_sendProgress = 0;
    bool m_showValidation = false;
    std::optional<QString> m_warningBanner;
    std::optional<DiagnosticsSnapshot> m_diagnostics;
    FeedbackAttachmentsModel *m_attachments;
    FeedbackNotesPickerModel *m_notes;
};
