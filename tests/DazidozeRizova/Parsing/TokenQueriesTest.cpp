// Caret-driven token activation, the code/LaTeX queries, the sole-content
// paragraph, ranged document trees and the table parser.

#include "Parsing/BlockNode.h"
#include "Parsing/MarkdownToken.h"
#include "Parsing/MarkdownTable.h"

#include <gtest/gtest.h>

using namespace DazidozeRizova;

namespace {

// A QSet has no defined iteration order, so the indices are sorted before they are compared with a
// list.
QList<qsizetype> sorted(const QSet<qsizetype> &set)
{
    QList<qsizetype> out(set.begin(), set.end());
    std::sort(out.begin(), out.end());
    return out;
}

// Gives the first match, or -1 when there is none; callers must check for -1 before using the
// result as an index.
qsizetype indexOfKind(const QList<MarkdownToken> &tokens, MarkdownTokenKind kind)
{
    for (qsizetype i = 0; i < tokens.size(); ++i)
        if (tokens[i].kind == kind)
            return i;
    return -1;
}

TEST(ActiveTokens, caretAndSelectionRules)
{
    const QString text = QStringLiteral("x **b** $y$ z\n> quote\n");
    const QList<MarkdownToken> tokens = parseDocumentCached(text);
    const qsizetype bold = indexOfKind(tokens, MarkdownTokenKind::bold);
    const qsizetype latex = indexOfKind(tokens, MarkdownTokenKind::inlineLatex);
    const qsizetype quote = indexOfKind(tokens, MarkdownTokenKind::blockquote);
    // Stops here if a token was not found, since -1 would otherwise end up in the expected sets
    // below.
    ASSERT_GE(bold, 0);
    ASSERT_GE(latex, 0);
    ASSERT_GE(quote, 0);

    // In the text, bold covers [2,7), the formula [8,11) and the quote starts at 14. Caret 7
    // therefore sits on the bold token's end and still counts, while caret 1 is one short of its
    // start. The selection [0,10) covers all of the bold token and part of the formula, yet only
    // the formula is expected.
    const struct {
        qint64 caret, selection;
        bool readOnly;
        QList<qsizetype> expected;
    } cases[] = {
        {7, 0, false, {bold}}, // just after the bold span's last character
        {2, 0, false, {bold}}, // at its first marker
        {1, 0, false, {}},
        {0, 10, false, {latex}}, // selection over LaTeX; caret outside every token
        {0, 4, false, {}}, // a selection reveals nothing but LaTeX
        {3, 0, true, {}}, // read-only shows no markers
        {16, 0, false, {quote}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(sorted(activeTokenIndices(c.caret, c.selection, tokens, text, c.readOnly)), c.expected)
            << "caret " << c.caret << " selection " << c.selection;
}

TEST(ActiveTokens, aTokenEndingInALineFeedIsNotActiveAfterIt)
{
    const QString text = QStringLiteral("a\nb");
    // The token is built by hand and covers "a" and its line feed, [0,2). Position 2 is its end
    // but already belongs to the line of "b", so the inclusive end that holds for bold must not
    // apply here; position 1, before the line feed, does count.
    const QList<MarkdownToken> tokens{{MarkdownTokenKind::codeBlock, {0, 2}, {0, 1}, {}}};
    EXPECT_TRUE(activeTokenIndices(2, 0, tokens, text, false).isEmpty());
    EXPECT_EQ(sorted(activeTokenIndices(1, 0, tokens, text, false)), QList<qsizetype>{0});
}

TEST(ActiveTokens, caretInATableActivatesEveryTokenInside)
{
    const QString text = QStringLiteral("| *a* | b |\n|---|---|\n| `c` | d |\n\n*out*");
    const QList<MarkdownToken> tokens = parseDocumentCached(text);
    // The caret stands in the plain cell "b", outside both *a* and `c`, so these can only be
    // active because they share its table. The emphasis after the table must stay inactive.
    const QSet<qsizetype> active = activeTokenIndices(text.indexOf(u'b'), 0, tokens, text, false);
    for (qsizetype i = 0; i < tokens.size(); ++i)
        EXPECT_EQ(active.contains(i), tokens[i].range.location < text.indexOf(u"*out*")) << i;
}

TEST(TokenQueries, codeAndLatexQueries)
{
    const QString text = QStringLiteral("a `code` b $x^2$ c");
    EXPECT_TRUE(isRangeInsideCode({8, 0}, text)); // empty range just after the closing backtick
    // The code token is [2,8), and [0,3) shares only the opening backtick with it: overlap is
    // enough, containment is not needed.
    EXPECT_TRUE(isRangeInsideCode({0, 3}, text));
    EXPECT_FALSE(isRangeInsideCode({9, 1}, text));
    // The formula is [11,16), so its end 16 still counts as inside and 17 is the first location
    // that does not.
    EXPECT_TRUE(isLocationInsideLatex(16, text)); // the end of the LaTeX token
    EXPECT_TRUE(isLocationInsideLatex(11, text));
    EXPECT_FALSE(isLocationInsideLatex(17, text));
}

TEST(TokenQueries, soleContentParagraphRange)
{
    // The expected range is the whole line with its ending, not just the image. In the first case
    // the image is [9,20), and two leading spaces, one trailing space and the line feed widen it
    // to [7,22). "\r\n" counts as two units, and any other text on the line gives nullopt.
    const struct {
        const char *text;
        qint64 location, length;
        std::optional<TextRange> expected;
    } cases[] = {
        {"before\n  ![i](p.png) \nafter", 9, 11, TextRange{7, 15}},
        {"![i](p.png)", 0, 11, TextRange{0, 11}},
        {"x ![i](p.png)\n", 2, 11, std::nullopt},
        {"a\r\n![[e]]\r\nb", 3, 6, TextRange{3, 8}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(soleContentParagraphRange({c.location, c.length}, QString::fromUtf8(c.text)), c.expected) << c.text;
}

TEST(DocumentTree, rangesSelectOverlappingBlocksOnly)
{
    const QString text = QStringLiteral("first para\n\n- item\n\nlast *para*\n");
    const QList<BlockNode> all = parseMarkdownAST(text);
    ASSERT_EQ(all.size(), 5);
    // [2,5) lies within the first paragraph; the empty range after it selects nothing, although it
    // too lies inside that block.
    EXPECT_EQ(parseMarkdownAST(text, QList<TextRange>{{2, 3}}), QList<BlockNode>{all[0]});
    EXPECT_TRUE(parseMarkdownAST(text, QList<TextRange>{{2, 0}}).isEmpty());
    // [5,15) reaches from the first paragraph into the list item that starts at 12, and [25,26)
    // lies in the last paragraph. Block 3, between the two ranges, is left out.
    EXPECT_EQ(parseMarkdownAST(text, QList<TextRange>{{5, 10}, {25, 1}}), (QList<BlockNode>{all[0], all[1], all[2], all[4]}));
    // The builders leave inlines empty unless asked.
    EXPECT_TRUE(makeBlockNode(BlockKind::paragraph, all[0].range, text, false).inlines.isEmpty());
}

TEST(MarkdownTable, parseTable)
{
    using A = MarkdownTable::Alignment;
    const auto table = parseTable(u"\n| A | B | C |\n|:--|:-:|--:|\n\n| 1 | 2 |\n|a\\|b|x|y|z|\n");
    ASSERT_TRUE(table);
    EXPECT_EQ(table->header, (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}));
    EXPECT_EQ(table->alignments, (QList<A>{A::left, A::center, A::right}));
    ASSERT_EQ(table->rows.size(), 2);
    EXPECT_EQ(table->rows[0], (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("")})); // padded
    EXPECT_EQ(table->rows[1], (QStringList{QStringLiteral("a\\"), QStringLiteral("b"), QStringLiteral("x")})); // cut; a backslash escapes nothing

    const auto wide = parseTable(u"| A |\n|---|---|");
    ASSERT_TRUE(wide);
    // The delimiter row sets the number of columns: with two there and one header cell, the header
    // is padded with an empty one.
    EXPECT_EQ(wide->header, (QStringList{QStringLiteral("A"), QStringLiteral("")}));
    EXPECT_FALSE(parseTable(u"| A |\n  \t \n"));

    // Rows end where the block scanner ends lines.
    const auto separated = parseTable(u"| A |\u2028|---|\u2029| 1 |\u0085| 2 |\r\n| 3 |");
    ASSERT_TRUE(separated);
    EXPECT_EQ(separated->header, QStringList{QStringLiteral("A")});
    EXPECT_EQ(separated->rows, (QList<QStringList>{{QStringLiteral("1")}, {QStringLiteral("2")}, {QStringLiteral("3")}}));
}

} // namespace
