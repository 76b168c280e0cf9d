/*
 * Writes pasted pictures into one note's attachments folder and reads embedded ones back by name.
 * Saving yields the embed text and raises the revision count, which feeds the fingerprint. Loading
 * first looks in a memory cache, then resolves the name to a file really inside the folder. The
 * cache is filled from a const method without a lock, so calls from several threads need their own
 * guarding.
 */
#include "NoteScreen/NoteImageStore.h"

#include "Editor/EditorClipboard.h"
#include "Foundation/LogCategories.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>
#include <QUuid>
#include <QtDebug>

#include <algorithm>

namespace {

const QStringList &acceptedExtensions()
{
    static const QStringList list{QStringLiteral("png"), QStringLiteral("jpg"), QStringLiteral("jpeg"),
                                  QStringLiteral("gif"), QStringLiteral("heic"), QStringLiteral("tiff"),
                                  QStringLiteral("webp")};
    return list;
}

} // namespace

NoteImageStore::NoteImageStore(QString attachmentsDirectory)
    : directory(QDir::cleanPath(std::move(attachmentsDirectory)))
{
}

// Both slash kinds and the colon are refused on every platform, so "sub/a.png" and "C:a.png" fail
// while "my pic.png" passes. The leading dot test also refuses hidden files.
bool NoteImageStore::isBareFileName(const QString &name)
{
    if (name.isEmpty() || name == u"." || name == u".." || name.startsWith(u'.'))
        return false;
    for (const QChar c : name)
        if (c == u'/' || c == u'\\' || c == u':' || c.unicode() < 0x20)
            return false;
    return true;
}

std::optional<QString> NoteImageStore::confinedPath(const QString &name) const
{
    if (directory.isEmpty() || !isBareFileName(name))
        return std::nullopt;
    const QString path = QDir(directory).filePath(name);
    const QFileInfo info(path);
    // A link in the folder may point anywhere; only what really lies inside counts.
    const QString folder = QFileInfo(directory).canonicalFilePath();
    // The canonical path is empty for a file that does not exist, so a missing picture ends here
    // too. Both sides are resolved, so a folder that is itself reached through a link still
    // matches. The parent must equal the folder exactly: a link leading into a subfolder is
    // refused.
    const QString target = info.canonicalFilePath();
    if (folder.isEmpty() || target.isEmpty() || QFileInfo(target).absolutePath() != folder)
        return std::nullopt;
    return target;
}

std::optional<QString> NoteImageStore::saveAttachment(const DazidozeRizova::PastedImage &image)
{
    if (image.data.isEmpty() || image.data.size() > maximumImageBytes)
        return std::nullopt;
    QString extension = image.fileExtension.toLower();
    QByteArray bytes = image.data;
    if (!acceptedExtensions().contains(extension)) {
        // Another picture format is kept as PNG.
        QImage decoded;
        if (!decoded.loadFromData(bytes) || decoded.isNull())
            return std::nullopt;
        QBuffer buffer(&bytes);
        // The buffer writes into the same array that held the source, so it is emptied once the
        // pixels are decoded. Otherwise a PNG shorter than the source would keep the source's last
        // bytes behind it.
        bytes.clear();
        buffer.open(QIODevice::WriteOnly);
        if (!decoded.save(&buffer, "PNG"))
            return std::nullopt;
        extension = QStringLiteral("png");
    }
    // A fresh UUID means no existing picture is overwritten; pasting the same picture twice gives
    // two files.
    const QString name = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper() + u'.' + extension;
    const QString path = QDir(directory).filePath(name);
    QString error;
    if (directory.isEmpty() || !QDir().mkpath(directory)) {
        error = QStringLiteral("could not create the folder");
    } else {
        QSaveFile file(path);
        // Unbuffered, so a full disk fails the write: commit() would not see
        // a failed flush and would put a short picture in place.
        if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || file.write(bytes) != bytes.size() || !file.commit())
            error = file.errorString();
    }
    if (!error.isEmpty()) {
        qCWarning(lcNotes).noquote() << QStringLiteral("[NoteImageStore] failed to write attachment ") + name + QStringLiteral(": ") + error;
        return std::nullopt;
    }
    // Counted only after the commit, so a failed save leaves the revision as it was.
    ++revisionCount;
    return QStringLiteral("![[") + name + QStringLiteral("]]");
}

std::optional<QString> NoteImageStore::saveAttachment(const QMimeData &data, std::optional<QString> *refusal)
{
    auto pasted = DazidozeRizova::PasteboardImageReader::pastedImage(data);
    // Assigned even when there is no refusal, which clears an older message in the caller's
    // variable.
    if (refusal)
        *refusal = pasted.refusal;
    if (pasted.image)
        return saveAttachment(*pasted.image);
    return std::nullopt;
}

std::optional<QImage> NoteImageStore::image(const QString &name) const
{
    // Once loaded, a name is answered from memory without touching the disk. Failures are not
    // kept, so a file that appears later is found on the next call.
    if (const auto it = cache.constFind(name); it != cache.constEnd())
        return *it;
    const auto path = confinedPath(name);
    if (!path)
        return std::nullopt;
    QFile file(*path);
    // The size is checked before reading, so an oversized file is never pulled into memory.
    if (!QFileInfo(*path).isFile() || file.size() > maximumImageBytes || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QImage picture;
    if (!picture.loadFromData(file.readAll()) || picture.isNull())
        return std::nullopt;
    cache.insert(name, picture);
    return picture;
}

QVariant NoteImageStore::fingerprint() const
{
    QCryptographicHash hash(QCryptographicHash::Sha1);
    hash.addData(QByteArray::number(revisionCount));
    QFileInfoList files = QDir(directory).entryInfoList(QDir::Files | QDir::NoDotAndDotDot);
    // Sorted by exact name so the digest does not depend on the order of the listing. Name, size
    // and modification time let it notice files changed by others, without reading their contents.
    std::sort(files.begin(), files.end(),
              [](const QFileInfo &a, const QFileInfo &b) { return a.fileName() < b.fileName(); });
    for (const QFileInfo &f : files) {
        hash.addData(f.fileName().toUtf8());
        hash.addData(QByteArray::number(f.size()));
        hash.addData(QByteArray::number(f.lastModified().toMSecsSinceEpoch()));
    }
    return QString::fromLatin1(hash.result().toHex());
}
