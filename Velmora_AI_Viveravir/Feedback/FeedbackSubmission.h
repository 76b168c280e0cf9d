#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QUuid>
#include <optional>

class AppInfo;

// The application's form offers bug and feature; the reference build's form
// also general feedback.
enum class FeedbackKind { general, bug, feature };

QString rawValue(FeedbackKind kind);
std::optional<FeedbackKind> feedbackKind(const QString &rawValue);
QList<FeedbackKind> allFeedbackKinds();
// The MIME types a file attached to feedback of this kind may have: images,
// and for a bug report also videos.
QStringList allowedContentTypes(FeedbackKind kind);

// What the program knows of itself and the machine when feedback is sent.
struct DiagnosticsSnapshot
{
    QString appVersion;
    QString osVersion;
    QString arch;
    QString transcriptionEngine;
    QString summaryEngine;
    bool recordingActive = false;
    QString storageFree;
    QString locale;
    QString timeZone;

    // Never fails: what cannot be read becomes "dev", "unknown" or "Unknown".
    static DiagnosticsSnapshot capture(bool recordingActive);
    // The same from a given information list, os-release file and folder.
    static DiagnosticsSnapshot capture(bool recordingActive, const AppInfo &info, const QString &osReleasePath,
                                       const QString &homeFolder);

    // "S (B)", "S" or "B" from the information list's version strings, else "dev".
    static QString appVersionText(const AppInfo &info);
    // "%.0f GB free" of a byte count; "Unknown" for a negative one.
    static QString storageFreeText(qint64 bytesAvailable);

    // Seven lines: app, os, transcription, summaries, recording_active,
    // storage, locale.
    QString text() const;
};

struct FeedbackSubmission
{
    FeedbackKind kind = FeedbackKind::bug;
    QString title;
    QString message;
    std::optional<QString> replyEmail;
    QList<QUrl> attachments;
    QList<QUuid> noteIDs;
    std::optional<QString> attachedNotesText;
    std::optional<DiagnosticsSnapshot> diagnostics;

    QString subjectLine() const;
    QString bodyText() const;
};

// Why a send failed, when the sender knows.
enum class FeedbackSendCause { unnamed, notConfigured, offline, refused, serverError };

// A failed send, with the sentence the form shows.
struct FeedbackSendError
{
    QString message;
    FeedbackSendCause cause = FeedbackSendCause::unnamed;
    QString description() const { return message; }
};
