#include "SendFeedbackViewModel.h"

#include "Feedback/FeedbackSender.h"

#include <QFileInfo>
#include <QMimeDatabase>
#include <QRegularExpression>
#include <QTextBoundaryFinder>

namespace {
bool isBug(SendFeedbackViewModel::Kind kind) { return kind == SendFeedbackViewModel::Kind::bug; }
} // namespace

SendFeedbackViewModel::SendFeedbackViewModel(QObject *parent)
    : QObject(parent)
    , m_attachments(new FeedbackAttachmentsModel(this))
    , m_notes(new FeedbackNotesPickerModel(this))
{
    connect(this, &SendFeedbackViewModel::kindChanged, this, &SendFeedbackViewModel::sendTextChanged);
    connect(this, &SendFeedbackViewModel::phaseChanged, this, &SendFeedbackViewModel::sendTextChanged);
    connect(this, &SendFeedbackViewModel::kindChanged, this, &SendFeedbackViewModel::attachTypesChanged);
    connect(this, &SendFeedbackViewModel::allowsVideoChanged, this, &SendFeedbackViewModel::attachTypesChanged);
}

void SendFeedbackViewModel::setAllowsVideo(bool allows)
{
    if (m_allowsVideo == allows)
        return;
    m_allowsVideo = allows;
    emit allowsVideoChanged();
}

SendFeedbackViewModel::~SendFeedbackViewModel() = default;

void SendFeedbackViewModel::setEnvironment(FeedbackEnvironment *environment)
{
    if (m_env == environment)
        return;
    m_env = environment;
    m_notes->setEnvironment(environment);
    emit environmentChanged();
}

// ---- Fields ----

void SendFeedbackViewModel::setTitle(const QString &title)
{
    if (m_title == title)
        return;
    m_title = title;
    emit titleChanged();
    fieldsChanged();
}

void SendFeedbackViewModel::setMessage(const QString &message)
{
    if (m_message == message)
        return;
    m_message = message;
    emit messageChanged();
    fieldsChanged();
}

void SendFeedbackViewModel::setReplyEmail(const QString &email)
{
    if (m_replyEmail == email)
        return;
    m_replyEmail = email;
    emit replyEmailChanged();
    fieldsChanged();
}

void SendFeedbackViewModel::fieldsChanged()
{
    clearSendFailure();
    emit validationChanged();
    emit bannerChanged();
}

void SendFeedbackViewModel::clearSendFailure()
{
    if (m_phase == Phase::failed)
        setPhase(Phase::editing);
}

void SendFeedbackViewModel::setPhase(Phase phase, const QString &failure, FeedbackSendCause cause)
{
    const bool named = m_failureMessage != failure || m_failureCause != cause;
    m_failureMessage = failure;
    m_failureCause = cause;
    if (m_phase == phase) {
        if (named)
            emit bannerChanged();
        return;
    }
    m_phase = phase;
    emit phaseChanged();
    emit bannerChanged();
}

void SendFeedbackViewModel::setSendProgress(double fraction)
{
    if (m_sendProgress == fraction)
        return;
    m_sendProgress = fraction;
    emit sendTextChanged();
}

void SendFeedbackViewModel::setWarning(std::optional<QString> warning)
{
    if (m_warningBanner == warning)
        return;
    m_warningBanner = std::move(warning);
    emit bannerChanged();
}

void SendFeedbackViewModel::handleAppear()
{
    if (!m_diagnostics && m_env)
        m_diagnostics = m_env->captureDiagnostics(m_env->recordingActive());
    // The form offers bug and feature only; "general" (or anything else) keeps the kind.
    if (const auto k = feedbackKind(m_initialKind); k && *k != FeedbackKind::general)
        selectKind(*k == FeedbackKind::bug ? Kind::bug : Kind::feature);
    if (!m_initialBody.isEmpty() && m_message.isEmpty())
        setMessage(m_initialBody);
}

void SendFeedbackViewModel::selectKind(Kind kind)
{
    setWarning(std::nullopt);
    if (m_kind == kind)
        return;
    m_kind = kind;
    emit kindChanged();
}

// ---- Rules ----

int SendFeedbackViewModel::perceivedLength(const QString &text)
{
    if (text.isEmpty())
        return 0;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    int count = 0;
    while (finder.toNextBoundary() != -1)
        ++count;
    return count;
}

bool SendFeedbackViewModel::messageIsValid() const { return perceivedLength(m_message.trimmed()) >= minMessageChars; }

