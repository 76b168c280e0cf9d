#include "ModelFolders.h"

#include "Foundation/AppPaths.h"
#include "ModelCatalog/ModelHubClient.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

ModelFolders::ModelFolders(QString modelsDirectory, ModelCatalog::Catalog catalog)
    : m_modelsDirectory(std::move(modelsDirectory))
    , m_catalog(std::move(catalog))
{
}

QString ModelFolders::defaultModelsDirectory()
{
    static const QString folder = [] {
        const QString path = QDir(AppPaths::forProduct(QStringLiteral("Velmora")).dataFolder()).filePath(QStringLiteral("models"));
        QDir().mkpath(path); // a failure shows later as a failed download
        return path;
    }();
    return folder;
}

QString ModelFolders::localFolder(ModelEngine engine) const
{
    const ModelCatalog::RepositoryFolder repo = ModelCatalog::repositoryFolder(m_catalog.entry(engine).huggingFaceID);
    return QDir::cleanPath(m_modelsDirectory + QStringLiteral("/models/") + repo.organisation + QLatin1Char('/') + repo.name);
}

QString ModelFolders::engineModelFolder(ModelEngine engine) const
{
    if (engine == ModelEngine::transcription)
        return localFolder(engine) + QLatin1Char('/') + QLatin1String(ModelCatalog::speechModelSubfolder);
    return localFolder(engine);
}

QString ModelFolders::filePath(ModelEngine engine, const QString &path) const
{
    return localFolder(engine) + QLatin1Char('/') + path;
}

std::optional<QString> ModelFolders::containedFilePath(ModelEngine engine, const QString &path) const
{
    if (!ModelHubClient::acceptableFilePath(path))
        return std::nullopt;
    const QString folder = localFolder(engine);
    const QString target = QDir::cleanPath(folder + QLatin1Char('/') + path);
    if (!target.startsWith(folder + QLatin1Char('/')))
        return std::nullopt;
    // A link inside the folder may still lead out of it: the deepest piece
    // that exists must resolve below the folder's own real place.
    const QString realFolder = QFileInfo(folder).canonicalFilePath();
    if (realFolder.isEmpty())
        return target; // nothing there yet, so nothing to lead out
    QString existing = target;
    while (existing.size() > folder.size() && !QFileInfo(existing).exists() && !QFileInfo(existing).isSymLink())
        existing = QFileInfo(existing).path();
    if (existing.size() <= folder.size())
        return target;
    const QString real = QFileInfo(existing).canonicalFilePath();
    if (real.isEmpty() || !real.startsWith(realFolder + QLatin1Char('/')))
        return std::nullopt;
    return target;
}

bool ModelFolders::engineFilesPresent(ModelEngine engine) const
{
    const ModelCatalog::Entry &entry = m_catalog.entry(engine);
    for (const QString &path : entry.files) {
        if (path.contains(QLatin1Char('*')))
            continue;
        const QFileInfo info(filePath(engine, path));
        if (!info.isFile() || info.size() < 1)
            return false;
    }
    // The neural model's files reach their names only once their hub hash
    // matched, and its self-check at first load proves the rest; its listed
    // size is the real model's, which a smaller conversion need not reach.
    if (engine == ModelEngine::neuralTranscription)
        return !entry.huggingFaceID.isEmpty() && !entry.files.isEmpty();
    const qint64 total = directoryByteCount(engineModelFolder(engine));
    return total >= qint64(double(entry.approxBytes) * 0.9);
}

qint64 ModelFolders::directoryByteCount(const QString &folder)
{
    qint64 total = 0;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        total += it.fileInfo().size();
    }
    return total;
}
