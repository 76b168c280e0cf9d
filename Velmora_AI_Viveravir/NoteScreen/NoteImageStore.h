#pragma once

#include "Editor/PastedImageStore.h"
#include "Styling/MarkdownEditorServices.h"

#include <QHash>
#include <QImage>
#include <QString>

#include <optional>

class QMimeData;

// The pictures of one note: pasted pictures become files named by a new
// UUID in the note's attachments folder, and embeds in the note's text are
// answered from there by file name. Names read from the text are bare file
// names only; anything that would reach outside the folder is refused.
class NoteImageStore final : public DazidozeRizova::PastedImageStore, public DazidozeRizova::EmbeddedImageProvider
{
public:
    // A picture file larger than this is neither stored nor loaded.
    static constexpr qint64 maximumImageBytes = 64 * 1024 * 1024;

    explicit NoteImageStore(QString attachmentsDirectory);

    const QString &attachmentsDirectory() const { return directory; }
    int revision() const { return revisionCount; }

    // The embed text "![[name]]" of the saved picture, or nothing.
    std::optional<QString> saveAttachment(const DazidozeRizova::PastedImage &image);
    // A dropped or pasted clipboard: local picture files and pixels only.
    // A file that is refused (not a regular file, too large) says why in
    // `refusal`.
    std::optional<QString> saveAttachment(const QMimeData &data, std::optional<QString> *refusal = nullptr);
    std::optional<QImage> image(const QString &name) const;
    QVariant fingerprint() const override;

    // The file a name from the note's text stands for, when it is a bare
    // file name whose file lies inside the folder.
    std::optional<QString> confinedPath(const QString &name) const;
    static bool isBareFileName(const QString &name);

    std::optional<QString> storePastedImage(const DazidozeRizova::PastedImage &image) override
    {
        return saveAttachment(image);
    }
    std::optional<QImage> image(const DazidozeRizova::EmbeddedImageRequest &request) const override
    {
        return image(request.name);
    }

private:
    QString directory;
    mutable QHash<QString, QImage> cache;
    int revisionCount = 0;
};
