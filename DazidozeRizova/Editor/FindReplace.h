#pragma once

#include "Parsing/TextRange.h"

#include <QList>
#include <QString>
#include <QVariantMap>

#include <optional>

namespace DazidozeRizova {

class NativeTextViewCoordinator;
struct CoordinatorState;

// The editor's search: literal text, case and accents ignored, matches in
// text order that never overlap. The current match's index travels with
// each request; only the painted highlights are kept between them.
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

// The find highlights, drawn on a layer of their own so that the text's
// own backgrounds (code, highlights) stay as they are.
struct Highlights {
    QList<TextRange> ranges;
    qsizetype current = -1;
};

// Find and replace in one editor, as the host's requests carry them: paints
// the matches, replaces through the editor's edits (one undo step each) and
// posts the count back on the bus.
class Controller {
public:
    Controller(NativeTextViewCoordinator &coordinator, CoordinatorState &state) : c(coordinator), s(state) {}

    void handleQuery(const QVariantMap &info);
    void handleScrollToRange(const QVariantMap &info);
    void handleReplaceCurrent(const QVariantMap &info);
    void handleReplaceAll(const QVariantMap &info);
    void clearHighlights();
    const Highlights &highlights() const { return painted; }
    // After an edit of `removed` characters at `at` that put `inserted` in
    // their place: the highlights move with the text; one the edit touched
    // goes.
    void followEdit(qint64 at, qint64 removed, qint64 inserted);

private:
    void paint(const QList<TextRange> &ranges, qsizetype current);
    void postResults(qsizetype count);

    NativeTextViewCoordinator &c;
    CoordinatorState &s;
    Highlights painted;
};

} // namespace FindReplace

} // namespace DazidozeRizova
