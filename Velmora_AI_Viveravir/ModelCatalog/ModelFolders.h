#pragma once

#include "ModelCatalog/ModelCatalog.h"

#include <QString>
#include <optional>

// Where the models live on disk and when a model counts as complete there.
// The models folder is given, so tests keep their models in a temporary folder.
class ModelFolders
{
public:
    ModelFolders(QString modelsDirectory, ModelCatalog::Catalog catalog);

    // <Application Support>/Velmora/models of the user, created on first use.
    static QString defaultModelsDirectory();

    QString modelsDirectory() const { return m_modelsDirectory; }
    const ModelCatalog::Catalog &catalog() const { return m_catalog; }

    // models/<organisation>/<name> below the models folder.
    QString localFolder(ModelEngine engine) const;
    // The folder the engine loads from: the speech repository's "en-us"
    // sub-folder, or the language model's repository folder itself.
    QString engineModelFolder(ModelEngine engine) const;
    // Where a catalog path of the engine's entry lies.
    QString filePath(ModelEngine engine, const QString &path) const;
    // The same for a name that came from outside (a hub listing, a saved
    // snapshot): nothing when it is not a plain relative name or when it
    // lies outside the engine's repository folder, symbolic links followed.
    std::optional<QString> containedFilePath(ModelEngine engine, const QString &path) const;

    // Every listed file present with at least one byte, and the loadable
    // folder holding at least 90 % of the expected size (not asked of the
    // neural speech model, which its self-check verifies).
    bool engineFilesPresent(ModelEngine engine) const;

    // Sum of the sizes of every file below the folder (hidden ones included);
    // 0 when the folder does not exist.
    static qint64 directoryByteCount(const QString &folder);

private:
    QString m_modelsDirectory;
    ModelCatalog::Catalog m_catalog;
};
