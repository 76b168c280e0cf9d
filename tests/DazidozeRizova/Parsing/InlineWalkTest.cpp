// The inline parser's walk hands over the nodes parse() builds: the tree
// rebuilt from its calls must be parse()'s own, for random notes after
// random edits, for every inline case and for lines deep in nesting.

#include "RandomMarkdown.h"
#include "support/MarkdownCaseFiles.h"

#include "Parsing/InlineParser.h"

#include <gtest/gtest.h>

using namespace DazidozeRizova;

namespace {

// Rebuilds parse()'s tree from the calls: a node entered collects what
// comes until it is left.
class TreeBuilder final : public InlineVisitor {
public:
    TreeBuilder() { levels.append(QList<InlineNode>()); }

    void leaf(const InlineNode &node) override { levels.back().append(node); }
    void enter(const InlineNode &node) override
    {
        entered.append(node);
        levels.append(QList<InlineNode>());
    }
    void leave(const InlineNode &node) override
    {
        ASSERT_FALSE(entered.isEmpty());
        EXPECT_EQ(node, entered.back());
        InlineNode done = entered.takeLast();
        // The node comes without children; the calls between bring them.
        EXPECT_TRUE(done.children.isEmpty());
        done.children = levels.takeLast();
        levels.back().append(done);
    }

    QList<InlineNode> tree() const
    {
        EXPECT_TRUE(entered.isEmpty());
        return levels.front();
    }

private:
    QList<InlineNode> entered;
    QList<QList<InlineNode>> levels;
};

void expectWalkMatchesParse(QStringView text, qint64 base, const std::string &what)
{
    TreeBuilder builder;
    InlineParser::walk(text, builder, base);
    EXPECT_TRUE(builder.tree() == InlineParser::parse(text, base)) << what;
}

TEST(InlineWalk, randomNotesGiveParsesNodes)
{
    for (quint32 seed = 1; seed <= 400; ++seed) {
        RandomMarkdown random(seed);
        QString text = random.document(20);
        for (int i = 0; i < 3; ++i)
            text = random.edit(text);
        expectWalkMatchesParse(text, qint64(seed % 7) * 11, "seed " + std::to_string(seed));
    }
}

TEST(InlineWalk, inlineCasesGiveParsesNodes)
{
    qsizetype checked = 0;
    for (const MarkdownCaseFiles::Case &c : MarkdownCaseFiles::load(QStringLiteral(VELMORA_TEST_DIR "/cases"))) {
        if (c.operation != u"inlines")
            continue;
        expectWalkMatchesParse(c.input, 0, c.title.toStdString());
        ++checked;
    }
    EXPECT_GT(checked, 20);
}

TEST(InlineWalk, deepNestingAndLongRunsGiveParsesNodes)
{
    const QStringList lines = {
        QString(300, u'*') + QStringLiteral("a") + QString(300, u'*'),
        QStringLiteral("~~==[**a** `b`](https://x.org) *c*==~~ ").repeated(50),
        QStringLiteral("[[ [ ![ ]( ( ) ` `` $ $$ \\").repeated(100),
        QStringLiteral("*a **b _c __d ***e*** d__ c_ b** a* ").repeated(20) + QStringLiteral("\nnext *line*"),
    };
    for (const QString &line : lines)
        expectWalkMatchesParse(line, 5, line.left(40).toStdString());
}

} // namespace
