// One runner for the data files in cases/: each file holds examples of one
// operation, an input and its expected output:
//
//   ```````````````````````````````` example <title>
//   input lines
//   .
//   expected lines
//   ````````````````````````````````
//
// Input lines are joined with "\n" and get no final line break unless the
// last input line is empty. In inputs and outputs "→" stands for a tab,
// "␍" for a carriage return, "␣" for a space, "⌁" for U+2028 (line
// separator), "⁋" for U+2029 (paragraph separator) and "␤" for U+0085.
// VELMORA_REGEN_CASES=1 rewrites the expectations from the current output.

#include "CaseDump.h"
#include "Parsing/MarkdownHTMLRenderer.h"

#include <QDir>
#include "support/MarkdownCaseFiles.h"

#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <gtest/gtest.h>

using namespace DazidozeRizova;

namespace {

using MarkdownCaseFiles::Case;
using MarkdownCaseFiles::encodeVisible;


QList<Case> loadCases()
{
    return MarkdownCaseFiles::load(QStringLiteral(VELMORA_TEST_DIR "/cases"));
}

QString run(const Case &c)
{
    const QString &in = c.input;
    if (c.operation == u"blocks")
        return CaseDump::blocks(scanBlocks(in));
    if (c.operation == u"inlines")
        return CaseDump::inlines(InlineParser::parse(in));
    if (c.operation == u"tokens")
        return CaseDump::tokens(parseDocumentCached(in));
    if (c.operation == u"tree")
        return CaseDump::tree(parseMarkdownAST(in));
    if (c.operation == u"html")
        return MarkdownHTMLRenderer::render(in);
    if (c.operation == u"markdown")
        return HTMLToMarkdownConverter::convert(in).value_or(QStringLiteral("(nothing)"));
    if (c.operation == u"reader") {
        bool sawTag = false;
        const auto root = HTMLToMarkdownConverter::parse(in, sawTag);
        return (sawTag ? QStringLiteral("tags\n") : QStringLiteral("no tags\n")) + CaseDump::htmlTree(*root);
    }
    return QStringLiteral("unknown operation ") + c.operation;
}

const QList<Case> &allCases()
{
    static const QList<Case> cases = loadCases();
    return cases;
}

class MarkdownCases : public ::testing::TestWithParam<qsizetype> {};

TEST_P(MarkdownCases, matchesExpectation)
{
    const Case &c = allCases()[GetParam()];
    const QString actual = run(c);
    EXPECT_EQ(encodeVisible(actual).toStdString(), encodeVisible(c.expected).toStdString())
        << c.file.toStdString() << ":" << c.line << " (" << c.title.toStdString() << ")\ninput: "
        << encodeVisible(c.input).toStdString();
}

std::vector<qsizetype> caseIndices()
{
    std::vector<qsizetype> out;
    for (qsizetype i = 0; i < allCases().size(); ++i)
        out.push_back(i);
    return out;
}

INSTANTIATE_TEST_SUITE_P(Files, MarkdownCases, ::testing::ValuesIn(caseIndices()),
                         [](const ::testing::TestParamInfo<qsizetype> &info) {
                             const Case &c = allCases()[info.param];
                             return c.operation.toStdString() + "_" + std::to_string(c.line);
                         });

TEST(MarkdownCaseFiles, everyFileHasCases)
{
    ASSERT_GT(allCases().size(), 50);
    if (!qEnvironmentVariableIsSet("VELMORA_REGEN_CASES"))
        return;
    // Rewrite the expectations in place from the current results.
    EXPECT_TRUE(MarkdownCaseFiles::regenerate(allCases(), run));
}

} // namespace
