#pragma once

#include "Parsing/MarkdownToken.h"
#include "Parsing/TextRange.h"

#include <QList>
#include <QString>

#include <optional>

namespace DazidozeRizova {

// The typing helpers: what a keystroke does besides typing itself. An arrow
// for "->", closed brackets and wiki links, lists, task lists and quotes
// continued on Return and ended on an empty item, a code fence closed, list
// lines indented with Tab and outdented with Shift+Tab, text kept off the
// lines of display formulas and image embeds, and pasted lines kept quoted.
// Pure functions of the text, the selection and the typed text.
namespace MarkdownListHandler {

// An edit a helper makes in place of the typed one, with where the caret
// goes afterwards.
struct Edit {
    TextRange range;
    QString replacement;
    qint64 caret = 0;
    friend bool operator==(const Edit &, const Edit &) = default;
};

// What becomes of a typed change: typed as usual, refused and replaced by a
// helper's edit, or refused outright (a Tab past the deepest list level).
struct Outcome {
    enum class Kind { typeAsUsual, edit, swallow };
    Kind kind = Kind::typeAsUsual;
    Edit edit;
    static Outcome typeAsUsual() { return {}; }
    static Outcome swallow() { return {Kind::swallow, {}}; }
    static Outcome replace(TextRange range, QString replacement, qint64 caret)
    {
        return {Kind::edit, {range, std::move(replacement), caret}};
    }
    friend bool operator==(const Outcome &, const Outcome &) = default;
};

struct Settings {
    bool helpersEnabled = true;    // lists, quotes and Tab
    bool autoClosePairs = true;    // "[", "(" and "{"
    int maximumNestingLevel = 3;   // the deepest level Tab reaches
};

// Tabs plus blanks halved: the list level an indentation stands for.
int listIndentLevel(QStringView indentation);
// Whether a code fence occurs from the location on.
bool fenceFollows(qint64 location, const QString &text);

// The helpers for typing `replacement` over `range`.
Outcome typingHelpers(const QString &text, TextRange range, const QString &replacement, const Settings &settings);

// A display formula or image embed owns its line: text typed right against
// one goes onto the line beside it. Only plain insertions move; typing over
// a selection replaces the selection where it is.
std::optional<Edit> keepTextOffBlockLines(const QString &text, TextRange range, const QString &replacement,
                                          const QList<MarkdownToken> &blockTokens);

// Shift+Tab: a list line one level out. Handled with no edit on a top-level
// item; not handled on other lines (the view's own Shift+Tab then).
struct Outdent {
    bool handled = false;
    std::optional<Edit> edit;
    friend bool operator==(const Outdent &, const Outdent &) = default;
};
Outdent outdentListLine(const QString &text, TextRange selection);

// Every line feed of the pasted text followed by the quote prefix of the
// line at the location (its indentation, its markers and one blank).
QString quotePastedText(const QString &pasted, qint64 location, const QString &text);

} // namespace MarkdownListHandler

} // namespace DazidozeRizova
