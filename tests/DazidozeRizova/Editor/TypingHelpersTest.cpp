// The typing helpers and Shift+Tab as tables of (text and selection, typed
// key) → text and caret, and the quoted paste.

#include "EditorCommandCases.h"
#include "Editor/MarkdownListHandler.h"

#include <gtest/gtest.h>

using namespace DazidozeRizova;
using namespace EditorCommandCases;
namespace LH = MarkdownListHandler;

namespace {

// What the text becomes: the helper's edit, the key typed as usual, or the
// text unchanged when the key is swallowed.
QString afterTyping(const QString &marked, const QString &typed, const LH::Settings &settings = {})
{
    const Marked m = parse(marked);
    const LH::Outcome o = LH::typingHelpers(m.text, m.selection, typed, settings);
    switch (o.kind) {
    case LH::Outcome::Kind::edit:
        return applied(m.text, o.edit.range, o.edit.replacement, {o.edit.caret, 0});
    case LH::Outcome::Kind::swallow:
        return marked;
    case LH::Outcome::Kind::typeAsUsual:
        break;
    }
    return applied(m.text, m.selection, typed, {m.selection.location + typed.size(), 0});
}

struct Case {
    const char *before;
    const char *typed;
    const char *after;
};

void runTable(std::initializer_list<Case> cases, const LH::Settings &settings = {})
{
    for (const Case &c : cases)
        EXPECT_EQ(afterTyping(QString::fromUtf8(c.before), QString::fromUtf8(c.typed), settings), QString::fromUtf8(c.after))
            << "typing " << QString::fromUtf8(c.typed).toStdString() << " into " << c.before;
}

TEST(TypingHelpers, arrowsAndBrackets)
{
    runTable({
        {"a-‸", ">", "a→‸"},
        {"`a-‸`", ">", "`a->‸`"},               // inside inline code
        {"a «x» b", ">", "a >‸ b"},              // a selection is replaced
        {"[‸]", "[", "[[‸]]"},                   // after an auto-closed "]"
        {"[‸", "[", "[[‸]]"},
        {"‸", "[", "[‸]"},
        {"say «this»", "(", "say (‸)"},          // the pair replaces, it does not wrap
        {"‸", "{", "{‸}"},
        {"(‸)", ")", "()‸"},                     // steps over the closing bracket
        {"[[name‸]]", "]", "[[name]‸]"},
        {"‸)", ")", ")‸)"},                      // no bracket to close: typed
        {"a ‸", " ", "a  ‸"},
    });
    // Without pairs only the wiki link closes.
    runTable({
        {"[‸", "[", "[[‸]]"},
        {"‸", "[", "[‸"},
        {"‸", "(", "(‸"},
        {"(‸)", ")", "()‸)"},
    }, {true, false, 3});
}

TEST(TypingHelpers, returnContinuesAndEndsListsTasksAndQuotes)
{
    runTable({
        {"- item‸", "\n", "- item\n- ‸"},
        {"  * [x] done‸", "\n", "  * [x] done\n  * [ ] ‸"},   // a new task is unchecked
        {"• dot‸", "\n", "• dot\n- ‸"},
        {"9. nine‸", "\n", "9. nine\n10. ‸"},
        {"1. [ ] task‸", "\n", "1. [ ] task\n2. [ ] ‸"},
        {"- it‸em", "\n", "- it\n- ‸em"},                      // the rest moves to the new item
        {"a\n- ‸", "\n", "a\n‸"},                               // an empty item ends the list
        {"3. ‸\nb", "\n", "‸\nb"},
        {"> quote‸", "\n", "> quote\n> ‸"},
        {"> ‸", "\n", "‸"},
        {"   >> deep‸", "\n", "   >> deep\n   >> ‸"},
        {"plain‸", "\n", "plain\n‸"},
        {"١. arabic digits‸", "\n", "١. arabic digits\n‸"},  // ASCII digits only
        {"99999999999999999999. big‸", "\n", "99999999999999999999. big\n‸"},
    });
    // Without the helpers Return types a line feed.
    runTable({{"- item‸", "\n", "- item\n‸"}}, {false, true, 3});
}

TEST(TypingHelpers, returnClosesAnOpenedCodeFence)
{
    runTable({
        {"```swift‸", "\n", "```swift\n‸\n```"},
        {"text\n```‸\nmore", "\n", "text\n```\n‸\n```\nmore"},
        {"```swift‸\n\n```", "\n", "```swift\n‸\n\n```"},       // a fence follows: typed
        {"```\ncode\n```\n```py‸", "\n", "```\ncode\n```\n```py\n‸\n```"},
        {"```\n- a‸\n```", "\n", "```\n- a\n‸\n```"},           // no list inside code
    });
}

TEST(TypingHelpers, tabIndentsListLinesUpToTheDeepestLevel)
{
    runTable({
        {"- a‸", "\t", "\t- a‸"},
        {"x\n- a‸", "\t", "x\n\t- a‸"},
        {"-bare‸", "\t", "\t-bare‸"},
        {"\t\t\t- a‸", "\t", "\t\t\t- a‸"},     // swallowed at level 3
        {"      - a‸", "\t", "      - a‸"},
        {"para‸", "\t", "para\t‸"},
        {"```\n- a‸\n```", "\t", "```\n- a\t‸\n```"},
    });
    runTable({{"- a‸", "\t", "- a\t‸"}}, {false, true, 3});
}

TEST(TypingHelpers, shiftTabOutdentsListLines)
{
    struct Row {
        const char *before;
        bool handled;
        const char *after;
    };
    const Row rows[] = {
        {"\t- a‸", true, "- a‸"},
        {"    - a‸", true, "  - a‸"},
        {" - a‸", true, " - a‸"},          // level 0: nothing to take
        {"- a‸", true, "- a‸"},
        {"  • a‸", true, "  • a‸"},        // a "•" item at level 1 stays
        {"x\n\t\t1. a‸", true, "x\n\t1. a‸"},
        {"\tplain‸", true, "plain‸"},
        {"plain‸", false, "plain‸"},
    };
    for (const Row &r : rows) {
        const Marked m = parse(QString::fromUtf8(r.before));
        const auto out = LH::outdentListLine(m.text, m.selection);
        EXPECT_EQ(out.handled, r.handled) << r.before;
        const QString after = out.edit ? applied(m.text, out.edit->range, out.edit->replacement, {out.edit->caret, 0})
                                       : render(m.text, m.selection);
        EXPECT_EQ(after, QString::fromUtf8(r.after)) << r.before;
    }
}

TEST(TypingHelpers, listLevelsAndFences)
{
    EXPECT_EQ(LH::listIndentLevel(u"\t\t"), 2);
    EXPECT_EQ(LH::listIndentLevel(u"     "), 2);
    EXPECT_EQ(LH::listIndentLevel(u"\t   "), 2);
    EXPECT_TRUE(LH::fenceFollows(0, QStringLiteral("a```")));
    EXPECT_FALSE(LH::fenceFollows(2, QStringLiteral("```a")));
    EXPECT_FALSE(LH::fenceFollows(4, QStringLiteral("```a")));
}

TEST(TypingHelpers, pastedLinesStayQuoted)
{
    const QString text = QStringLiteral("> quoted\nplain");
    EXPECT_EQ(LH::quotePastedText(QStringLiteral("one\ntwo"), 8, text), QStringLiteral("one\n> two"));
    EXPECT_EQ(LH::quotePastedText(QStringLiteral("one\ntwo"), 12, text), QStringLiteral("one\ntwo"));
    EXPECT_EQ(LH::quotePastedText(QStringLiteral("one"), 8, text), QStringLiteral("one"));
    EXPECT_EQ(LH::quotePastedText(QStringLiteral("a\nb"), 99, text), QStringLiteral("a\nb"));
}

} // namespace
