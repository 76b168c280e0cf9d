#pragma once

#include "Parsing/TextRange.h"

#include <QHash>
#include <QString>
#include <QStringView>

#include <functional>
#include <optional>

namespace DazidozeRizova {

// Storage text keeps a wiki link's or embed's hidden part after a bar
// ("[[name|id]]"); display text shows only "[[name]]". The hidden parts
// travel beside the display text in a map keyed by each link's display range.
namespace WikiLinkService {

struct RangeKey {
    qint64 location = 0;
    qint64 length = 0;
    friend bool operator==(const RangeKey &, const RangeKey &) = default;
};
inline size_t qHash(const RangeKey &k, size_t seed = 0) { return ::qHashMulti(seed, k.location, k.length); }

struct LinkMetadata {
    std::optional<QString> id; // as stored after the first bar
    TextRange storageRange;
    friend bool operator==(const LinkMetadata &, const LinkMetadata &) = default;
};

using LinkMap = QHash<RangeKey, LinkMetadata>;

struct Conversion {
    QString text;
    LinkMap map;
};

// One edit of the display text: `removed` code units at `location` replaced
// by `inserted` ones.
struct TextEdit {
    qint64 location = 0;
    qint64 removed = 0;
    qint64 inserted = 0;
};

using NameForID = std::function<std::optional<QString>(const QString &id)>;
// The identifier the display text carries on a link's name, read from any
// of its characters (an edit at the name's start must not lose it).
using IDForName = std::function<std::optional<QString>(TextRange nameRange)>;

Conversion displayText(const QString &storage, const NameForID &nameForID = {});
Conversion storageText(const QString &display, const LinkMap &metadata, const IDForName &idForName = {});

// The map of the last conversion moved through one edit: links after it
// move by its delta, a link whose name holds it grows or shrinks with it,
// and a link whose markers it touches is dropped.
LinkMap carriedThrough(const LinkMap &metadata, const QString &displayBefore, TextEdit edit);

struct LinkSpan {
    qint64 location = 0;
    qint64 length = 0;
    bool embed = false;
};
// The links of a display text, found without the storage pattern.
QList<LinkSpan> linkSpans(QStringView display);

} // namespace WikiLinkService

} // namespace DazidozeRizova
