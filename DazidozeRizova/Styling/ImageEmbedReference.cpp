/*
 * Reads and writes the text form of image embeds, swaps embeds inside a longer text, reads a code
 * fence's language and keeps fetched pictures. fromInnerText() is the one parser: fromEmbedText()
 * and replacingEmbeds() strip the brackets and hand it the rest. A node identifier has the same
 * spelling in the written text, the request and the cache key, as all three go through uuidText().
 */
#include "ImageEmbedReference.h"

#include <QLocale>
#include <QRegularExpression>

#include <cmath>

namespace DazidozeRizova {

namespace {

QString uuidText(const QUuid &id) { return id.toString(QUuid::WithoutBraces).toUpper(); }

bool isUuidText(QStringView part)
{
    static const QRegularExpression pattern(
        QStringLiteral("^[0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12}$"));
    return pattern.match(part).hasMatch();
}

} // namespace

std::optional<ImageEmbedReference> ImageEmbedReference::fromInnerText(QStringView inner)
{
    // Splitting yields at least one part even for empty text, so parts[0] exists; a blank name
    // makes the embed invalid.
    const QList<QStringView> parts = inner.split(u'|');
    ImageEmbedReference ref;
    ref.name = parts[0].trimmed().toString();
    if (ref.name.isEmpty())
        return std::nullopt;
    for (qsizetype i = 1; i < parts.size(); ++i) {
        const QStringView part = parts[i].trimmed();
        if (part.isEmpty())
            continue;
        // Only the first UUID is taken; a second one fails as a number below and is ignored, like
        // other unknown parts.
        if (!ref.nodeID && isUuidText(part)) {
            ref.nodeID = QUuid::fromString(part);
            continue;
        }
        bool ok = false;
        const double width = part.toDouble(&ok);
        if (!ref.requestedWidth && ok && std::isfinite(width) && width > 0)
            ref.requestedWidth = width;
    }
    return ref;
}

std::optional<ImageEmbedReference> ImageEmbedReference::fromEmbedText(QStringView embed)
{
    if (!embed.startsWith(u"![[") || !embed.endsWith(u"]]") || embed.size() < 5)
        return std::nullopt;
    return fromInnerText(embed.mid(3, embed.size() - 5));
}

QString ImageEmbedReference::embedText() const
{
    QStringList parts{name};
    if (nodeID)
        parts.append(uuidText(*nodeID));
    // A width that is not finite is not written: it would not read back.
    if (requestedWidth && *requestedWidth > 0 && std::isfinite(*requestedWidth))
        parts.append(QString::number(*requestedWidth, 'g', QLocale::FloatingPointShortest));
    return QStringLiteral("![[") + parts.join(u'|') + QStringLiteral("]]");
}

EmbeddedImageRequest ImageEmbedReference::request() const
{
    return {name, nodeID ? std::optional(uuidText(*nodeID)) : std::nullopt, requestedWidth};
}

QString ImageEmbedReference::replacingEmbeds(const QString &text, const std::function<QString(const ImageEmbedReference &)> &with)
{
    static const QRegularExpression pattern(QStringLiteral(R"(!\[\[([^\]\r\n]*)\]\])"));
    QList<QRegularExpressionMatch> matches;
    for (auto it = pattern.globalMatch(text); it.hasNext();)
        matches.append(it.next());
    // Replaced from the last match to the first, so the offsets of the matches still to come stay
    // right when lengths change; `with` is therefore called in reverse text order. Embeds without
    // a name stay as they are.
    QString out = text;
    for (auto m = matches.crbegin(); m != matches.crend(); ++m)
        if (const auto ref = fromInnerText(m->capturedView(1)))
            out.replace(m->capturedStart(), m->capturedLength(), with(*ref));
    return out;
}

std::optional<QString> codeBlockLanguage(const MarkdownToken &token, QStringView text)
{
    if (token.kind != MarkdownTokenKind::codeBlock || token.markerRanges.isEmpty())
        return std::nullopt;
    const TextRange fence = token.markerRanges[0];
    if (fence.length < 5)
        return std::nullopt;
    if (fence.location + 3 + fence.length - 4 > text.size())
        return std::nullopt;
    // "```cpp\n" has length 7: skipping three backticks and leaving off the line feed reads 7 - 4
    // = 3 units, "cpp".
    const QString language = text.mid(fence.location + 3, fence.length - 4).trimmed().toString();
    return language.isEmpty() ? std::nullopt : std::optional(language);
}

std::optional<QImage> EmbeddedImageCache::image(const ImageEmbedReference &reference, const MarkdownEditorServices &services)
{
    const QVariant fingerprint = services.images->fingerprint();
    // A new fingerprint drops the kept pictures before the look-up, so none from the old state is
    // returned.
    if (!lastFingerprint || *lastFingerprint != fingerprint) {
        cache.clear();
        lastFingerprint = fingerprint;
    }
    const QString key = reference.nodeID ? uuidText(*reference.nodeID) : reference.name;
    if (const auto it = cache.constFind(key); it != cache.cend())
        return *it;
    std::optional<QImage> picture = services.images->image(reference.request());
    // A failed request is not remembered, so the next call asks the provider again.
    if (picture)
        cache.insert(key, *picture);
    return picture;
}

} // namespace DazidozeRizova
