// The formatting commands as a table of (text and selection, command) →
// text and selection, and the search and replacement rules of find.

#include "EditorCommandCases.h"
#include "Editor/FindReplace.h"
#include "Editor/MarkdownFormattingCommands.h"

#include <gtest/gtest.h>

using namespace DazidozeRizova;
using namespace EditorCommandCases;
using Command = MarkdownFormattingCommands::Command;

namespace {

// Runs one command without changing anything in place: parse splits the marked string into plain
// text and selection, apply answers with an edit, and applied writes the result back in the same
// marked form, so both sides of a row read alike.
QString afterCommand(const QString &marked, Command command, MarkdownFormattingCommands::Arguments args = {})
{
    const Marked m = parse(marked);
    const auto edit = MarkdownFormattingCommands::apply(command, m.text, m.selection, parseDocumentCached(m.text), args);
    // A command may return no edit. That becomes a fixed string, so a row can expect a refusal
    // like any other result, as the heading at level -1 does.
    if (!edit)
        return QStringLiteral("(refused)");
    return applied(m.text, edit->range, edit->replacement, edit->selection);
}

// One row of the table. Both extra arguments go to every command. Their defaults let most rows
// leave them out: the heading rows set level, and one link row sets url.
struct Case {
    const char *before;
    Command command;
    const char *after;
    int level = 1;
    const char *url = "";
};

TEST(FormattingCommands, eachCommandOverTextAndSelection)
{
    // "‸" is a caret and "«»" a selection. A caret inside a word makes bold take the whole word,
    // while highlight opens an empty pair at the caret. Inside "***both***" bold takes away two of
    // the three asterisks on each side and italic one. A heading replaces the old marker and trims
    // the title, so "  ### Title  " at level 2 becomes "## Title".
    const Case cases[] = {
        {"a wo‸rd b", Command::bold, "a **wo‸rd** b"},
        {"a ‸ b", Command::bold, "a **‸** b"},
        {"wo‸rd", Command::highlight, "wo==‸==rd"},
        {"a« word »b", Command::bold, "a **«word»** b"},
        {"***bo‸th***", Command::bold, "*«both»*"},
        {"***bo‸th***", Command::italic, "**«both»**"},
        {"**bo‸ld**", Command::bold, "«bold»"},
        {"«bold»", Command::bold, "**«bold»**"},
        {"*it‸*", Command::italic, "«it»"},
        {"«  »", Command::bold, "  **‸**"},
        {"snake_ca‸se", Command::bold, "**snake_ca‸se**"},
        {"😀ab‸c", Command::bold, "😀**ab‸c**"},
        {"x ~~gone‸~~", Command::strikethrough, "x «gone»"},
        {"ca‸ll", Command::inlineCode, "`ca‸ll`"},
        {"`co‸de`", Command::inlineCode, "«code»"},
        {"==mark‸==", Command::highlight, "«mark»"},
        {"  ### Title  ‸", Command::heading, "## «Title»", 2},
        {"Title‸\nnext", Command::heading, "# «Title»\nnext", 1},
        {"# Title‸", Command::heading, " «Title»", 0},
        {"Title‸", Command::heading, "(refused)", -1},
        {"- item‸", Command::unorderedList, "- «item»"},
        {"1. x‸", Command::unorderedList, "- «1. x»"},
        {"  a‸\n", Command::unorderedList, "- «  a»\n"},
        {"«a\nb\nc»", Command::orderedList, "1. «a\nb\nc»"},
        {"> quote‸", Command::blockquote, "quote‸"},
        {"‸> quote", Command::blockquote, "‸quote"},
        {"plain‸\nnext", Command::blockquote, "> ‸plain\nnext"},
        {"ab‸cd", Command::codeBlock, "ab\n```\n‸\n```\ncd"},
        {"‸", Command::codeBlock, "```\n‸\n```\n"},
        {"x\n‸", Command::horizontalRule, "x\n---\n‸"},
        {"x‸", Command::horizontalRule, "x\n---\n‸"},
        {"«word»", Command::link, "[word]()‸"},
        {"‸", Command::link, "[‸]()"},
        {"‸", Command::link, "[‸](https://a.example)", 1, "https://a.example"},
        {"a «sel» b", Command::image, "a ![]()‸ b"},
    };
    // The rows hold characters outside ASCII, the marks among them, so they are read as UTF-8
    // before they are parsed or compared.
    for (const Case &c : cases)
        EXPECT_EQ(afterCommand(QString::fromUtf8(c.before), c.command, {c.level, QString::fromUtf8(c.url)}),
                  QString::fromUtf8(c.after))
            << c.before << " with command " << int(c.command);
}

// The second round starts from the selection the first one left. After round one the text is "say
// **this** now" with only "this" selected, so the command has to find the markers outside the
// selection to take them off.
TEST(FormattingCommands, boldTwiceGivesTheTextBack)
{
    Marked m = parse(QStringLiteral("say «this» now"));
    for (int i = 0; i < 2; ++i) {
        const auto e = MarkdownFormattingCommands::apply(Command::bold, m.text, m.selection, parseDocumentCached(m.text));
        ASSERT_TRUE(e);
        // The selection of an edit counts in the changed text, so it belongs with the text after
        // the replacement. The next round parses that new text again.
        m.text.replace(e->range.location, e->range.length, e->replacement);
        m.selection = e->selection;
    }
    EXPECT_EQ(render(m.text, m.selection), QStringLiteral("say «this» now"));
}

TEST(FindReplace, matchesIgnoreCaseAndAccentsAndNeverOverlap)
{
    using FindReplace::findMatches;
    const QList<TextRange> none;
    // An empty query matches nothing, rather than matching at every position.
    EXPECT_EQ(findMatches(QString(), QStringLiteral("abc")), none);
    EXPECT_EQ(findMatches(QStringLiteral("cafe"), QStringLiteral("Café CAFE cafe")),
              (QList<TextRange>{{0, 4}, {5, 4}, {10, 4}}));
    EXPECT_EQ(findMatches(QStringLiteral("é"), QStringLiteral("E e É")), (QList<TextRange>{{0, 1}, {2, 1}, {4, 1}}));
    EXPECT_EQ(findMatches(QStringLiteral("a"), QStringLiteral("aaa")), (QList<TextRange>{{0, 1}, {1, 1}, {2, 1}}));
    // The search goes on after the end of a match: the first takes 0 to 2, the next starts at 2,
    // and the pair at 1 is passed over.
    EXPECT_EQ(findMatches(QStringLiteral("aa"), QStringLiteral("aaaa")), (QList<TextRange>{{0, 2}, {2, 2}}));
    // A decomposed accent belongs to its letter: replacing the match takes it too.
    EXPECT_EQ(findMatches(QStringLiteral("e"), QStringLiteral("e\u0301x")), (QList<TextRange>{{0, 2}}));
    // Ranges count UTF-16 units. The emoji takes two, so "x" is at 2 and not at 1.
    EXPECT_EQ(findMatches(QStringLiteral("x"), QStringLiteral("😀x")), (QList<TextRange>{{2, 1}}));
    EXPECT_EQ(findMatches(QStringLiteral("zz"), QStringLiteral("abc")), none);
}

TEST(FindReplace, theIndexIsClampedAndReplacementsGoLastFirst)
{
    EXPECT_EQ(FindReplace::clampedIndex(7, 3), 2);
    EXPECT_EQ(FindReplace::clampedIndex(-1, 3), 0);
    // With no matches there is no valid index, and 0 is the answer all the same.
    EXPECT_EQ(FindReplace::clampedIndex(5, 0), 0);
    const QString text = QStringLiteral("one two one");
    // Index 9 is beyond the two matches and is clamped to the last, which starts at 8.
    EXPECT_EQ(FindReplace::replaceCurrent(QStringLiteral("ONE"), QStringLiteral("1"), text, 9),
              (FindReplace::Replacement{{8, 3}, QStringLiteral("1")}));
    EXPECT_FALSE(FindReplace::replaceCurrent(QStringLiteral("six"), QStringLiteral("6"), text, 0));
    // Applied in this order, each range stays right. Replacing the first "one" with "1" would
    // shorten the text by two and move the other match from 8 to 6.
    const auto all = FindReplace::replaceAll(QStringLiteral("one"), QStringLiteral("1"), text);
    ASSERT_EQ(all.size(), 2);
    EXPECT_EQ(all[0].range, (TextRange{8, 3}));
    EXPECT_EQ(all[1].range, (TextRange{0, 3}));
}

} // namespace
