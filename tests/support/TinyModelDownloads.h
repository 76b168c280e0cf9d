#pragma once

#include "ModelCatalog/ModelCatalog.h"
#include "ModelCatalog/ModelDownloadState.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

// Two four-byte models whose downloads, should one start, go to a closed port
// of this machine and fail at once, as offline.
namespace TinyModelDownloads {

inline ModelCatalog::Catalog catalog()
{
    ModelCatalog::Catalog c;
    c.speech.huggingFaceID = QStringLiteral("tiny/speech");
    c.speech.files = {QStringLiteral("en-us/model.bin")};
    c.speech.approxBytes = 4;
    c.summary.huggingFaceID = QStringLiteral("tiny/summary");
    c.summary.files = {QStringLiteral("model.gguf")};
    c.summary.approxBytes = 4;
    c.speech.baseURL = QUrl(QStringLiteral("http://127.0.0.1:9/speech/"));
    c.summary.baseURL = QUrl(QStringLiteral("http://127.0.0.1:9/summary/"));
    return c;
}

// No analytics, no crash reports, plenty of room.
inline ModelDownloadState::Services quietServices()
{
    ModelDownloadState::Services services;
    services.track = [](const QString &, const QVariantMap &) {};
    services.reportError = [](const ReportedError &, AppLog::Category, const QVariantMap &) {};
    services.availableBytes = [](const QString &) { return std::optional<qint64>(qint64(1) << 40); };
    services.now = [] { return QDateTime::currentDateTimeUtc(); };
    return services;
}

// Puts the speech model's one file on disk, so that recording may start.
inline bool writeSpeechModel(const ModelFolders &folders)
{
    const QString speech = folders.filePath(ModelDownloadState::Engine::transcription, QStringLiteral("en-us/model.bin"));
    QDir().mkpath(QFileInfo(speech).path());
    QFile f(speech);
    return f.open(QIODevice::WriteOnly) && f.write("abcd") == 4;
}

} // namespace TinyModelDownloads
