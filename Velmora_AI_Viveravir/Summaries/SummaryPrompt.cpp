/*
 * Builds the single prompt text sent to the model for a summary. The meeting's duration label is
 * parsed into minutes, which choose the density guidance placed between the two fixed halves of
 * the head. Participants, notes and duration follow, and the transcript comes last, cut to the
 * room that the other parts leave in the budget. The functions keep no state apart from their
 * compiled patterns.
 */
#include "SummaryPrompt.h"

#include "Summaries/TextLength.h"

#include <QRegularExpression>

namespace {

// Lines 1 to 24 of the head, each ended by a line feed.
const char kHeadBeforeGuidance[] = R"HEAD(You are a meeting-notes assistant. The user just finished a meeting and wants a thorough structured summary — not a one-liner.

Output GitHub-flavored MARKDOWN only — NO code fences, NO JSON, NO prose before or after the summary. Use exactly this structure:

# <title: noun phrase, 3-6 words, describing the meeting>

## Key decisions
- <bullet>

## Action items
- <Owner> → <task> (due <when, optional>)

## Discussion notes
- <bullet>

Formatting:
- The first line is a single `#` H1 with the title. Each section is a `##` H2 heading followed by `-` bullet lines. Nothing else — no bold section labels, no numbered lists, no sub-bullets.

Coverage — what to capture:
- **Key decisions**: every concrete choice made — direction picked, approach agreed on, scope set, tools / vendors selected, dates locked. If only one decision was made, just one bullet is fine.
- **Action items**: every task someone committed to. When the owner is clear, prefix with it: "<Owner> → <task>". When NO owner is identifiable, write just the task — do NOT write "Someone →" or any placeholder owner. Add "(due <when>)" only when a due date was actually mentioned; if no due date was given, omit the parenthetical entirely — never write "(due N/A)", "(due TBD)", or "(due unknown)". Only list action items that appear in the transcript — never invent or carry over an example.
- **Discussion notes**: the substantive points raised — context behind the decisions, alternatives considered, blockers / risks / open questions, customer or data points mentioned, anything a team member who missed the meeting would want to know. This is usually the longest section.

Density target:
)HEAD";

// The line feed after the guidance, an empty line and the rules.
const char kHeadAfterGuidance[] = R"HEAD(

Rules:
- Section headings must be exactly: "Key decisions", "Action items", "Discussion notes".
- NEVER repeat a bullet, and NEVER write two bullets that describe the same thing. Before adding a bullet, check the ones you've already written in that section: if it restates an existing bullet — even with different wording, a reordered sentence, or an extra qualifier like "later" / "again" / "as well" / "too" tacked on — do NOT add it. Merge any extra detail into the single existing bullet instead. For example, "Person A → Check task" and "Person A → Check task later" are the SAME action item — write it ONCE. Duplicate or near-duplicate bullets are a defect.
- If a section genuinely has nothing, omit that `##` heading entirely — do NOT pad with filler bullets. "No decisions made" is better expressed by omitting the Key decisions section.
- Each bullet is one complete sentence. No sub-bullets, no nested lists.
- Be faithful to the transcript. Do NOT invent decisions, names, dates, numbers, or commitments that aren't actually in it. If something was vague, keep it vague — don't sharpen.
- Use the participants' real names from the participants block when attributing speech or action items. If the owner of an action item isn't clear, omit the owner entirely — state just the task, with no placeholder like "Someone".
- Title is a noun phrase (e.g. "Q3 strategy review"). Do NOT prefix with "Meeting about…".)HEAD";

// These sizes are in the units of graphemeCount(), not bytes or model tokens. The minimum keeps
// some transcript in the prompt however long the other parts are.
constexpr qsizetype kPromptBudget = 28000;
constexpr qsizetype kBudgetSlack = 32;
constexpr qsizetype kMinimumTranscript = 2000;

// The number written by the digits of a match; 0 when they are no valid integer.
int digitsOf(const QString &matched)
{
    // Takes the whole match, unit included, and keeps its digits: "45 min" gives 45. A number too
    // large for int fails to convert and gives 0.
    QString digits;
    for (const QChar c : matched)
        if (c.isDigit())
            digits.append(c);
    bool ok = false;
    const int value = digits.toInt(&ok);
    return ok ? value : 0;
}

} // namespace

