/*
 * Turns markdown into clipboard data and clipboard data back into markdown or picture bytes. Text
 * paste tries the sources in a fixed order, raw markdown, rich HTML, plain text, then local text
 * files, and passes each through the same cleaning; a source that is empty after cleaning gives
 * way to the next. Picture paste prefers a local image file over pixels. Both read files through
 * readPastedFile, which returns either bytes or a refusal to show the user.
 */
#include "EditorClipboard.h"

#include "Parsing/HTMLToMarkdownConverter.h"
#include "Parsing/MarkdownHTMLRenderer.h"
#include "PastedImageStore.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMimeDatabase>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QUrl>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace DazidozeRizova::EditorClipboard {

namespace {

const QString head = QStringLiteral("<html><head><meta charset=\"utf-8\"></head><body>");
const QString tail = QStringLiteral("</body></html>");

const QStringList &markdownFileExtensions()
{
    static const QStringList list{QStringLiteral("md"), QStringLiteral("markdown"), QStringLiteral("mdown"),
                                  QStringLiteral("mkd"), QStringLiteral("txt"), QStringLiteral("text")};
    return list;
}

// Counts case-insensitive openings of a tag and stops at the limit, so a yes-or-no question need
// not scan a long document. The character after the name must end it: "<b>" and "<b class" count
// for "b", while "<body" and "<br" do not.
int countTagOpenings(const QString &html, const QString &tag, int limit)
{
    const QString needle = u'<' + tag;
    int count = 0;
    qsizetype from = 0;
    while (count < limit) {
        const qsizetype at = html.indexOf(needle, from, Qt::CaseInsensitive);
        if (at < 0)
            break;
        const qsizetype after = at + needle.size();
        from = after;
        if (after >= html.size())
            break;
        const QChar c = html[after];
        if (c == u'>' || c == u'/' || c == u' ' || c == u'\t' || c == u'\n' || c == u'\r')
            ++count;
    }
    return count;
}

QList<QUrl> markdownFiles(const QMimeData &data)
{
    QList<QUrl> out;
    for (const QUrl &url : data.urls())
        if (url.isLocalFile() && markdownFileExtensions().contains(QFileInfo(url.toLocalFile()).suffix().toLower()))
            out.append(url);
    return out;
}

} // namespace

std::unique_ptr<QMimeData> mimeData(const QString &markdown)
{
    auto data = std::make_unique<QMimeData>();
    data->setText(markdown);
    data->setData(rawMarkdownType, markdown.toUtf8());
    data->setHtml(head + MarkdownHTMLRenderer::render(markdown) + tail);
    return data;
}

// Rewrites bullet characters as "- " with their indentation kept, and reduces three or more
// newlines to two. The final trim also removes the first line's indentation: "  • a", four
// newlines and "b" become "- a", two newlines and "b".
QString cleanedPastedText(const QString &text)
{
    static const QRegularExpression bullets(QStringLiteral("^([ \\t]*)[•‣◦·][ \\t]+"),
                                            QRegularExpression::MultilineOption);
    static const QRegularExpression blankLines(QStringLiteral("\\n{3,}"));
    QString out = text;
    out.replace(bullets, QStringLiteral("\\1- "));
    out.replace(blankLines, QStringLiteral("\n\n"));
    return out.trimmed();
}

// One block tag is enough. Paragraphs and inline tags are weaker signs, as many programs wrap
// plain text in them, so it takes two paragraphs together with an inline tag. HTML that fails this
// is left to the plain text form.
bool looksLikeRichHTML(const QString &html)
{
    static const QStringList blocks{QStringLiteral("ul"), QStringLiteral("ol"), QStringLiteral("li"),
                                    QStringLiteral("h1"), QStringLiteral("h2"), QStringLiteral("h3"),
                                    QStringLiteral("h4"), QStringLiteral("h5"), QStringLiteral("h6"),
                                    QStringLiteral("table"), QStringLiteral("blockquote"), QStringLiteral("pre"),
                                    QStringLiteral("hr")};
    static const QStringList inlines{QStringLiteral("strong"), QStringLiteral("em"), QStringLiteral("b"),
                                     QStringLiteral("i"), QStringLiteral("code"), QStringLiteral("mark"),
                                     QStringLiteral("del"), QStringLiteral("s"), QStringLiteral("a"),
                                     QStringLiteral("u")};
    for (const QString &tag : blocks)
        if (countTagOpenings(html, tag, 1) >= 1)
            return true;
    if (countTagOpenings(html, QStringLiteral("p"), 2) >= 2)
        for (const QString &tag : inlines)
            if (countTagOpenings(html, tag, 1) >= 1)
                return true;
    return false;
}

bool canPaste(const QMimeData &data)
{
    return data.hasFormat(rawMarkdownType) || data.hasText() || data.hasHtml() || !markdownFiles(data).isEmpty();
}

