#include "States/SampleTranscript.h"

#include <QStringList>
#include <iterator>

const QList<TranscriptPanel::Entry> &sampleTranscriptEntries()
{
    // A function-local static: its first use builds it once, thread-safely.
    static const QList<TranscriptPanel::Entry> entries = [] {
        const char *const times[] = {
            "00:00", "00:32", "01:05", "01:12", "01:45", "02:18", "02:40", "03:15", "03:38", "04:02", "04:25",
            "04:58", "05:20", "05:46", "06:10", "06:33", "07:01", "07:28", "07:52", "08:15", "08:40", "09:03",
            "09:30", "09:55", "10:20", "10:44", "11:08", "11:30", "11:52", "12:15", "12:33", "12:48",
        };
        const char *const texts[] = {
            "Alright, let's start with the accounting product launch. Where are we on the new market?",
            "Tax defaults are localised now, VAT rates included. The invoice wording still needs a pass from the regional team.",
            "Good. Can we get that review done by Thursday, so legal has a day to look at it, too?",
            "Yes, they already booked the time for Wednesday afternoon.",
            "And receipt categorisation? Last week it was still mislabelling travel expenses as meals.",
            "It's much better. We're at about ninety-one percent on the test set, up from eighty-four, and travel is mostly fixed.",
            "What happens with the items it isn't sure about at all?",
            "Anything under the confidence threshold goes to manual review instead of being filed automatically, with a small badge.",
            "Where did we set the threshold, and who picked the number?",
            "At zero point eight for now. We can raise it once we see real traffic from the new market.",
            "Then what accuracy figure do we promise in the launch copy? Marketing keeps asking me for a number.",
            "I'd say \"most receipts sorted automatically\" and keep numbers out of it until we have a month of live data.",
            "Fair. Let's switch to the pipeline retro. Those red builds blocked a release last week, and people noticed.",
            "Three days of red builds. Most of it came from flaky tests, not real failures.",
            "That's brutal. What's the plan?",
            "Quarantine the flaky suite so it stops blocking merges, then spend a week on the timing problems underneath it.",
            "How often do they actually fail when nothing has changed?",
            "Roughly one run in six. Almost all of them wait on a fixed sleep somewhere instead of waiting for the real event.",
            "A week sounds right to me. Who owns it?",
            "I'll take it, with one person from the platform team who knows the runners well.",
            "Did the pipeline catch anything useful in all that noise?",
            "It did. A snapshot test caught a layout regression in the invoice screen before the release went out to anyone.",
            "Nice, that's exactly what it's for. And the currency formatting thing from Tuesday?",
            "That was a near miss. Amounts in one locale showed a comma where the decimal point belonged, on the totals line.",
            "Do we have a test for that now?",
            "We added one per supported locale, and they all run on every merge, so it can't slip through quietly again.",
            "How confident are we in the release freeze on Friday, honestly?",
            "Pretty confident. The open bugs are cosmetic, and none of them touch the numbers or the exports.",
            "Who still needs to sign off before Friday?",
            "Just finance. I sent them the build this morning and expect an answer tomorrow before lunch.",
            "Great. I'll send the follow-ups: invoice wording, threshold review, flaky suite, finance sign-off.",
            "Agreed. See you all at standup.",
        };
        static_assert(std::size(times) == 32 && std::size(texts) == 32);
        QList<TranscriptPanel::Entry> rows;
        rows.reserve(32);
        for (int i = 0; i < 32; ++i)
            rows.append({i, QString::fromLatin1(times[i]), QString::fromUtf8(texts[i]), i % 2 == 0});
        return rows;
    }();
    return entries;
}