bool SendFeedbackViewModel::emailIsInvalid(const QString &email)
{
    static const QRegularExpression re(QStringLiteral("^[^\\s@]+@[^\\s@]+\\.[^\\s@]+$"));
    return !email.isEmpty() && !re.match(email).hasMatch();
}

bool SendFeedbackViewModel::emailIsInvalid() const { return emailIsInvalid(m_replyEmail); }

qint64 SendFeedbackViewModel::attachmentLimit() const
{
    return isBug(m_kind) ? bugAttachmentLimit : featureAttachmentLimit;
}

qint64 SendFeedbackViewModel::totalAttachmentLimit() const
{
    return isBug(m_kind) ? bugTotalAttachmentLimit : featureTotalAttachmentLimit;
}

// ---- Attachments ----

QStringList SendFeedbackViewModel::acceptedTypes() const
{
    if (!m_allowsVideo)
        return {QStringLiteral("image/*")};
    return allowedContentTypes(isBug(m_kind) ? FeedbackKind::bug : FeedbackKind::feature);
}

bool SendFeedbackViewModel::conforms(const QString &mimeType, const QStringList &accepted)
{
    const QMimeType type = QMimeDatabase().mimeTypeForName(mimeType);
    QStringList names{mimeType};
    if (type.isValid())
        names << type.name() << type.allAncestors();
    for (const QString &pattern : accepted) {
        const bool wildcard = pattern.endsWith(QLatin1String("/*"));
        const QString prefix = pattern.left(pattern.size() - 1);
        for (const QString &name : names)
            if (wildcard ? name.startsWith(prefix) : name == pattern)
                return true;
    }
    return false;
}

bool SendFeedbackViewModel::isVideoFile(const QString &path)
{
    return conforms(QMimeDatabase().mimeTypeForFile(path, QMimeDatabase::MatchExtension).name(),
                    {QStringLiteral("video/*")});
}

std::optional<QString> SendFeedbackViewModel::attachmentProblem(const QString &path) const
{
    const QFileInfo info(path);
    const QString quoted = QLatin1Char('"') + info.fileName() + QLatin1Char('"');
    // A size that cannot be read says nothing of what would be sent.
    if (!info.isFile() || !info.isReadable())
        return quoted + tr(" can't be read.");
    if (info.size() > attachmentLimit())
        return quoted + QStringLiteral(" is over the ") + (isBug(m_kind) ? QStringLiteral("25") : QStringLiteral("10"))
             + QStringLiteral(" MB limit.");
    const QStringList accepted = acceptedTypes();
    if (!conforms(QMimeDatabase().mimeTypeForFile(info).name(), accepted)) {
        if (accepted.contains(QStringLiteral("video/*")))
            return quoted + tr(" is not a picture or a video.");
        return quoted + (m_allowsVideo ? tr(" is not a picture; ideas take pictures only.") : tr(" is not a picture."));
    }
    return std::nullopt;
}

void SendFeedbackViewModel::addAttachments(const QList<QUrl> &urls)
{
    for (const QUrl &url : urls) {
        if (!url.isLocalFile())
            continue;
        const QString path = url.toLocalFile();
        if (const auto problem = attachmentProblem(path)) {
            setWarning(problem);
            continue;
        }
        if (m_attachments->contains(url))
            continue;
        const qint64 size = QFileInfo(path).size();
        if (attachedBytes() + size > totalAttachmentLimit()) {
            setWarning(totalLimitProblem(QFileInfo(path).fileName()));
            continue;
        }
        m_attachments->append({QUuid::createUuid(), url, isVideoFile(path), size});
    }
}

qint64 SendFeedbackViewModel::attachedBytes() const
{
    qint64 total = 0;
    for (const auto &a : m_attachments->items())
        total += QFileInfo(a.url.toLocalFile()).size();
    return total;
}

QString SendFeedbackViewModel::totalLimitProblem(const QString &fileName) const
{
    return QLatin1Char('"') + fileName + QLatin1Char('"')
         + tr(" would take the attachments over %1 MB in all.").arg(totalAttachmentLimit() / 1'000'000);
}

void SendFeedbackViewModel::removeAttachment(const QString &attachmentId)
{
    m_attachments->remove(QUuid(attachmentId));
}

// ---- The record ----

