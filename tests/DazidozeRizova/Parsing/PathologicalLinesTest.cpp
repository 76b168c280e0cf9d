// Lines of openers that never close, and backtick runs that never pair, at a
// size where a parse that rescans the rest of the line for every opener
// takes minutes: these finish within the test's time limit only when the
// parser is linear. The results must still be plain text.
// Display formulas side by side on one line: the query for whether each is
// the only thing on its line must not walk the whole line for each.

#include "Parsing/InlineParser.h"
#include "Parsing/MarkdownToken.h"

#include <gtest/gtest.h>

using namespace DazidozeRizova;

namespace {

QString repeated(const QString &unit, qsizetype size)
{
    QString out;
    out.reserve(size + unit.size());
    while (out.size() < size)
        out += unit;
    out.truncate(size);
    return out;
}

constexpr qsizetype megabyte = 1024 * 1024;

TEST(PathologicalLines, openerRunsParseAsOneTextNode)
{
    for (const QString &unit : {QStringLiteral("["), QStringLiteral("[a]("), QStringLiteral("![["), QStringLiteral("[[a"),
                               QStringLiteral("(["), QStringLiteral("[a|")}) {
        const QString line = repeated(unit, megabyte);
        const QList<InlineNode> nodes = InlineParser::parse(line);
        ASSERT_EQ(nodes.size(), 1) << unit.toStdString();
        EXPECT_EQ(nodes[0].kind, InlineNode::Kind::text);
        EXPECT_EQ(nodes[0].range, (TextRange{0, megabyte}));
    }
}

TEST(PathologicalLines, growingBacktickRunsNeverPair)
{
    QString line;
    for (int len = 1; line.size() < megabyte; ++len)
        line += QString(len, u'`') + u'a';
    const QList<InlineNode> nodes = InlineParser::parse(line);
    ASSERT_EQ(nodes.size(), 1);
    EXPECT_EQ(nodes[0].kind, InlineNode::Kind::text);
}

TEST(PathologicalLines, equalBacktickRunsStillPairInOrder)
{
    // "`` a ` b ``" pairs the double runs around the single one.
    const QList<InlineNode> nodes = InlineParser::parse(u"`` a ` b `` ` c `");
    ASSERT_EQ(nodes.size(), 3);
    EXPECT_EQ(nodes[0].kind, InlineNode::Kind::code);
    EXPECT_EQ(nodes[0].range, (TextRange{0, 11}));
    EXPECT_EQ(nodes[2].kind, InlineNode::Kind::code);
    EXPECT_EQ(nodes[2].range, (TextRange{12, 5}));
}

TEST(PathologicalLines, openerRunsBeforeARealLinkKeepTheLink)
{
    const QString line = repeated(QStringLiteral("[a]("), 400000) + QStringLiteral(" [x](https://a.b) $$");
    const QList<InlineNode> nodes = InlineParser::parse(line);
    ASSERT_GE(nodes.size(), 2);
    const InlineNode &link = nodes[1];
    EXPECT_EQ(link.kind, InlineNode::Kind::link);
    EXPECT_EQ(line.mid(link.url.location, link.url.length), u"https://a.b");
}

TEST(PathologicalLines, keystrokesAtTheEndOfALongRunStayPlainText)
{
    QString text = repeated(QStringLiteral("[["), megabyte);
    parseDocumentCached(text);
    for (int i = 0; i < 20; ++i) {
        text.append(u'x');
        EXPECT_TRUE(parseDocumentCached(text).isEmpty());
    }
    text.append(QStringLiteral("]]"));
    const QList<MarkdownToken> tokens = parseDocumentCached(text);
    ASSERT_EQ(tokens.size(), 1);
    EXPECT_EQ(tokens[0].kind, MarkdownTokenKind::wikiLink);
}

TEST(PathologicalLines, displayFormulasSideBySideAreNoneTheirLinesOnly)
{
    const QString line = repeated(QStringLiteral("$$a$$ "), megabyte - megabyte % 6);
    const QList<MarkdownToken> tokens = parseDocumentCached(line);
    qsizetype formulas = 0;
    for (const MarkdownToken &token : tokens) {
        if (token.kind != MarkdownTokenKind::blockLatex)
            continue;
        ++formulas;
        EXPECT_EQ(soleContentParagraphRange(token.range, line), std::nullopt);
    }
    EXPECT_EQ(formulas, line.size() / 6);
}

} // namespace
