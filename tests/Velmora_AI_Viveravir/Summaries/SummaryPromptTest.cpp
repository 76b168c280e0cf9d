/*
 * Checks the text that is sent to the summary model. One test compares a whole prompt with a
 * stored fixture; the others look at how the duration label sets the guidance, how empty parts are
 * left out and how a long transcript is cut. Lengths are counted in characters as a reader sees
 * them, not in code units.
 */
#include "Summaries/SummaryPrompt.h"
#include "Summaries/TextLength.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

QString fixture(const QString &name)
{
    QFile file(QStringLiteral(VELMORA_TEST_DIR "/fixtures/") + name);
    // Not fatal: a missing fixture is recorded as a failure and then reads as empty text.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    return QString::fromUtf8(file.readAll());
}

const QString kShortFive = QString::fromUtf8(
    "Short meeting (5 min). Aim for 1-3 bullets per section. Don't pad — if the meeting was brief, the summary should be brief.");

} // namespace

TEST(SummaryPromptTest, FixtureMeetingGivesTheExactPrompt)
{
    SummarizationInput input;
    input.transcript = fixture(QStringLiteral("meeting_transcript.txt"));
    input.userNotes = fixture(QStringLiteral("meeting_notes.txt"));
    input.participantsBlock = fixture(QStringLiteral("meeting_participants.txt"));
    input.durationLabel = QStringLiteral("12 min");
    EXPECT_EQ(buildSummaryPrompt(input).toStdString(), fixture(QStringLiteral("summary_prompt_expected.txt")).toStdString());
}

TEST(SummaryPromptTest, MinutesAndGuidanceFromTheLabel)
{
    struct Case
    {
        QString label;
        int minutes;
        const char *kind;
    };
    // The guidance changes at 10 and at 30 minutes, so 9, 10, 29 and 30 are tried. Hours are added
    // up, "1h 5m" being 60 + 5 = 65, in either letter case; "<1 min" counts as 1, and a label
    // without a number as 0.
    const Case cases[] = {
        {QStringLiteral("0 min"), 0, "Short"}, {QStringLiteral("<1 min"), 1, "Short"}, {QStringLiteral("9 min"), 9, "Short"},   {QStringLiteral("10 min"), 10, "Medium"},
        {QStringLiteral("29 min"), 29, "Medium"}, {QStringLiteral("30 min"), 30, "Long"}, {QStringLiteral("1h 5m"), 65, "Long"}, {QStringLiteral("2h 0m"), 120, "Long"},
        {QStringLiteral("2H 7M"), 127, "Long"}, {QStringLiteral("soon"), 0, "Short"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(meetingMinutes(c.label), c.minutes) << c.label.toStdString();
        EXPECT_TRUE(summaryDensityGuidance(c.label).startsWith(QString::fromUtf8(c.kind) + QStringLiteral(" meeting (") + c.label + QStringLiteral(")."))) << c.label.toStdString();
    }
}

TEST(SummaryPromptTest, EmptyPartsAddNothing)
{
    SummarizationInput input;
    input.transcript = QStringLiteral("Me: hi");
    // Notes made of nothing but white space count as empty, so their section must not appear.
    input.userNotes = QStringLiteral(" \n\t\n ");
    input.durationLabel = QStringLiteral("5 min");
    const QString prompt = buildSummaryPrompt(input);
    EXPECT_TRUE(prompt.contains(kShortFive + QStringLiteral("\n\nRules:\n")));
    EXPECT_TRUE(prompt.endsWith(QStringLiteral("Do NOT prefix with \"Meeting about…\".") + QStringLiteral("\n\nMeeting duration: 5 min\n\nTranscript:\nMe: hi")));
    EXPECT_FALSE(prompt.contains(QStringLiteral("own notes")));
}

TEST(SummaryPromptTest, TranscriptIsCutToTheBudgetInCharacters)
{
    // Head (1,659 + guidance + 1,422) and the duration part make the overhead.
    const qsizetype overhead = 1659 + graphemeCount(kShortFive) + 1422 + QStringLiteral("\n\nMeeting duration: 5 min").size();
    // The guidance has 122 characters and the duration part 25, so the overhead is 1659 + 122 +
    // 1422 + 25 = 3228, which leaves 28000 - 32 - 3228 = 24740 for the transcript. Changing the
    // prompt's fixed wording means changing these numbers.
    const qsizetype limit = 28000 - 32 - overhead;
    const QString accent = QString::fromUtf8("e\u0301"); // one character, two code units
    const QString note = QStringLiteral("\n\n(Transcript truncated for length.)");

    SummarizationInput input;
    input.durationLabel = QStringLiteral("5 min");
    input.transcript = accent.repeated(limit);
    QString prompt = buildSummaryPrompt(input);
    EXPECT_TRUE(prompt.endsWith(QStringLiteral("Transcript:\n") + accent.repeated(limit))) << "exactly the limit is kept whole";

    // One character over the limit: the last one goes and the note is added after the full 24740.
    input.transcript = accent.repeated(limit + 1);
    prompt = buildSummaryPrompt(input);
    EXPECT_TRUE(prompt.endsWith(QStringLiteral("Transcript:\n") + accent.repeated(limit) + note));

    // Long notes shrink the budget, never below 2,000 characters.
    input.userNotes = QStringLiteral("n").repeated(40000);
    // Notes of 40000 characters use up more than the whole budget, so the floor of 2000 applies
    // and one of the 2001 characters is cut. The prompt then goes past 28000, as the notes
    // themselves aren't shortened to fit.
    input.transcript = QStringLiteral("t").repeated(2001);
    prompt = buildSummaryPrompt(input);
    EXPECT_TRUE(prompt.endsWith(QStringLiteral("Transcript:\n") + QStringLiteral("t").repeated(2000) + note));
    EXPECT_GT(prompt.size(), 28000);
}
