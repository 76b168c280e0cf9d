/*
 * Checks the toolbar's text commands, its pressed state and the marker scanning beneath them. In
 * the table tests, parse splits a marked string into plain text and a selection. A command turns
 * these into an Edit, applied carries it out, and render writes the new selection back into the
 * text, so one string comparison covers both the text and the selection. The state test needs only
 * parse, and the last two tests call the scanning functions with plain offsets.
 */
#include "NoteScreen/ToolbarFormatting.h"

#include <gtest/gtest.h>

#include <functional>

using namespace ToolbarFormatting;

namespace {

// A text with its selection written in: «selected» or ‸ for a caret.
struct Marked {
    QString text;
    // Offsets count QChars in text after the marks are taken out.
    Range selection;
};

// Expects one ‸ or one «» pair in the string. A ‸ is looked for first and gives a range of length
// 0.
Marked parse(const QString &marked)
{
    Marked m;
    m.text = marked;
    const qsizetype caret = m.text.indexOf(u'‸');
    if (caret >= 0) {
        m.text.remove(caret, 1);
        m.selection = {caret, 0};
        return m;
    }
    const qsizetype open = m.text.indexOf(u'«');
    m.text.remove(open, 1);
    // Searched only after « is gone, so the index already fits the final text: in "say «hello»
    // now" « is at 4 and » is then found at 9, which gives {4, 5}.
    const qsizetype close = m.text.indexOf(u'»');
    m.text.remove(close, 1);
    m.selection = {open, close - open};
    return m;
}

// Reverses parse, so a result can be compared with a string in the same notation.
QString render(const QString &text, Range sel)
{
    QString out = text;
    if (sel.length == 0)
        return out.insert(sel.location, u'‸');
    // The closing mark goes in first: inserting « at the start would push the end one place to the
    // right.
    out.insert(sel.end(), u'»');
    return out.insert(sel.location, u'«');
}

// The edit's range counts in the old text, but its selection counts in the text after the
// replacement, so the selection is drawn only once the replacement is done.
QString applied(const Edit &e, const QString &text)
{
    QString out = text;
    out.replace(e.range.location, e.range.length, e.replacement);
    return render(out, e.selection);
}

// The std::function gives the inline, prefix and numbering commands one shape, so a single loop
// can run them; what is printed when a case fails.
struct CommandCase {
    const char *what;
    std::function<Edit(const QString &, Range)> command;
    QString before;
    QString after;
};

Edit inlineMarker(const char *marker, const QString &s, Range r)
{
    return toggleInlineMarker(QString::fromUtf8(marker), s, r);
}

} // namespace

