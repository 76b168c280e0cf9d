#pragma once

#include "ModelCatalog/ModelEngine.h"

#include <QByteArray>
#include <QHash>
#include <QStringList>
#include <QUrl>
#include <optional>

class AppInfo;

// The fixed description of the two on-device models: where each comes from,
// which files make it up, how large it is and how each file is checked.
namespace ModelCatalog {

// What a finished file must be. A size of 0 or an empty digest means "not
// known", and that part of the check is skipped.
struct FileCheck
{
    qint64 bytes = 0;
    QByteArray sha256; // lower-case hex

    bool operator==(const FileCheck &) const = default;
};

struct Entry
{
    QString huggingFaceID;  // "<organisation>/<repository>"
    QString displayName;
    QString purpose;
    QStringList files;      // paths below the repository root, in download order
    qint64 approxBytes = 0; // expected total of all files
    std::optional<QString> resumableLargeFile;
    std::optional<QUrl> baseURL;
    // The hub revision a run resolves to the commit it fetches every file at.
    QString revision = QStringLiteral("main");
    QHash<QString, FileCheck> checks; // by path; files without an entry are checked by size only

    FileCheck check(const QString &path) const { return checks.value(path); }
};

// The entries of one catalog; tests build their own over small files. A
// catalog without a neural speech entry (an empty identifier) never fetches one.
struct Catalog
{
    Entry speech;
    Entry summary;
    Entry neuralSpeech;

    const Entry &entry(ModelEngine engine) const
    {
        switch (engine) {
        case ModelEngine::summary: return summary;
        case ModelEngine::neuralTranscription: return neuralSpeech;
        case ModelEngine::transcription: break;
        }
        return speech;
    }
    bool hasEntry(ModelEngine engine) const { return !entry(engine).huggingFaceID.isEmpty(); }
    // What the application waits for: the speech and the language model.
    qint64 totalExpectedBytes() const { return speech.approxBytes + summary.approxBytes; }
};

// The build's mirror host for the speech model; the information list may
// name another mirror under "ModelMirrorBaseURL" (https, or http to this
// machine only), which then serves both models.
inline constexpr const char *defaultMirrorBaseURL = "https://models.velmora.app";
std::optional<QUrl> configuredMirrorBaseURL(const AppInfo &info);
QUrl mirrorBaseURL(const AppInfo &info);
QUrl mirrorBaseURL(); // of the running program's information list

// The shipped entries. The speech model comes from its mirror (after the
// system's own copy); the language model from the model hub unless a mirror
// address is given.
Entry speechModelEntry(const QUrl &baseURL);
Entry summaryModelEntry(const std::optional<QUrl> &baseURL = std::nullopt);
// The neural recogniser's weights, from the model hub unless a mirror is given.
Entry neuralSpeechModelEntry(const std::optional<QUrl> &baseURL = std::nullopt);
Catalog shippedCatalog(const QUrl &speechBaseURL, const std::optional<QUrl> &summaryBaseURL = std::nullopt);
Catalog shippedCatalog(const AppInfo &info);

// The shipped entries over the running program's information list, made once.
const Entry &speechModel();
const Entry &summaryModel();
const Entry &neuralSpeechModel();
const Catalog &catalog();
const Entry &entry(ModelEngine engine);

// The sub-folder of the speech repository that holds the loadable model.
inline constexpr const char *speechModelSubfolder = "en-us";

// The last "/"-separated piece of the identifier (the whole identifier when
// it has none): the name the mirror files the entry under.
QString mirrorRepositoryName(const Entry &entry);

// Organisation and name of the local folder models/<organisation>/<name>.
struct RepositoryFolder
{
    QString organisation;
    QString name;
};
RepositoryFolder repositoryFolder(const QString &huggingFaceID);

// base + mirror repository name + path, as path components.
QUrl mirrorURL(const QUrl &base, const Entry &entry, const QString &path);

} // namespace ModelCatalog