int meetingMinutes(const QString &durationLabel)
{
    // The patterns look for lower-case units, so the label is lowered before matching.
    static const QRegularExpression hoursPattern(QStringLiteral("(\\d+)\\s*h"));
    static const QRegularExpression minutesPattern(QStringLiteral("(\\d+)\\s*m"));
    static const QRegularExpression minPattern(QStringLiteral("(\\d+)\\s*min"));
    const QString label = durationLabel.toLower();
    const QRegularExpressionMatch hours = hoursPattern.match(label);
    if (hours.hasMatch()) {
        // Minutes are searched only after the hour part, so the hour's own digits cannot be taken
        // for them. "1h 30m" leaves " 30m" and gives 1 * 60 + 30 = 90; "2h" has no minutes and
        // gives 120.
        const QString rest = label.mid(hours.capturedEnd());
        const QRegularExpressionMatch minutes = minutesPattern.match(rest);
        return digitsOf(hours.captured(0)) * 60 + (minutes.hasMatch() ? digitsOf(minutes.captured(0)) : 0);
    }
    // Without an hour part the unit has to begin with "min": "45 min" gives 45. A label that
    // matches neither form gives 0.
    const QRegularExpressionMatch minutes = minPattern.match(label);
    return minutes.hasMatch() ? digitsOf(minutes.captured(0)) : 0;
}

QString summaryDensityGuidance(const QString &label)
{
    // The limits belong to the longer class: 9 minutes is short, 10 is medium and 30 is long. A
    // label that cannot be parsed counts as 0 minutes and gets the short wording. The label itself
    // is quoted unchanged.
    const int minutes = meetingMinutes(label);
    if (minutes < 10)
        return QStringLiteral("Short meeting (") + label
            + QString::fromUtf8("). Aim for 1-3 bullets per section. Don't pad — if the meeting was brief, the summary should be brief.");
    if (minutes < 30)
        return QStringLiteral("Medium meeting (") + label
            + QStringLiteral("). Aim for 3-6 bullets per section, with Discussion notes typically being the longest. Capture every distinct "
                             "topic raised")
            + QString::fromUtf8(" — one bullet per topic, not one per meeting.");
    return QStringLiteral("Long meeting (") + label
        + QStringLiteral("). Aim for 5-8 bullets per section, with Discussion notes typically being the longest (8+ is fine if the meeting "
                         "covered many topics). Capture every distinct topic, decision, and open question")
        + QString::fromUtf8(" — a teammate who missed this meeting should be able to catch up from the summary alone.");
}

QString buildSummaryPrompt(const SummarizationInput &input)
{
    const QString head = QString::fromUtf8(kHeadBeforeGuidance) + summaryDensityGuidance(input.durationLabel)
        + QString::fromUtf8(kHeadAfterGuidance);
    // An empty block adds nothing, not even its blank line, so the prompt has no gap where
    // participants would be.
    const QString participants = input.participantsBlock.isEmpty() ? QString() : QStringLiteral("\n\n") + input.participantsBlock;
    // Notes are trimmed only to test for content; when there is some, they go in with their
    // original spacing.
    const QString notes = input.userNotes.trimmed().isEmpty()
        ? QString()
        : QStringLiteral("\n\nThe user's own notes during the meeting (treat as a hint, not gospel):\n") + input.userNotes;
    const QString duration = QStringLiteral("\n\nMeeting duration: ") + input.durationLabel;

    const qsizetype overhead = graphemeCount(head) + graphemeCount(participants) + graphemeCount(notes) + graphemeCount(duration);
    // With an overhead of 6000 the transcript may take 28000 - 32 - 6000 = 21968. With 27000 the
    // remainder is 968, so the minimum of 2000 applies and the prompt goes over the budget. Taking
    // the larger value also keeps the limit from becoming negative.
    const qsizetype limit = std::max(kPromptBudget - kBudgetSlack - overhead, kMinimumTranscript);
    // The cut keeps the start of the transcript and drops its end, and the added notice tells the
    // model that text is missing. A transcript of exactly the limit is kept whole.
    const QString transcript = graphemeCount(input.transcript) > limit
        ? graphemePrefix(input.transcript, limit) + QStringLiteral("\n\n(Transcript truncated for length.)")
        : input.transcript;

    // The order has to match the parts counted in overhead; a new part added here needs counting
    // there too, or it takes room that was given to the transcript.
    return head + participants + notes + duration + QStringLiteral("\n\nTranscript:\n") + transcript;
}
