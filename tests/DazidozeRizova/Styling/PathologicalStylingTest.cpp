// Lines of one opener that never closes, at 1 MB: a styling pass that
// rescans the rest of the line for each opener takes minutes on them, so
// these finish within the test's time limit only when the pass is linear.
// What it styles must still be right.

#include "Styling/MarkdownASTStyler.h"
#include "Styling/MarkdownStyler.h"

#include <gtest/gtest.h>

using namespace DazidozeRizova;

namespace {

const ProportionalTextMeasurer measurer;
constexpr qsizetype megabyte = 1024 * 1024;

QString repeated(const QString &unit, qsizetype size)
{
    QString out;
    out.reserve(size + unit.size());
    while (out.size() < size)
        out += unit;
    out.truncate(size);
    return out;
}

bool isBracket(QChar c) { return c == u'[' || c == u']' || c == u'(' || c == u')'; }

TEST(PathologicalStyling, unclosedBracketRunsAreOneLinkBeingTyped)
{
    const MarkdownEditorConfiguration config = MarkdownEditorConfiguration::defaults();
    QColor incomplete = config.theme.incompleteLink;
    incomplete.setAlphaF(float(incomplete.alphaF() * config.link.incompleteLinkAlpha));
    for (const QString &unit : {QStringLiteral("["), QStringLiteral("[[a"), QStringLiteral("[a]("), QStringLiteral("![[")}) {
        MarkdownASTStyler::Input in;
        in.text = repeated(unit, megabyte);
        in.measurer = &measurer;
        in.configuration = config;
        const AttributeRuns runs = MarkdownASTStyler::apply(in);
        // The link being typed runs from its first "[" to the end of the line.
        for (const qint64 at : {in.text.indexOf(u'['), megabyte - 3, megabyte - 2, megabyte - 1}) {
            const QChar c = in.text[at];
            EXPECT_EQ(attributesAt(runs, at).foreground, isBracket(c) ? config.theme.mutedText : incomplete)
                << unit.toStdString() << " at " << at;
        }
    }
}

TEST(PathologicalStyling, displayFormulasSideBySideStayText)
{
    FullStylingInput in;
    in.text = repeated(QStringLiteral("$$a$$ "), megabyte - megabyte % 6);
    in.dirtyRanges = {{0, in.text.size()}};
    in.configuration = MarkdownEditorConfiguration::defaults();
    in.measurer = &measurer;
    const FullStylingResult result = applyFullStyling(in);
    // No formula is the whole of its paragraph, so none becomes a picture;
    // each is still kept out of the spelling check.
    const qint64 last = in.text.size() - 4;
    const Attributes a = attributesAt(result.applied, last);
    EXPECT_EQ(a.spellingState, 0);
    EXPECT_EQ(a.renderedImage, nullptr);
}

} // namespace
