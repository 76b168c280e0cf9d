#pragma once

#include "MarkdownEditorServices.h"
#include "Parsing/MarkdownToken.h"

#include <QHash>
#include <QImage>
#include <QString>
#include <QUuid>

#include <functional>
#include <optional>

namespace DazidozeRizova {

// One image embed, "![[" name, then optional parts after bars, "]]": the
// first part that is a UUID is the node identifier, the first positive
// number the requested width, in either order.
struct ImageEmbedReference {
    QString name;
    std::optional<QUuid> nodeID;
    std::optional<qreal> requestedWidth;

    static std::optional<ImageEmbedReference> fromInnerText(QStringView inner);
    static std::optional<ImageEmbedReference> fromEmbedText(QStringView embed);

    QString embedText() const;
    EmbeddedImageRequest request() const;

    // Every embed of the text that parses, replaced by the answer for it.
    static QString replacingEmbeds(const QString &text, const std::function<QString(const ImageEmbedReference &)> &with);
    friend bool operator==(const ImageEmbedReference &, const ImageEmbedReference &) = default;
};

// The language after a code fence's backticks, when there is one.
std::optional<QString> codeBlockLanguage(const MarkdownToken &token, QStringView text);

// Pictures the provider has returned, kept until its fingerprint changes.
// One per editor, used on the thread that styles.
class EmbeddedImageCache {
public:
    std::optional<QImage> image(const ImageEmbedReference &reference, const MarkdownEditorServices &services);

private:
    QHash<QString, QImage> cache;
    std::optional<QVariant> lastFingerprint;
};

} // namespace DazidozeRizova