TEST(ToolbarFormattingTest, CommandsRewriteTextAndSelection)
{
    auto bold = [](const QString &s, Range r) { return inlineMarker("**", s, r); };
    auto italic = [](const QString &s, Range r) { return inlineMarker("*", s, r); };
    auto code = [](const QString &s, Range r) { return inlineMarker("`", s, r); };
    auto strike = [](const QString &s, Range r) { return inlineMarker("~~", s, r); };
    auto prefix = [](const QString &p) {
        // Copies p, because the returned command runs after the outer parameter is gone.
        return [p](const QString &s, Range r) { return toggleLinePrefix(p, s, r); };
    };
    auto numbered = [](const QString &s, Range r) { return toggleNumberedList(s, r); };
    // Inline cases keep the caret or selection on the same words, while line commands select the
    // whole lines they rewrote: "# Ti‸tle" under "## " becomes "«## Title»", and the line break is
    // included where there is one. An empty line stays as it is and keeps its caret. Over several
    // lines, bold goes inside each list or quote prefix and skips blank lines, but a pair on the
    // first line turns the command into removal.
    const QList<CommandCase> cases{
        {"bold at a caret on an empty line", bold, QStringLiteral("‸"), QStringLiteral("**‸**")},
        {"bold wraps a word", bold, QStringLiteral("say «hello» now"), QStringLiteral("say **«hello»** now")},
        {"bold off with the markers just outside", bold, QStringLiteral("say **«hello»** now"), QStringLiteral("say «hello» now")},
        {"bold off with the markers selected", bold, QStringLiteral("say «**hello**» now"), QStringLiteral("say «hello» now")},
        {"bold off from a caret inside", bold, QStringLiteral("say **hel‸lo** now"), QStringLiteral("say hel‸lo now")},
        {"italic inside bold wraps in one star", italic, QStringLiteral("**«word»**"), QStringLiteral("***«word»***")},
        {"bold over a code span strips every marker", bold, QStringLiteral("«a `b` *c*»"), QStringLiteral("**«a b c»**")},
        {"code strips the formats inside", code, QStringLiteral("«a **b** c»"), QStringLiteral("`«a b c»`")},
        {"strikethrough keeps a list prefix outside", strike, QStringLiteral("- «item»"), QStringLiteral("- ~~«item»~~")},
        {"bold over lines leaves blank lines and prefixes",
         bold, QStringLiteral("«- one\n\n> two»\n"), QStringLiteral("«- **one**\n\n> **two**\n»")},
        {"bold over lines with a pair on the first takes that pair away", bold, QStringLiteral("«- **one**\n- two»"),
         QStringLiteral("- «one»\n- two")},
        {"bold never enters a heading prefix", bold, QStringLiteral("# ‸Title"), QStringLiteral("# **‸**Title")},
        {"heading 2 replaces heading 1", prefix(QStringLiteral("## ")), QStringLiteral("# Ti‸tle"), QStringLiteral("«## Title»")},
        {"heading 2 again removes it", prefix(QStringLiteral("## ")), QStringLiteral("## Ti‸tle"), QStringLiteral("«Title»")},
        {"heading 1 over heading 3", prefix(QStringLiteral("# ")), QStringLiteral("### T‸"), QStringLiteral("«# T»")},
        {"bulleted removes a checkbox with its prefix", prefix(QStringLiteral("- ")), QStringLiteral("- [ ] do ‸it"), QStringLiteral("«do it»")},
        {"bulleted on an empty line changes nothing", prefix(QStringLiteral("- ")), QStringLiteral("‸"), QStringLiteral("‸")},
        {"checklist over a bullet", prefix(QStringLiteral("- [ ] ")), QStringLiteral("- task‸\nnext"), QStringLiteral("«- [ ] task\n»next")},
        {"quote keeps blank lines", prefix(QStringLiteral("> ")), QStringLiteral("«a\n\nb»"), QStringLiteral("«> a\n\n> b»")},
        {"quote over a numbered line", prefix(QStringLiteral("> ")), QStringLiteral("12) x‸"), QStringLiteral("«> x»")},
        {"an indented line gets the prefix before its indent", prefix(QStringLiteral("- ")), QStringLiteral("  x‸"), QStringLiteral("«-   x»")},
        {"numbered skips blank lines", numbered, QStringLiteral("«a\nb\n\nc»"), QStringLiteral("«1. a\n2. b\n\n3. c»")},
        {"numbered off when all are numbered", numbered, QStringLiteral("«1) a\n2) b»"), QStringLiteral("«a\nb»")},
        {"numbered over bullets", numbered, QStringLiteral("«- a\n- b»\n"), QStringLiteral("«1. a\n2. b\n»")},
        {"numbered on an empty line changes nothing", numbered, QStringLiteral("‸"), QStringLiteral("‸")},
    };
    for (const auto &c : cases) {
        const Marked m = parse(c.before);
        // The edit must be applied to the same text the command was given, since its range is an
        // offset into it.
        EXPECT_EQ(applied(c.command(m.text, m.selection), m.text), c.after) << c.what;
    }
}

TEST(ToolbarFormattingTest, FormatStateAtTheSelection)
{
    struct Case {
        QString marked;
        FormatState expected;
    };
    // Starts from a default FormatState and lets a case switch on just the flags it expects, so
    // the others stay at their defaults in the comparison.
    auto state = [](std::function<void(FormatState &)> set) {
        FormatState f;
        set(f);
        return f;
    };
    // Block markers need a space after them: "# Title" is a heading even when indented, but
    // "#Title" and "12)item" give a default state. A caret directly behind a closing ** still
    // counts as bold.
    const QList<Case> cases{
        {QStringLiteral("  # Tit‸le"), state([](FormatState &f) { f.h1 = true; })},
        {QStringLiteral("#Tit‸le"), {}},
        {QStringLiteral("### Tit‸le"), state([](FormatState &f) { f.h3 = true; })},
        {QStringLiteral("- [x] do‸ne"), state([](FormatState &f) { f.checklist = true; })},
        {QStringLiteral("+ ite‸m"), state([](FormatState &f) { f.bulleted = true; })},
        {QStringLiteral("12) ite‸m"), state([](FormatState &f) { f.numbered = true; })},
        {QStringLiteral("12)ite‸m"), {}},
        // Digits of other scripts are not list numbers, as in the commands.
        {QString::fromUtf8("١٢. ite‸m"), {}},
        {QStringLiteral("> quo‸te"), state([](FormatState &f) { f.quote = true; })},
        {QStringLiteral("**«bold»**"), state([](FormatState &f) { f.bold = true; })},
        {QStringLiteral("***«both»***"), state([](FormatState &f) {
             // Three stars on each side are read as a bold pair and an italic pair together.
             f.bold = true;
             f.italic = true;
         })},
        {QStringLiteral("**bold**‸ after"), state([](FormatState &f) { f.bold = true; })},
        {QStringLiteral("~~**«x»**~~"), state([](FormatState &f) {
             // Nested pairs both count, though only the inner one touches the selection.
             f.bold = true;
             f.strikethrough = true;
         })},
        {QStringLiteral("`co‸de`"), state([](FormatState &f) { f.code = true; })},
        {QStringLiteral("plain‸"), {}},
    };
    for (const auto &c : cases) {
        const Marked m = parse(c.marked);
        EXPECT_EQ(formatState(m.text, m.selection), c.expected) << c.marked.toStdString();
    }
}

