#pragma once

#include "ModelCatalog/ResumableFileDownloader.h"

#include <QCoreApplication>
#include <QString>

// Why a model's download stopped, told apart finely enough for the user to
// act: offline, the host out of reach, a refused connection, a full disk.
// The download state keeps the coarse reason it acts on (a corrupted file
// starts fresh); this names the cause and the model wherever it shows.
class DownloadFailureCause
{
    Q_DECLARE_TR_FUNCTIONS(DownloadFailureCause)

public:
    enum class Kind {
        offline,         // the computer has no network
        hostUnreachable, // the name does not resolve or no route leads there
        refused,         // the host turned the connection away
        timedOut,        // the host stopped answering
        interrupted,     // the connection broke during the transfer
        diskFull,
        corrupted,
        serverError,     // an HTTP status the download cannot go past
        other,
    };

    // `offline`: the desktop's network service says this computer is offline.
    static Kind classify(const ResumableFileDownloader::DownloadError &error, bool offline);

    // Causes that a working network may cure: the download tries again by
    // itself once the computer is back online.
    static bool curedByNetwork(Kind kind);

    // A few words for a status line: "Offline", "Disk full".
    static QString shortText(Kind kind);
    // The sentence that names the model and the cause, and what to do:
    // "Qwen … couldn't download: this computer is offline. …". `detail`
    // is the platform's own text, used for `other`.
    static QString message(Kind kind, const QString &modelName, const QString &detail = QString());
    // What logs write: "offline", "refused".
    static QString name(Kind kind);
};