QString SendFeedbackViewModel::noteDigest(const FeedbackNote &note) const
{
    QString out = QStringLiteral("\u2022 ") + note.title + QStringLiteral(" (") + note.time + QLatin1Char(')');
    const QList<FeedbackNoteSection> sections = m_env ? m_env->summarySections(note.id) : QList<FeedbackNoteSection>{};
    if (!sections.isEmpty()) {
        for (const FeedbackNoteSection &s : sections) {
            out += QStringLiteral("\n  ") + s.title + QLatin1Char(':');
            for (const QString &b : s.bullets)
                out += QStringLiteral("\n    - ") + b;
        }
    } else if (note.summary && !note.summary->isEmpty()) {
        out += QStringLiteral("\n  Summary: ") + *note.summary;
    } else {
        out += QStringLiteral("\n  (no summary available)");
    }
    return out;
}

std::optional<QString> SendFeedbackViewModel::attachedNotesText() const
{
    const QList<FeedbackNote> chosen = m_notes->selectedNotes();
    if (chosen.isEmpty())
        return std::nullopt;
    QStringList blocks;
    for (const FeedbackNote &n : chosen)
        blocks << noteDigest(n);
    return blocks.join(QStringLiteral("\n\n"));
}

DiagnosticsSnapshot SendFeedbackViewModel::submissionDiagnostics() const
{
    if (m_diagnostics)
        return *m_diagnostics;
    return m_env ? m_env->captureDiagnostics(m_env->recordingActive()) : DiagnosticsSnapshot::capture(false);
}

FeedbackSubmission SendFeedbackViewModel::makeSubmission() const
{
    FeedbackSubmission s;
    s.kind = isBug(m_kind) ? FeedbackKind::bug : FeedbackKind::feature;
    s.title = m_title.trimmed();
    s.message = m_message.trimmed();
    if (!m_replyEmail.isEmpty())
        s.replyEmail = m_replyEmail;
    for (const auto &a : m_attachments->items())
        s.attachments << a.url;
    if (isBug(m_kind)) {
        // Only chosen notes still in the library: a deleted one has nothing to send.
        for (const FeedbackNote &n : m_notes->selectedNotes())
            s.noteIDs << n.id;
        s.attachedNotesText = attachedNotesText();
        s.diagnostics = submissionDiagnostics();
    }
    return s;
}

Toast SendFeedbackViewModel::sentToast() const
{
    return isBug(m_kind) ? Toast::make(QStringLiteral("checkmark"), tr("Your report has been sent"), tr("Thank you for reporting this."))
                         : Toast::make(QStringLiteral("checkmark"), tr("Your idea has been submitted"), tr("Thank you for sharing this."));
}

// ---- Sending ----

void SendFeedbackViewModel::send()
{
    if (m_phase == Phase::sending)
        return;
    setWarning(std::nullopt);
    if (!m_showValidation) {
        m_showValidation = true;
        emit validationChanged();
    }
    emit bannerChanged();
    if (!messageIsValid() || emailIsInvalid())
        return;
    // Files were checked against the kind they were added under; the kind may
    // have changed since, and a file may have grown or gone.
    for (const auto &a : m_attachments->items()) {
        if (const auto problem = attachmentProblem(a.url.toLocalFile())) {
            setWarning(problem);
            return;
        }
    }
    if (!m_attachments->items().isEmpty() && attachedBytes() > totalAttachmentLimit()) {
        setWarning(totalLimitProblem(QFileInfo(m_attachments->items().last().url.toLocalFile()).fileName()));
        return;
    }
    if (!m_env) {
        setPhase(Phase::failed, tr("Feedback can't be sent from here."));
        return;
    }
    setSendProgress(0);
    setPhase(Phase::sending);
    const FeedbackSubmission submission = makeSubmission();
    const Toast toast = sentToast();
    // The completion belongs to this form only: when the form has been closed
    // meanwhile (and maybe a new one opened), a delivered report only shows
    // its toast and a failure has nobody left to tell.
    QPointer<SendFeedbackViewModel> self(this);
    QPointer<FeedbackEnvironment> env(m_env);
    m_env->sender().send(submission, [self, env, toast](std::optional<FeedbackSendError> error) {
        if (!self) {
            if (!error && env)
                env->showToast(toast);
            return;
        }
        if (error) {
            self->setPhase(Phase::failed, error->description(), error->cause);
            return;
        }
        if (self->m_resetAfterSent)
            self->resetForNextReport();
        emit self->sent(toast.icon, toast.title, toast.subtitle.value_or(QString()));
    }, [self](double fraction) {
        if (self && self->m_phase == Phase::sending)
            self->setSendProgress(fraction);
    });
}

void SendFeedbackViewModel::resetForNextReport()
{
    m_title.clear();
    m_message.clear();
    m_replyEmail.clear();
    emit titleChanged();
    emit messageChanged();
    emit replyEmailChanged();
    m_attachments->clear();
    m_notes->clear();
    m_showValidation = false;
    setPhase(Phase::editing);
    emit validationChanged();
    emit bannerChanged();
}