TEST(ToolbarFormattingTest, NumberedMarkersAreAsciiDigitsInBothRules)
{
    // The toolbar's pressed state and the command agree on what a number is.
    const QList<std::pair<QString, bool>> lines{
        {QStringLiteral("1. a"), true}, {QStringLiteral("12) a"), true}, {QStringLiteral("1.a"), false}, {QStringLiteral("٣. a"), false},
        {QString::fromUtf8("³. a"), false}, {QString::fromUtf8("Ⅻ. a"), false},
    };
    // A number may end in a period or a parenthesis, but a space must follow, so "1. a" passes and
    // "1.a" does not. The three foreign characters belong to different Unicode classes, a decimal
    // digit, a superscript and a letter-like numeral, so a general digit or number test would let
    // at least one through.
    for (const auto &[line, numbered] : lines) {
        EXPECT_EQ(orderedListMarkerLength(line) > 0, numbered) << line.toStdString();
        EXPECT_EQ(formatState(line, {0, 0}).numbered, numbered) << line.toStdString();
    }
}

TEST(ToolbarFormattingTest, MarkerScanning)
{
    EXPECT_TRUE(isMarker(QStringLiteral("*"), QStringLiteral("*a*"), 0));
    EXPECT_FALSE(isMarker(QStringLiteral("*"), QStringLiteral("**a**"), 0)); // a run of two is bold, not italic
    // A run of three holds an italic star beside the two of bold.
    EXPECT_TRUE(isMarker(QStringLiteral("*"), QStringLiteral("***a***"), 1));
    // The text is shorter than the marker, so there is no match and no reading past the end.
    EXPECT_FALSE(isMarker(QStringLiteral("**"), QStringLiteral("*"), 0));
    // A pair holds the start offsets of its opening and closing markers, here 2 and 5. The third
    // ** at 8 has no partner and is left out.
    EXPECT_EQ(markerPairs(QStringLiteral("**"), QStringLiteral("a **b** **c"), 0), (QList<MarkerPair>{{2, 5}}));
    // One star is paired from each run of three: the first at 0 with the first of the closing run
    // at 4.
    EXPECT_EQ(markerPairs(QStringLiteral("*"), QStringLiteral("***x***"), 0), (QList<MarkerPair>{{0, 4}}));
    EXPECT_EQ(markerPairs(QStringLiteral(""), QStringLiteral("x"), 0), QList<MarkerPair>{});
    // Only the line of the position is scanned.
    EXPECT_EQ(markerPairs(QStringLiteral("`"), QStringLiteral("`a`\n`b`"), 5), (QList<MarkerPair>{{4, 6}}));
    // Grows through both layers: x at 4 first takes in the ~~ pair, from 2 to 7, then the ** pair,
    // from 0 to 9.
    EXPECT_EQ(expandOverMarkers({4, 1}, QStringLiteral("**~~x~~**")), (Range{0, 9}));
    // Two spaces, two hashes and the space after them make 5.
    EXPECT_EQ(lineContentStart(0, QStringLiteral("  ## h")), 5);
    // Without a block prefix the indent belongs to the content, so the start stays at 0.
    EXPECT_EQ(lineContentStart(0, QStringLiteral("  plain")), 0);
    EXPECT_EQ(lineContentStart(0, QStringLiteral("3.x")), 0);
    // The result is an offset in the whole text, not in the line: the second line starts at 2 and
    // "10. " takes four more.
    EXPECT_EQ(lineContentStart(6, QStringLiteral("a\n10. b")), 6);
    // The content ends before the \r, so an edit at the line's end does not split a \r\n.
    EXPECT_EQ(lineContentEnd(0, QStringLiteral("ab\r\ncd")), 2);
    EXPECT_EQ(stripInlineMarkers(QStringLiteral("a **b** `c` ~~d~~ *e*")), QStringLiteral("a b c d e"));
    EXPECT_EQ(unwrapMarker(QStringLiteral("**"), QStringLiteral("**x**")), QStringLiteral("x"));
    // Two stars cannot be both the opening and the closing marker, so the text comes back
    // unchanged.
    EXPECT_EQ(unwrapMarker(QStringLiteral("**"), QStringLiteral("**")), QStringLiteral("**"));
    EXPECT_EQ(existingBlockPrefixLength(QStringLiteral("####### x"), QStringLiteral("# ")), 8); // no limit of six here
    EXPECT_EQ(existingBlockPrefixLength(QStringLiteral("#x"), QStringLiteral("# ")), 0);
    // The checkbox counts as part of the prefix, with a capital X too, even though a quote is
    // asked for: "- [X] " is 6 long.
    EXPECT_EQ(existingBlockPrefixLength(QStringLiteral("- [X] x"), QStringLiteral("> ")), 6);
    EXPECT_FALSE(markerTouchesSelection(QStringLiteral("**"), QStringLiteral("**a**"), 3, 5)); // past the end
}
