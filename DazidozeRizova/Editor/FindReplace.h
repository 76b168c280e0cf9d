#pragma once

#include "Parsing/TextRange.h"

#include <QList>
#include <QString>

#include <optional>

namespace DazidozeRizova {

// The editor's search: literal text, case and accents ignored, matches in
// text order that never overlap. The current match's index travels with
// each request; nothing is kept between them.
namespace FindReplace {

QList<TextRange> findMatches(const QString &query, const QString &text);

// The index actually used for `requested` among `count` matches.
qsizetype clampedIndex(qsizetype requested, qsizetype count);

// The one replacement of "Replace": the current match and its new text.
struct Replacement {
    TextRange range;
    QString text;
    friend bool operator==(const Replacement &, const Replacement &) = default;
};
std::optional<Replacement> replaceCurrent(const QString &query, const QString &replacement, const QString &text,
                                          qsizetype currentIndex);
// Every match with its new text, last first, so earlier ranges stay valid
// while they are replaced in that order.
QList<Replacement> replaceAll(const QString &query, const QString &replacement, const QString &text);

} // namespace FindReplace

} // namespace DazidozeRizova
