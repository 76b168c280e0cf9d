/*
 * Works out markdown edits without making them: text, selection and tokens go in, and a
 * replacement comes back whose selection counts in the text after the edit. `apply` checks the
 * selection first, then picks the command. The inline commands share `inlineToggle`, which unwraps
 * an enclosing token or else wraps the selection, the word at the caret or nothing. Headings,
 * lists and quotes rewrite the whole lines `lineRange` finds, while the remaining commands insert
 * at the selection. No state is kept between calls, so the tokens must belong to the same text as
 * the selection.
 */
#include "MarkdownFormattingCommands.h"

#include <algorithm>

namespace DazidozeRizova::MarkdownFormattingCommands {

namespace {

using TK = MarkdownTokenKind;

// Looks at one UTF-16 unit at a time, so either half of a surrogate pair fails and an emoji ends
// the word.
bool isWordUnit(QChar c)
{
    return !c.isSurrogate() && (c.isLetterOrNumber() || c == u'_');
}

// The first match in token order wins; the order of `kinds` has no effect. Both ends are
// inclusive, so a caret just before the opening marker or just after the closing one still counts
// as inside.
std::optional<MarkdownToken> enclosingToken(const QList<TK> &kinds, TextRange s, const QList<MarkdownToken> &tokens)
{
    for (const MarkdownToken &t : tokens)
        if (kinds.contains(t.kind) && t.range.location <= s.location
            && t.range.end() >= s.end())
            return t;
    return std::nullopt;
}

// Blanks at the selection's edges stay outside the markers, since `** hi **` would not read as
// bold. Selecting " hi " at 0 with `**` gives " **hi** " and selects {3, 2}. In an all-blank
// selection the blanks all become `leading`, and the marker pair follows them with the caret
// inside.
Edit wrapSelection(const QString &text, TextRange s, const QString &marker)
{
    const QString selected = text.mid(s.location, s.length);
    qsizetype from = 0, to = selected.size();
    while (from < to && selected[from].isSpace())
        ++from;
    while (to > from && selected[to - 1].isSpace())
        --to;
    const QString leading = selected.left(from);
    const QString content = selected.mid(from, to - from);
    const QString trailing = selected.mid(to);
    return {s, leading + marker + content + marker + trailing,
            {s.location + leading.size() + marker.size(), content.size()}};
}

Edit insertMarkerPair(TextRange s, const QString &marker)
{
    return {s, marker + marker, {s.location + marker.size(), 0}};
}

struct InlineRule {
    QList<TK> kinds;
    QString marker;
    QString keepOnBoldItalic; // what stays around the text when one half goes
    bool wrapsWord = true;
};

Edit inlineToggle(const InlineRule &rule, const QString &text, TextRange s, const QList<MarkdownToken> &tokens)
{
    if (const auto t = enclosingToken(rule.kinds, s, tokens)) {
        // Bold italic loses just the half being toggled: bold on `***a***` keeps `*` and leaves
        // `*a*`, italic keeps `**` and leaves `**a**`.
        const QString keep = t->kind == TK::boldItalic ? rule.keepOnBoldItalic : QString();
        const QString content = text.mid(t->contentRange.location, t->contentRange.length);
        return {t->range, keep + content + keep, {t->range.location + keep.size(), content.size()}};
    }
    if (s.length > 0)
        return wrapSelection(text, s, rule.marker);
    if (!rule.wrapsWord)
        return insertMarkerPair(s, rule.marker);
    const auto word = wordRange(s.location, text);
    if (!word || word->length == 0)
        return insertMarkerPair(s, rule.marker);
    const QString w = text.mid(word->location, word->length);
    // The caret lands at the word's start behind the marker, wherever in the word it stood.
    return {*word, rule.marker + w + rule.marker, {s.location + rule.marker.size(), 0}};
}

// The selection's position in the text before it: after the line break or
// at its line's start.
QString breakBefore(const QString &text, TextRange s)
{
    return s.location > 0 && text.at(s.location - 1) != u'\n' ? QStringLiteral("\n") : QString();
}

} // namespace

std::optional<TextRange> wordRange(qint64 caret, const QString &text)
{
    if (caret < 0 || caret > text.size())
        return std::nullopt;
    qint64 from = caret, to = caret;
    while (from > 0 && isWordUnit(text.at(from - 1)))
        --from;
    while (to < text.size() && isWordUnit(text.at(to)))
        ++to;
    // Between two non-word characters this is an empty range rather than nothing, which is why
    // `inlineToggle` tests the length too.
    return rangeFromTo(from, to);
}

TextRange lineRange(const QString &text, TextRange s)
{
    const qint64 L = text.size();
    const qint64 at = std::clamp<qint64>(s.location, 0, L);
    // Zero is handled apart because `lastIndexOf` takes a start of -1 as the last character. When
    // no line feed is found, -1 + 1 gives the text's start.
    const qint64 start = at == 0 ? 0 : text.lastIndexOf(u'\n', at - 1) + 1;
    // The last selected character decides, not the position after it: in "a\nb" the selection {0,
    // 2} ends behind the line feed and covers the first line alone.
    const qint64 last = s.length > 0 ? std::clamp<qint64>(s.end() - 1, at, L) : at;
    const qint64 feed = text.indexOf(u'\n', last);
    return rangeFromTo(start, feed < 0 ? L : feed + 1);
}

std::optional<Edit> apply(Command command, const QString &text, TextRange s, const QList<MarkdownToken> &tokens,
                          const Arguments &args)
{
    // The cases below index the text with this selection unchecked, so it has to lie inside the
    // text.
    if (s.location < 0 || s.length < 0 || s.end() > text.size())
        return std::nullopt;
    switch (command) {
    case Command::bold:
        return inlineToggle({{TK::boldItalic, TK::bold}, QStringLiteral("**"), QStringLiteral("*")}, text, s, tokens);
    case Command::italic:
        return inlineToggle({{TK::italic, TK::boldItalic}, QStringLiteral("*"), QStringLiteral("**")}, text, s, tokens);
    case Command::highlight:
        return inlineToggle({{TK::highlight}, QStringLiteral("=="), QString(), false}, text, s, tokens);
    case Command::strikethrough:
        return inlineToggle({{TK::strikethrough}, QStringLiteral("~~"), QString()}, text, s, tokens);
    case Command::inlineCode:
        return inlineToggle({{TK::inlineCode}, QStringLiteral("`"), QString()}, text, s, tokens);
    case Command::heading: {
        if (args.level < 0)
            return std::nullopt;
        const TextRange line = lineRange(text, s);
        const QString lineText = text.mid(line.location, line.length);
        QString title = lineText.trimmed();
        qsizetype hashes = 0;
        // Old hashes go first, so a heading changes level instead of gaining more: level 3 on "##
        // Title" gives "### Title" with "Title" selected.
        while (hashes < title.size() && title[hashes] == u'#')
            ++hashes;
        title = title.mid(hashes);
        qsizetype from = 0, to = title.size();
        while (from < to && title[from].isSpace() && title[from] != u'\n')
            ++from;
        while (to > from && title[to - 1].isSpace() && title[to - 1] != u'\n')
            --to;
        title = title.mid(from, to - from);
        const QString prefix = QString(args.level, u'#') + u' ';
        // Trimming took the line feed off; without it the next line would join this one.
        const QString feed = lineText.endsWith(u'\n') ? QStringLiteral("\n") : QString();
        return Edit{line, prefix + title + feed, {line.location + prefix.size(), title.size()}};
    }
    case Command::unorderedList:
    case Command::orderedList: {
        const QString prefix = command == Command::unorderedList ? QStringLiteral("- ") : QStringLiteral("1. ");
        const TextRange line = lineRange(text, s);
        const QString lineText = text.mid(line.location, line.length);
        qsizetype from = 0, to = lineText.size();
        while (from < to && (lineText[from] == u'\n' || lineText[from] == u'\r'))
            ++from;
        while (to > from && (lineText[to - 1] == u'\n' || lineText[to - 1] == u'\r'))
            --to;
        QString rest = lineText.mid(from, to - from);
        // A line that already has this prefix keeps it once; the command does not remove it.
        if (rest.startsWith(prefix))
            rest = rest.mid(prefix.size());
        const QString feed = lineText.endsWith(u'\n') ? QStringLiteral("\n") : QString();
        return Edit{line, prefix + rest + feed, {line.location + prefix.size(), rest.size()}};
    }
    case Command::blockquote: {
        const TextRange line = lineRange(text, s);
        const QString lineText = text.mid(line.location, line.length);
        // Takes the marker off again. The caret moves back by two but not past the line's start:
        // on a line at 10, a caret at 11 goes to 10.
        if (lineText.startsWith(QStringLiteral("> ")))
            return Edit{line, lineText.mid(2), {std::max(line.location, s.location - 2), 0}};
        return Edit{line, QStringLiteral("> ") + lineText, {line.location + 2, s.length}};
    }
    case Command::link: {
        // With nothing selected the caret waits between the brackets for the link's text;
        // otherwise that text is there already and the caret goes behind the link.
        if (s.length == 0)
            return Edit{s, QStringLiteral("[](") + args.url + u')', {s.location + 1, 0}};
        const QString inserted = u'[' + text.mid(s.location, s.length) + QStringLiteral("](") + args.url + u')';
        return Edit{s, inserted, {s.location + inserted.size(), 0}};
    }
    case Command::image: {
        const QString inserted = QStringLiteral("![](") + args.url + u')';
        return Edit{s, inserted, {s.location + inserted.size(), 0}};
    }
    case Command::codeBlock: {
        const QString p = breakBefore(text, s);
        // Three backticks and a line feed make the 4, which puts the caret on the empty line
        // between the fences.
        return Edit{s, p + QStringLiteral("```\n\n```\n"), {s.location + p.size() + 4, 0}};
    }
    case Command::horizontalRule: {
        const QString inserted = breakBefore(text, s) + QStringLiteral("---\n");
        return Edit{s, inserted, {s.location + inserted.size(), 0}};
    }
    }
    return std::nullopt;
}

} // namespace DazidozeRizova::MarkdownFormattingCommands
