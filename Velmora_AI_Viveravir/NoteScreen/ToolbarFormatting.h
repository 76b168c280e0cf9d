#pragma once

#include <QList>
#include <QString>

#include <optional>

// The formatting toolbar's edits of a note's markdown source, and the
// formats it shows as pressed. They work on the text and selection alone
// (UTF-16 positions): each command answers the range to rewrite, its new
// text and the selection afterwards, and the host applies that through the
// editor as one ordinary edit.
namespace ToolbarFormatting {

struct Range {
    qsizetype location = 0;
    qsizetype length = 0;
    qsizetype end() const { return location + length; }
    friend bool operator==(const Range &, const Range &) = default;
};

struct Edit {
    Range range;
    QString replacement;
    Range selection;
    friend bool operator==(const Edit &, const Edit &) = default;
};

struct MarkerPair {
    qsizetype open = 0;
    qsizetype close = 0;
    friend bool operator==(const MarkerPair &, const MarkerPair &) = default;
};

// Which formats apply at the selection.
struct FormatState {
    bool bold = false;
    bool italic = false;
    bool strikethrough = false;
    bool code = false;
    bool h1 = false;
    bool h2 = false;
    bool h3 = false;
    bool checklist = false;
    bool bulleted = false;
    bool numbered = false;
    bool quote = false;
    friend bool operator==(const FormatState &, const FormatState &) = default;
};

// The inline markers, in the order every rule takes them.
const QList<QString> &inlineMarkers();

bool isMarker(const QString &marker, const QString &s, qsizetype at);
QList<MarkerPair> markerPairs(const QString &marker, const QString &s, qsizetype near);
bool markerTouchesSelection(const QString &marker, const QString &s, qsizetype location, qsizetype length);
std::optional<MarkerPair> enclosingMarkerPair(const QString &marker, const QString &s, qsizetype location,
                                              qsizetype length);
Range expandOverMarkers(Range selection, const QString &s);
qsizetype lineContentStart(qsizetype position, const QString &s);
qsizetype lineContentEnd(qsizetype position, const QString &s);
QString stripInlineMarkers(const QString &line);
QString unwrapMarker(const QString &marker, const QString &text);
qsizetype existingBlockPrefixLength(const QString &line, const QString &applying);
qsizetype orderedListMarkerLength(const QString &line);
// The range of the whole lines the selection touches, line break included.
Range lineRange(const QString &s, Range selection);

FormatState formatState(const QString &s, Range selection);

// Bold "**", italic "*", strikethrough "~~" or code "`".
Edit toggleInlineMarker(const QString &marker, const QString &s, Range selection);
// "# ", "## ", "### ", "- [ ] ", "- " or "> ".
Edit toggleLinePrefix(const QString &prefix, const QString &s, Range selection);
Edit toggleNumberedList(const QString &s, Range selection);

} // namespace ToolbarFormatting
