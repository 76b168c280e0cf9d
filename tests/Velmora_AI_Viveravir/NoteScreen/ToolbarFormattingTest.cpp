#include "NoteScreen/ToolbarFormatting.h"

#include <gtest/gtest.h>

#include <functional>

using namespace ToolbarFormatting;

namespace {

// A text with its selection written in: «selected» or ‸ for a caret.
struct Marked {
    QString text;
    Range selection;
};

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
    const qsizetype close = m.text.indexOf(u'»');
    m.text.remove(close, 1);
    m.selection = {open, close - open};
    return m;
}

QString render(const QString &text, Range sel)
{
    QString out = text;
    if (sel.length == 0)
        return out.insert(sel.location, u'‸');
    out.insert(sel.end(), u'»');
    return out.insert(sel.location, u'«');
}

QString applied(const Edit &e, const QString &text)
{
    QString out = text;
    out.replace(e.range.location, e.range.length, e.replacement);
    return render(out, e.selection);
}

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
    auto prefix = [](const char *p) {
        return [p](const QString &s, Range r) { return toggleLinePrefix(QString::fromUtf8(p), s, r); };
    };
    auto numbered = [](const QString &s, Range r) { return toggleNumberedList(s, r); };
    const QList<CommandCase> cases{
        {"bold at a caret on an empty line", bold, "‸", "**‸**"},
        {"bold wraps a word", bold, "say «hello» now", "say **«hello»** now"},
        {"bold off with the markers just outside", bold, "say **«hello»** now", "say «hello» now"},
        {"bold off with the markers selected", bold, "say «**hello**» now", "say «hello» now"},
        {"bold off from a caret inside", bold, "say **hel‸lo** now", "say hel‸lo now"},
        {"italic inside bold wraps in one star", italic, "**«word»**", "***«word»***"},
        {"bold over a code span strips every marker", bold, "«a `b` *c*»", "**«a b c»**"},
        {"code strips the formats inside", code, "«a **b** c»", "`«a b c»`"},
        {"strikethrough keeps a list prefix outside", strike, "- «item»", "- ~~«item»~~"},
        {"bold over lines leaves blank lines and prefixes",
         bold, "«- one\n\n> two»\n", "«- **one**\n\n> **two**\n»"},
        {"bold over lines with a pair on the first takes that pair away", bold, "«- **one**\n- two»",
         "- «one»\n- two"},
        {"bold never enters a heading prefix", bold, "# ‸Title", "# **‸**Title"},
        {"heading 2 replaces heading 1", prefix("## "), "# Ti‸tle", "«## Title»"},
        {"heading 2 again removes it", prefix("## "), "## Ti‸tle", "«Title»"},
        {"heading 1 over heading 3", prefix("# "), "### T‸", "«# T»"},
        {"bulleted removes a checkbox with its prefix", prefix("- "), "- [ ] do ‸it", "«do it»"},
        {"bulleted on an empty line changes nothing", prefix("- "), "‸", "‸"},
        {"checklist over a bullet", prefix("- [ ] "), "- task‸\nnext", "«- [ ] task\n»next"},
        {"quote keeps blank lines", prefix("> "), "«a\n\nb»", "«> a\n\n> b»"},
        {"quote over a numbered line", prefix("> "), "12) x‸", "«> x»"},
        {"an indented line gets the prefix before its indent", prefix("- "), "  x‸", "«-   x»"},
        {"numbered skips blank lines", numbered, "«a\nb\n\nc»", "«1. a\n2. b\n\n3. c»"},
        {"numbered off when all are numbered", numbered, "«1) a\n2) b»", "«a\nb»"},
        {"numbered over bullets", numbered, "«- a\n- b»\n", "«1. a\n2. b\n»"},
        {"numbered on an empty line changes nothing", numbered, "‸", "‸"},
    };
    for (const auto &c : cases) {
        const Marked m = parse(c.before);
        EXPECT_EQ(applied(c.command(m.text, m.selection), m.text), c.after) << c.what;
    }
}

