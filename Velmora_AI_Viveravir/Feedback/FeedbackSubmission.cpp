#include "FeedbackSubmission.h"

#include "Foundation/AppInfo.h"
#include "Foundation/TextTrim.h"
#include "Platform/Services/OsRelease.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QStorageInfo>
#include <QTimeZone>
#include <cmath>

namespace {
const QString kDot = QStringLiteral(" \u00B7 ");

} // namespace

QString rawValue(FeedbackKind kind)
{
    switch (kind) {
    case FeedbackKind::general: return QStringLiteral("general");
    case FeedbackKind::bug: return QStringLiteral("bug");
    case FeedbackKind::feature: return QStringLiteral("feature");
    }
    return QString();
}

std::optional<FeedbackKind> feedbackKind(const QString &raw)
{
    for (FeedbackKind k : allFeedbackKinds())
        if (rawValue(k) == raw)
            return k;
    return std::nullopt;
}

QList<FeedbackKind> allFeedbackKinds() { return {FeedbackKind::general, FeedbackKind::bug, FeedbackKind::feature}; }

QStringList allowedContentTypes(FeedbackKind kind)
{
    if (kind == FeedbackKind::bug)
        return {QStringLiteral("image/*"), QStringLiteral("video/*")};
    return {QStringLiteral("image/*")};
}

QString DiagnosticsSnapshot::appVersionText(const AppInfo &info)
{
    const auto s = info.string(QStringLiteral("CFBundleShortVersionString"));
    const auto b = info.string(QStringLiteral("CFBundleVersion"));
    if (s && b)
        return *s == *b ? *s : *s + QStringLiteral(" (") + *b + QLatin1Char(')');
    if (s)
        return *s;
    if (b)
        return *b;
    return QStringLiteral("dev");
}

QString DiagnosticsSnapshot::storageFreeText(qint64 bytesAvailable)
{
    if (bytesAvailable < 0)
        return QStringLiteral("Unknown");
    return QString::asprintf("%.0f GB free", double(bytesAvailable) / 1073741824.0);
}

DiagnosticsSnapshot DiagnosticsSnapshot::capture(bool recordingActive)
{
    return capture(recordingActive, AppInfo::main(), QStringLiteral("/etc/os-release"), QDir::homePath());
}

DiagnosticsSnapshot DiagnosticsSnapshot::capture(bool recordingActive, const AppInfo &info, const QString &osReleasePath,
                                                 const QString &homeFolder)
{
    DiagnosticsSnapshot s;
    s.appVersion = appVersionText(info);
    s.osVersion = OsRelease::versionText(osReleasePath);
    s.arch = OsRelease::machine();
    if (s.arch.isEmpty())
        s.arch = QStringLiteral("unknown");
    s.transcriptionEngine = QStringLiteral("On-device transcription");
    s.summaryEngine = QStringLiteral("On-device summaries");
    s.recordingActive = recordingActive;
    const QStorageInfo storage(homeFolder);
    s.storageFree = storage.isValid() && storage.isReady() ? storageFreeText(storage.bytesAvailable())
                                                            : QStringLiteral("Unknown");
    s.locale = QLocale::system().name();
    s.timeZone = QString::fromUtf8(QTimeZone::systemTimeZoneId());
    return s;
}

QString DiagnosticsSnapshot::text() const
{
    return QStringList{
        QStringLiteral("app: ") + appVersion,
        QStringLiteral("os: ") + osVersion + kDot + arch,
        QStringLiteral("transcription: ") + transcriptionEngine,
        QStringLiteral("summaries: ") + summaryEngine,
        QStringLiteral("recording_active: ") + (recordingActive ? QStringLiteral("true") : QStringLiteral("false")),
        QStringLiteral("storage: ") + storageFree,
        QStringLiteral("locale: ") + locale + kDot + QStringLiteral("tz: ") + timeZone,
    }.join(QLatin1Char('\n'));
}

QString FeedbackSubmission::subjectLine() const
{
    const QString prefix = kind == FeedbackKind::bug       ? QStringLiteral("[Bug]")
                         : kind == FeedbackKind::feature ? QStringLiteral("[Feature]")
                                                         : QStringLiteral("[Feedback]");
    QString subject = title;
    if (subject.isEmpty())
        subject = trimSpacesAndTabs(message.section(QLatin1Char('\n'), 0, 0));
    return prefix + QLatin1Char(' ') + subject;
}

QString FeedbackSubmission::bodyText() const
{
    QStringList trailer;
    if (replyEmail && !replyEmail->isEmpty())
        trailer << QStringLiteral("reply-to: ") + *replyEmail;
    if (!attachments.isEmpty()) {
        QStringList names;
        for (const QUrl &url : attachments)
            names << QFileInfo(url.path()).fileName();
        trailer << QStringLiteral("attachments: ") + names.join(QStringLiteral(", "));
    }
    if (attachedNotesText && !attachedNotesText->isEmpty())
        trailer << QStringLiteral("--- Attached notes (%1) ---\n").arg(noteIDs.size()) + *attachedNotesText;
    else if (!noteIDs.isEmpty())
        trailer << QStringLiteral("notes attached: %1").arg(noteIDs.size());
    if (diagnostics)
        trailer << QStringLiteral("---\n") + diagnostics->text();
    if (trailer.isEmpty())
        return message;
    return message + QStringLiteral("\n\n") + trailer.join(QLatin1Char('\n'));
}