// ---- Texts ----

SendFeedbackViewModel::BannerStyle SendFeedbackViewModel::bannerStyle() const
{
    if (m_phase == Phase::failed)
        return BannerStyle::danger;
    if (m_showValidation && (!messageIsValid() || emailIsInvalid()))
        return BannerStyle::danger;
    if (m_warningBanner)
        return BannerStyle::warning;
    return BannerStyle::none;
}

QString SendFeedbackViewModel::bannerIcon() const
{
    if (m_phase == Phase::failed)
        return QStringLiteral("icloud.slash");
    return bannerStyle() == BannerStyle::none ? QString() : QStringLiteral("exclamationmark.triangle.fill");
}

QString SendFeedbackViewModel::bannerMessage() const
{
    // A sender that knows why names it: "check your connection" would send
    // someone looking for a fault that is not there.
    if (m_phase == Phase::failed)
        return m_failureCause == FeedbackSendCause::unnamed || m_failureMessage.isEmpty()
            ? tr("Couldn't send. Check your connection and try again.")
            : m_failureMessage;
    if (m_showValidation && (!messageIsValid() || emailIsInvalid()))
        return tr("Please fix the highlighted fields before sending.");
    return m_warningBanner.value_or(QString());
}

QString SendFeedbackViewModel::subtitle() const
{
    return isBug(m_kind) ? tr("Found a bug or hit a snag? Tell us what happened.")
                         : tr("Have an idea to make Velmora better? We'd love to hear it.");
}
QString SendFeedbackViewModel::titleLabel() const { return isBug(m_kind) ? tr("Title") : tr("Your idea"); }
QString SendFeedbackViewModel::titlePlaceholder() const
{
    return isBug(m_kind) ? tr("A short summary of the problem") : tr("Give your idea a name");
}
QString SendFeedbackViewModel::messageLabel() const { return isBug(m_kind) ? tr("What happened?") : tr("Describe your idea"); }
QString SendFeedbackViewModel::messagePlaceholder() const
{
    return isBug(m_kind) ? tr("Describe the problem, what you expected, and the steps to reproduce it.")
                         : tr("What should it do, and what problem would it solve for you?");
}
QString SendFeedbackViewModel::attachText() const
{
    if (!isBug(m_kind))
        return tr("Attach a sketch or reference");
    return m_allowsVideo ? tr("Attach screenshot or video") : tr("Attach a screenshot");
}
QString SendFeedbackViewModel::attachHint() const
{
    if (!isBug(m_kind))
        return tr("PNG, JPG \u00B7 up to 10 MB each, 20 MB in all");
    return m_allowsVideo ? tr("PNG, JPG, MP4, MOV \u00B7 up to 25 MB each, 50 MB in all")
                         : tr("PNG, JPG \u00B7 up to 25 MB each, 50 MB in all");
}

QString SendFeedbackViewModel::sendError() const
{
    return m_phase == Phase::failed ? bannerMessage() : QString();
}

QString SendFeedbackViewModel::sendText() const
{
    switch (m_phase) {
    case Phase::sending:
        if (m_sendProgress > 0)
            return tr("Sending\u2026 %1%").arg(int(m_sendProgress * 100));
        return tr("Sending\u2026");
    case Phase::failed: return tr("Try again");
    case Phase::editing: break;
    }
    return isBug(m_kind) ? tr("Send report") : tr("Send idea");
}

QVariantList SendFeedbackViewModel::kindSegments() const
{
    return {
        QVariantMap{{QStringLiteral("kind"), int(Kind::bug)}, {QStringLiteral("text"), tr("Bug / Problem")},
                    {QStringLiteral("icon"), QStringLiteral("ant")}},
        QVariantMap{{QStringLiteral("kind"), int(Kind::feature)}, {QStringLiteral("text"), tr("Feature idea")},
                    {QStringLiteral("icon"), QStringLiteral("sparkles")}},
    };
}

QStringList SendFeedbackViewModel::nameFilters() const
{
    if (acceptedTypes().contains(QStringLiteral("video/*")))
        return {tr("Images and videos (*.png *.jpg *.jpeg *.gif *.webp *.bmp *.tif *.tiff *.heic *.svg "
                   "*.mp4 *.mov *.m4v *.webm *.mkv *.avi)")};
    return {tr("Images (*.png *.jpg *.jpeg *.gif *.webp *.bmp *.tif *.tiff *.heic *.svg)")};
}