TEST(ToolbarFormattingTest, FormatStateAtTheSelection)
{
    struct Case {
        QString marked;
        FormatState expected;
    };
    auto state = [](std::function<void(FormatState &)> set) {
        FormatState f;
        set(f);
        return f;
    };
    const QList<Case> cases{
        {"  # Tit‸le", state([](FormatState &f) { f.h1 = true; })},
        {"#Tit‸le", {}},
        {"### Tit‸le", state([](FormatState &f) { f.h3 = true; })},
        {"- [x] do‸ne", state([](FormatState &f) { f.checklist = true; })},
        {"+ ite‸m", state([](FormatState &f) { f.bulleted = true; })},
        {"12) ite‸m", state([](FormatState &f) { f.numbered = true; })},
        {"12)ite‸m", {}},
        // Digits of other scripts are not list numbers, as in the commands.
        {QString::fromUtf8("١٢. ite‸m"), {}},
        {"> quo‸te", state([](FormatState &f) { f.quote = true; })},
        {"**«bold»**", state([](FormatState &f) { f.bold = true; })},
        {"***«both»***", state([](FormatState &f) {
             f.bold = true;
             f.italic = true;
         })},
        {"**bold**‸ after", state([](FormatState &f) { f.bold = true; })},
        {"~~**«x»**~~", state([](FormatState &f) {
             f.bold = true;
             f.strikethrough = true;
         })},
        {"`co‸de`", state([](FormatState &f) { f.code = true; })},
        {"plain‸", {}},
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
        {"1. a", true}, {"12) a", true}, {"1.a", false}, {QString::fromUtf8("٣. a"), false},
        {QString::fromUtf8("³. a"), false}, {QString::fromUtf8("Ⅻ. a"), false},
    };
    for (const auto &[line, numbered] : lines) {
        EXPECT_EQ(orderedListMarkerLength(line) > 0, numbered) << line.toStdString();
        EXPECT_EQ(formatState(line, {0, 0}).numbered, numbered) << line.toStdString();
    }
}

TEST(ToolbarFormattingTest, MarkerScanning)
{
    EXPECT_TRUE(isMarker("*", "*a*", 0));
    EXPECT_FALSE(isMarker("*", "**a**", 0)); // a run of two is bold, not italic
    EXPECT_TRUE(isMarker("*", "***a***", 1));
    EXPECT_FALSE(isMarker("**", "*", 0));
    EXPECT_EQ(markerPairs("**", "a **b** **c", 0), (QList<MarkerPair>{{2, 5}}));
    EXPECT_EQ(markerPairs("*", "***x***", 0), (QList<MarkerPair>{{0, 4}}));
    EXPECT_EQ(markerPairs("", "x", 0), QList<MarkerPair>{});
    // Only the line of the position is scanned.
    EXPECT_EQ(markerPairs("`", "`a`\n`b`", 5), (QList<MarkerPair>{{4, 6}}));
    EXPECT_EQ(expandOverMarkers({4, 1}, "**~~x~~**"), (Range{0, 9}));
    EXPECT_EQ(lineContentStart(0, "  ## h"), 5);
    EXPECT_EQ(lineContentStart(0, "  plain"), 0);
    EXPECT_EQ(lineContentStart(0, "3.x"), 0);
    EXPECT_EQ(lineContentStart(6, "a\n10. b"), 6);
    EXPECT_EQ(lineContentEnd(0, "ab\r\ncd"), 2);
    EXPECT_EQ(stripInlineMarkers("a **b** `c` ~~d~~ *e*"), "a b c d e");
    EXPECT_EQ(unwrapMarker("**", "**x**"), "x");
    EXPECT_EQ(unwrapMarker("**", "**"), "**");
    EXPECT_EQ(existingBlockPrefixLength("####### x", "# "), 8); // no limit of six here
    EXPECT_EQ(existingBlockPrefixLength("#x", "# "), 0);
    EXPECT_EQ(existingBlockPrefixLength("- [X] x", "> "), 6);
    EXPECT_FALSE(markerTouchesSelection("**", "**a**", 3, 5)); // past the end
}