// A refusal is reported only when no source gave text. With several files, the first that yields
// text wins, and otherwise the last refusal is the one returned.
PasteResult pastedText(const QMimeData &data)
{
    if (data.hasFormat(rawMarkdownType)) {
        const QString t = cleanedPastedText(QString::fromUtf8(data.data(rawMarkdownType)));
        if (!t.isEmpty())
            return {t, {}};
    }
    if (data.hasHtml() && looksLikeRichHTML(data.html())) {
        if (const auto converted = HTMLToMarkdownConverter::convert(data.html())) {
            const QString t = cleanedPastedText(*converted);
            if (!t.isEmpty())
                return {t, {}};
        }
    }
    // Plain text as such, not the text form of file addresses.
    if (data.formats().contains(QStringLiteral("text/plain"))) {
        const QString t = cleanedPastedText(data.text());
        if (!t.isEmpty())
            return {t, {}};
    }
    // A text file by its address: only markdown and text files, and only up
    // to a size that reads at once without stalling the editor.
    std::optional<QString> refusal;
    for (const QUrl &url : markdownFiles(data)) {
        const FileContents file = readPastedFile(url.toLocalFile(), maximumPastedFileBytes);
        if (file.refusal) {
            refusal = file.refusal;
            continue;
        }
        // Bytes that are not valid UTF-8 are read as Latin-1, which maps each byte to a character
        // and so cannot fail.
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        QString text = utf8.decode(file.bytes);
        if (utf8.hasError())
            text = QString::fromLatin1(file.bytes);
        const QString t = cleanedPastedText(text);
        if (!t.isEmpty())
            return {t, {}};
    }
    return {QString(), refusal};
}

// The size limit is checked twice, once from the file's status and once after reading. The message
// gives it in whole megabytes: 4194304 / 1048576 shows as 4.
FileContents readPastedFile(const QString &path, qint64 maximumBytes)
{
    const QString name = QFileInfo(path).fileName();
    const auto tooLarge = [&] {
        return QObject::tr("“%1” is larger than %2 MB and was not pasted.").arg(name).arg(maximumBytes / (1024 * 1024));
    };
    const auto unreadable = [&] { return QObject::tr("“%1” could not be read and was not pasted.").arg(name); };
    // Opened without waiting, then judged by what was opened: a FIFO would
    // block the editor for ever, a device or folder reads as nothing or
    // without end.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return {{}, unreadable()};
    struct stat st {};
    // The check uses the open descriptor rather than the path, so a file swapped in under the same
    // name cannot change the answer.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return {{}, QObject::tr("“%1” is not a regular file and was not pasted.").arg(name)};
    }
    if (st.st_size > maximumBytes) {
        ::close(fd);
        return {{}, tooLarge()};
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    QFile file;
    // From a successful open on, QFile closes the descriptor; before that, each early return has
    // to close it by hand.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return {{}, unreadable()};
    }
    // A file that grew since it was judged is still read no further.
    QByteArray bytes = file.read(maximumBytes + 1);
    // The read asks for one byte more than allowed, so getting that byte proves the file is over
    // the limit, while a file of exactly the limit passes.
    if (bytes.size() > maximumBytes)
        return {{}, tooLarge()};
    return {std::move(bytes), std::nullopt};
}

} // namespace DazidozeRizova::EditorClipboard

namespace DazidozeRizova::PasteboardImageReader {

std::optional<QString> imageFilePath(const QMimeData &data)
{
    if (!data.hasUrls())
        return std::nullopt;
    const QList<QUrl> urls = data.urls();
    if (urls.isEmpty())
        return std::nullopt;
    const QMimeDatabase types;
    for (const QUrl &url : urls) {
        if (!url.isLocalFile())
            continue;
        const QString path = url.toLocalFile();
        // The type is taken from the file extension alone, so no file is opened here.
        if (types.mimeTypeForFile(path, QMimeDatabase::MatchExtension).name().startsWith(u"image/"))
            return path;
    }
    return std::nullopt;
}

// PNG bytes are handed on as they are, without decoding. Failing that, the clipboard's image
// object is encoded, then each other image format in turn until one decodes.
std::optional<QByteArray> pngData(const QMimeData &data)
{
    const QByteArray png = data.data(QStringLiteral("image/png"));
    if (!png.isEmpty())
        return png;
    auto encode = [](const QImage &image) -> std::optional<QByteArray> {
        if (image.isNull())
            return std::nullopt;
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        // QImage::save picks the format from its argument here, as a buffer has no file extension
        // to go by.
        if (!image.save(&buffer, "PNG") || bytes.isEmpty())
            return std::nullopt;
        return bytes;
    };
    if (data.hasImage())
        if (auto bytes = encode(qvariant_cast<QImage>(data.imageData())))
            return bytes;
    for (const QString &format : data.formats()) {
        if (!format.startsWith(u"image/") || format == u"image/png")
            continue;
        const QByteArray bytes = data.data(format);
        if (bytes.isEmpty())
            continue;
        if (auto converted = encode(QImage::fromData(bytes)))
            return converted;
    }
    return std::nullopt;
}

// Not a mere type check: without an image file or ready PNG bytes, pngData decodes and encodes the
// picture to find the answer.
bool hasImage(const QMimeData &data)
{
    return imageFilePath(data) || pngData(data);
}

// A refused image file ends the paste with its reason, even if pixels are present too. An image
// file that reads as empty falls through to the pixels.
ImagePaste pastedImage(const QMimeData &data)
{
    if (const auto path = imageFilePath(data)) {
        EditorClipboard::FileContents file = EditorClipboard::readPastedFile(*path, maximumImageFileBytes);
        if (file.refusal)
            return {std::nullopt, file.refusal};
        if (!file.bytes.isEmpty())
            return {PastedImage{std::move(file.bytes), QFileInfo(*path).suffix().toLower()}, std::nullopt};
    }
    if (auto png = pngData(data))
        return {PastedImage{*png, QStringLiteral("png")}, std::nullopt};
    return {};
}

} // namespace DazidozeRizova::PasteboardImageReader
