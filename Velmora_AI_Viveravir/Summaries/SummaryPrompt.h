#pragma once

#include <QString>

// What is known about a finished meeting, as the summary prompt needs it.
struct SummarizationInput
{
    QString transcript;        // "Me: ..." / "Them: ..." paragraphs, blank line between
    QString userNotes;         // possibly empty
    QString participantsBlock; // "Participants in this meeting:\n- ..." or empty
    QString durationLabel;     // "0 min", "<1 min", "12 min", "1h 5m"
};

// The one prompt the local model answers with a markdown summary: title,
// three fixed sections, bullets scaled to the meeting's length, and the
// transcript cut to a character budget.
QString buildSummaryPrompt(const SummarizationInput &input);

// The one-line bullet budget for a meeting of that length.
QString summaryDensityGuidance(const QString &durationLabel);

// Whole minutes written in a duration label ("1h 5m" -> 65, "<1 min" -> 1);
// 0 when it holds no length.
int meetingMinutes(const QString &durationLabel);
