/*
 * Defines the fixed answer script and, for each block, its identifier text and the pause that
 * follows it. AnswerRun reads the script by position, so the order of the list is both the playing
 * order and the row order. Pauses are fixed for steps, headings and dividers, and grow with the
 * text for paragraphs and bullets.
 */
#include "AskAIWindows/AskChatBlocks.h"

#include "Summaries/TextLength.h"

using namespace std::chrono_literals;

QString AnswerBlock::id() const
{
    switch (kind) {
    case Kind::thought: return QStringLiteral("thought:") + text;
    case Kind::text: return QStringLiteral("text:") + text;
    case Kind::tool: return QStringLiteral("tool:") + text;
    case Kind::heading: return QStringLiteral("heading:") + text;
    case Kind::subheading: return QStringLiteral("subheading:") + text;
    // The number is part of the id, so bullets with the same text but different numbers stay
    // distinct.
    case Kind::bullet: return QStringLiteral("bullet:%1:").arg(number) + text;
    case Kind::divider: return QStringLiteral("divider");
    }
    // Reached only by a value outside the enumerators, since each of them returns above.
    return {};
}

std::chrono::milliseconds AnswerBlock::revealPause() const
{
    switch (kind) {
    case Kind::thought:
    case Kind::tool: return 750ms;
    case Kind::heading:
    case Kind::subheading:
    case Kind::divider: return 110ms;
    case Kind::text:
    // "Here's your week recap:" has 23 characters, so it waits 5 * 23 + 140 = 255 ms.
    case Kind::bullet: return AnswerScript::perCharacter * graphemeCount(text) + 140ms;
    }
    return 0ms;
}

namespace AnswerScript {

const std::vector<AnswerBlock> &canned()
{
    using K = AnswerBlock::Kind;
    // Built on the first call and kept for the life of the process, so references to its blocks
    // stay valid between reveals.
    static const std::vector<AnswerBlock> blocks = {
        {K::thought, QStringLiteral("Thought for 1s")},
        {K::text, QString::fromUtf8("Today is Thursday, so let me pull this week's meetings (June 1–4) to build your recap.")},
        {K::tool, QStringLiteral("List 2 of your attended meetings from this week")},
        {K::tool, QStringLiteral("Looked deeper into 2 notes")},
        {K::thought, QStringLiteral("Thought for 1s")},
        {K::text, QStringLiteral("Here's your week recap:")},
        {K::divider, QString()},
        {K::heading, QString::fromUtf8("📋 Week Recap — June 1–4, 2026")},
        {K::subheading, QStringLiteral("Website Editor UX")},
        {K::bullet, QStringLiteral("Reviewed and iterated on the two-tab layout (AI chat as primary, UI controls as secondary)"), 1},
        {K::bullet, QStringLiteral("Replaced the back button with a menu to reduce accidental dashboard navigation; menu also surfaces website settings"), 2},
        {K::bullet, QStringLiteral("Flagged padding and spacing inaccuracies from the design-tool hand-off; work currently continues in the prototype rather than the production repository"), 3},
        {K::bullet, QStringLiteral("Identified publish flow polish as the next priority"), 4},
    };
    return blocks;
}

} // namespace AnswerScript
