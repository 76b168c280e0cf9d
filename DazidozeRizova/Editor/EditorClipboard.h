#pragma once

#include "PastedImageStore.h"

#include <QMimeData>
#include <QString>

#include <memory>
#include <optional>

namespace DazidozeRizova {

// The clipboard forms of the editor. Copy writes the markdown source as
// plain text and as the raw-markdown type, and the rendered HTML for every
// other program; paste prefers the best markdown it can find.
namespace EditorClipboard {

inline const QString rawMarkdownType = QStringLiteral("dev.dazidozerizova.raw-markdown");
// A pasted text file larger than this is not read.
constexpr qint64 maximumPastedFileBytes = 4 * 1024 * 1024;

std::unique_ptr<QMimeData> mimeData(const QString &markdown);

struct PasteResult {
    QString text; // empty: nothing usable
    std::optional<QString> refusal; // why a file was not pasted
};
// The text to insert for the clipboard's contents, cleaned.
PasteResult pastedText(const QMimeData &data);

// A pasted or dropped file's bytes: opened without waiting and read only
// when it is a regular file of at most `maximumBytes`; otherwise why not,
// in the user's words.
struct FileContents {
    QByteArray bytes;
    std::optional<QString> refusal;
};
FileContents readPastedFile(const QString &path, qint64 maximumBytes);

QString cleanedPastedText(const QString &text);
bool looksLikeRichHTML(const QString &html);
// Whether the clipboard holds something paste can use, judged by type and
// file name alone (no file is read).
bool canPaste(const QMimeData &data);

} // namespace EditorClipboard

// The pictures on a clipboard: an image file named by its address, or
// pixels in any image form, as PNG.
namespace PasteboardImageReader {

// A pasted picture file larger than this is not read.
constexpr qint64 maximumImageFileBytes = 64 * 1024 * 1024;

// The first address when the clipboard holds only addresses and one of
// them is a local image file.
std::optional<QString> imageFilePath(const QMimeData &data);
std::optional<QByteArray> pngData(const QMimeData &data);
bool hasImage(const QMimeData &data);
// The picture to hand to the image store: the file's bytes with its
// extension, else the pixels as PNG; or why an image file was refused.
struct ImagePaste {
    std::optional<PastedImage> image;
    std::optional<QString> refusal;
};
ImagePaste pastedImage(const QMimeData &data);

} // namespace PasteboardImageReader

} // namespace DazidozeRizova
