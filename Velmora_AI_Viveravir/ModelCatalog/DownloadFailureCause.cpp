/*
 * Sorts a failed download into a small set of causes and gives each one its wording.
 * Classification first maps the downloader's error to a cause by its kind, then lets a known lack
 * of network override the causes a connection would cure. The resulting kind selects a short
 * label, a full sentence naming the model, or a fixed untranslated name. All of it depends on the
 * arguments alone, with no stored state.
 */
#include "ModelCatalog/DownloadFailureCause.h"

#include <QNetworkReply>

#include <cerrno>

using DownloadError = ResumableFileDownloader::DownloadError;

namespace {

// Judges the error by itself, without knowing whether the computer is offline.
DownloadFailureCause::Kind causeOf(const DownloadError &error)
{
    using Kind = DownloadFailureCause::Kind;
    switch (error.kind) {
    case DownloadError::Kind::network:
        // The downloader's number is read as Qt's network error code. Codes not listed below count
        // as an interrupted connection.
        switch (QNetworkReply::NetworkError(error.networkError)) {
        case QNetworkReply::HostNotFoundError:
        case QNetworkReply::UnknownNetworkError: // no route, network unreachable
        case QNetworkReply::NetworkSessionFailedError:
            return Kind::hostUnreachable;
        case QNetworkReply::ConnectionRefusedError: return Kind::refused;
        case QNetworkReply::TimeoutError:
        case QNetworkReply::OperationCanceledError: // the transfer time-out
            return Kind::timedOut;
        default: return Kind::interrupted;
        }
    case DownloadError::Kind::file:
        // An exhausted disk quota counts as a full disk, since freeing space helps in both cases.
        // Other file errors get the general cause.
        if (error.posixError == ENOSPC || error.posixError == EDQUOT)
            return Kind::diskFull;
        return Kind::other;
    case DownloadError::Kind::checksumMismatch: return Kind::corrupted;
    // Too many bytes cannot come from a transfer that was cut short, so the file counts as
    // corrupted. Otherwise the size mismatch is treated as a broken connection, which a working
    // network can cure.
    case DownloadError::Kind::sizeMismatch: return error.isOversized() ? Kind::corrupted : Kind::interrupted;
    case DownloadError::Kind::httpStatus: return Kind::serverError;
    case DownloadError::Kind::invalidResponse:
    case DownloadError::Kind::cancelled:
    // These have no cause of their own and fall through to the general one.
    case DownloadError::Kind::redirectRefused: break;
    }
    return Kind::other;
}

} // namespace

DownloadFailureCause::Kind DownloadFailureCause::classify(const DownloadError &error, bool offline)
{
    // Offline replaces only causes that a network would cure: a refused connection while offline
    // becomes offline, but a full disk while offline stays a full disk.
    const Kind cause = causeOf(error);
    // Whatever the socket said, with no network that is the cause.
    return offline && curedByNetwork(cause) ? Kind::offline : cause;
}

// Tells whether a working connection could remove the cause. Classification relies on this, so a
// kind moved to the true group is also reported as offline when there is no network.
bool DownloadFailureCause::curedByNetwork(Kind kind)
{
    switch (kind) {
    case Kind::offline:
    case Kind::hostUnreachable:
    case Kind::refused:
    case Kind::timedOut:
    case Kind::interrupted: return true;
    case Kind::diskFull:
    case Kind::corrupted:
    case Kind::serverError:
    case Kind::other: return false;
    }
    // Reached only by a value outside the enumeration. The switch has no default, so compilers can
    // warn when a new kind is not handled.
    return false;
}

QString DownloadFailureCause::shortText(Kind kind)
{
    switch (kind) {
    case Kind::offline: return tr("Offline");
    case Kind::hostUnreachable: return tr("Server unreachable");
    case Kind::refused: return tr("Connection refused");
    case Kind::timedOut: return tr("Server not answering");
    case Kind::interrupted: return tr("Connection interrupted");
    case Kind::diskFull: return tr("Disk full");
    case Kind::corrupted: return tr("Downloaded file corrupted");
    case Kind::serverError: return tr("Server error");
    // The general cause shares the fallback text below with values outside the enumeration.
    case Kind::other: break;
    }
    return tr("Download failed");
}

// Builds the full sentence for the user. The detail is used only for server errors and the general
// cause; the other kinds ignore it.
QString DownloadFailureCause::message(Kind kind, const QString &modelName, const QString &detail)
{
    // An empty name still gives a complete sentence, beginning with "The model".
    const QString model = modelName.isEmpty() ? tr("The model") : modelName;
    switch (kind) {
    case Kind::offline:
        return tr("%1 couldn't download: this computer is offline. It tries again when you're back online.").arg(model);
    case Kind::hostUnreachable:
        return tr("%1 couldn't download: the download server can't be reached. Check your internet and retry.").arg(model);
    case Kind::refused:
        return tr("%1 couldn't download: the download server refused the connection. Retry in a while.").arg(model);
    case Kind::timedOut:
        return tr("%1 couldn't download: the download server stopped answering. Check your internet and retry.").arg(model);
    case Kind::interrupted:
        return tr("%1 couldn't download: the connection was interrupted. Check your internet and retry.").arg(model);
    case Kind::diskFull: return tr("%1 couldn't download: the disk is full. Free up space and retry.").arg(model);
    case Kind::corrupted: return tr("%1 couldn't download: the downloaded file is corrupted. Retry to start fresh.").arg(model);
    case Kind::serverError:
        return detail.isEmpty() ? tr("%1 couldn't download: the download server answered with an error. Retry in a while.").arg(model)
                                : tr("%1 couldn't download: %2").arg(model, detail);
    // Leaves the switch for the general wording, which adds the detail if there is one.
    case Kind::other: break;
    }
    // Both values go in with one call, so a "%2" inside the model name is not taken for the
    // detail's place.
    return detail.isEmpty() ? tr("%1 couldn't download.").arg(model) : tr("%1 couldn't download: %2").arg(model, detail);
}

// Gives the kind's identifier, not translated and so the same in every language. A value outside
// the enumeration gives an empty string.
QString DownloadFailureCause::name(Kind kind)
{
    switch (kind) {
    case Kind::offline: return QStringLiteral("offline");
    case Kind::hostUnreachable: return QStringLiteral("hostUnreachable");
    case Kind::refused: return QStringLiteral("refused");
    case Kind::timedOut: return QStringLiteral("timedOut");
    case Kind::interrupted: return QStringLiteral("interrupted");
    case Kind::diskFull: return QStringLiteral("diskFull");
    case Kind::corrupted: return QStringLiteral("corrupted");
    case Kind::serverError: return QStringLiteral("serverError");
    case Kind::other: return QStringLiteral("other");
    }
    return {};
}
