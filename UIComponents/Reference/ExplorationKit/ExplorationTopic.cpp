/*
 * Answers what a hub section is called, what it says about itself and where it stands, all from
 * one constant table with a row per topic. The table is indexed by the topic's enum value, while
 * the page order is worked out from the positions in the rows. Numbers from QML pass through
 * fromIndex first, so the table is read only for a declared topic, and a number outside the range
 * gets a fallback text. Titles and subtitles are stored untranslated and looked up at each call.
 */
#include "ExplorationKit/ExplorationTopic.h"

#include <QCoreApplication>
#include <array>

namespace {
using Value = ExplorationTopic::Value;

// One topic's fixed data. A new topic needs a row at the same place as its enumerator and a
// position of its own, and the positions together must run from 1 to `count` without a gap or a
// repeat, because pageOrder uses them as list places. A row left out would be zero-filled at the
// end of the array, with null texts and position 0.
struct TopicRow
{
    // Read only when the page order is built; the lookup by topic goes by the row's place in the
    // array and does not compare this field.
    Value topic;
    // Source text in English, marked for translation under the context "ExplorationTopic"; the
    // marking macro itself translates nothing.
    const char *title;
    // Counted from 1 and independent of the row's place: dotSpinner is the eighth row but stands
    // eleventh on the page.
    int position;
    // Source text, handled like the title.
    const char *subtitle;
};

// In declaration order; `position` is the section's place on the page.
const std::array<TopicRow, ExplorationTopic::count> rows{{
    {Value::recordingBar, QT_TRANSLATE_NOOP("ExplorationTopic", "Recording bar"), 1,
     QT_TRANSLATE_NOOP("ExplorationTopic", "Options for the floating control while a session is live.")},
    {Value::recordingWidget, QT_TRANSLATE_NOOP("ExplorationTopic", "Recording widget"), 2,
     QT_TRANSLATE_NOOP("ExplorationTopic", "Ten alternative treatments for the floating recording widget (the dark vertical capsule that appears while a session is live). Variants 1–5 keep the vertical column; 6–10 explore horizontal layouts. Each is a static, mid-recording mockup.")},
    {Value::noteCard, QT_TRANSLATE_NOOP("ExplorationTopic", "Note item card"), 3,
     QT_TRANSLATE_NOOP("ExplorationTopic", "Treatments for a note row in the dashboard list.")},
    {Value::noteIcon, QT_TRANSLATE_NOOP("ExplorationTopic", "Note icon"), 4,
     QT_TRANSLATE_NOOP("ExplorationTopic", "Replacing the generic doc glyph with something that identifies the note at a glance — leading with the first participant's initial. Each shown in context + a color-variation strip.")},
    {Value::askBar, QT_TRANSLATE_NOOP("ExplorationTopic", "Ask AI bar"), 5,
     QT_TRANSLATE_NOOP("ExplorationTopic", "Variants of the floating \"Ask anything\" bar pinned to the bottom of a note. All build on the current AskAnythingBar — different shapes, affordance density, and how each invites a prompt. Shown over a note surface, collapsed (resting) state.")},
    {Value::notionPage, QT_TRANSLATE_NOOP("ExplorationTopic", "Notion note page"), 6,
     QT_TRANSLATE_NOOP("ExplorationTopic", "A full replacement for the note surface: one card that morphs through Idle → Recording → Paused → Thinking → Ready, with an accumulating tab bar (Notes → +Transcript → +Summary), an inline control bar, and citation-backed summary. Each card below is a static mockup of one state in that arc, built from Velmora tokens.")},
    {Value::notionFullPage, QT_TRANSLATE_NOOP("ExplorationTopic", "Notion full page"), 7,
     QT_TRANSLATE_NOOP("ExplorationTopic", "The integrated full-page note surface — tab bar + inline control bar fused with our existing note experience. Changes from the card mockups: (1) no calendar title chip — uses our existing 24pt editable title field; (2) recording starts the moment the note opens, so there's no \"Start transcribing\" step; (3) no \"Upgrade to Business\" footer; (4) reuses our meta pills (date / participants / folder), borderless notes canvas, summary section styling, and the collapsible Your-notes / Transcript blocks.")},
    {Value::dotSpinner, QT_TRANSLATE_NOOP("ExplorationTopic", "Dot spinner"), 11,
     QT_TRANSLATE_NOOP("ExplorationTopic", "A reusable terminal-style DotSpinner (DotSpinner) — cycles monospace Braille/ASCII frames like CLI tools and agent UIs. Every preset is shown live below, plus labeled + in-context examples. Honors Reduce Motion (holds a static frame).")},
    {Value::upcomingEvents, QT_TRANSLATE_NOOP("ExplorationTopic", "Upcoming events"), 8,
     QT_TRANSLATE_NOOP("ExplorationTopic", "Five alternative visual treatments for the dashboard \"Upcoming events\" agenda card, against the shipped boxed-agenda style: timeline rail, compact rows, next-up hero, horizontal cards, and relative grouping. Each is a static mockup built from Velmora tokens.")},
    {Value::mePrompt, QT_TRANSLATE_NOOP("ExplorationTopic", "Name prompt modal"), 9,
     QT_TRANSLATE_NOOP("ExplorationTopic", "Six alternative treatments for the first-run \"What should we call you?\" prompt (MeNamePromptCard) — neater, calmer shapes against the shipped soft-purple card. Each is a static mockup built from Velmora tokens.")},
    {Value::meetingPromo, QT_TRANSLATE_NOOP("ExplorationTopic", "Meeting-detection promo"), 10,
     QT_TRANSLATE_NOOP("ExplorationTopic", "Six treatments for the \"Auto-detect your meetings\" opt-in card (MeetingDetectionPromoCard), plus placement mockups showing where the nudge could live — inline above the list, floating/sticky, a top banner, or tucked in the sidebar. Each is a static mockup built from Velmora tokens.")},
    {Value::meetingBanner, QT_TRANSLATE_NOOP("ExplorationTopic", "Meeting banner"), 17,
     QT_TRANSLATE_NOOP("ExplorationTopic", "Ten alternative treatments for the meeting-detected banner (the floating card that slides in when a meeting app starts a call). Card, compact, dark-HUD, tinted, and toast directions — each a static \"Zoom · Meeting detected\" mockup built from Velmora tokens, floated over a faux desktop.")},
    {Value::meetingReminder, QT_TRANSLATE_NOOP("ExplorationTopic", "Meeting reminder"), 18,
     QT_TRANSLATE_NOOP("ExplorationTopic", "The reminder banner that slides in a minute before a calendar meeting starts (Notifications → “Notify before a meeting starts”). Leads with the event title + time range; when the event has a video link it offers a compound “Join meeting & take note” button with a split-action dropdown, otherwise a plain “New note”. The first card is the shipped treatment; the rest explore lead-time and glyph variants.")},
    {Value::connectCalendar, QT_TRANSLATE_NOOP("ExplorationTopic", "Connect Google Calendar banner"), 12,
     QT_TRANSLATE_NOOP("ExplorationTopic", "Eight treatments for the Connect-Google-Calendar prompt. Variants 1–2 are the shipped surfaces — the homepage docked banner and the Settings → Calendar connect card — followed by six alternatives (compact line, dark HUD, accent bar, soft tint, two-action, and a centered hero card). Each is a static mockup built from Velmora tokens.")},
    {Value::calendarOnboarding, QT_TRANSLATE_NOOP("ExplorationTopic", "Connect calendar — onboarding"), 13,
     QT_TRANSLATE_NOOP("ExplorationTopic", "Six high-class directions for the Connect-Google-Calendar onboarding screen: split pitch + agenda, week-grid hero, benefit list, floating cards, a dark premium treatment, and a clean staggered stack. Each is a static full-screen mockup framed like the app window.")},
    {Value::transcriptPanel, QT_TRANSLATE_NOOP("ExplorationTopic", "Transcript panel"), 14,
     QT_TRANSLATE_NOOP("ExplorationTopic", "Ten directions for the live transcript, away from left/right chat bubbles. Across all: finished speech is regular text, the segment being spoken now is gray with a blue dot + Braille spinner trailing the live words, and the bottom turn animates the live → finished transition (static under Reduce Motion).")},
    {Value::backgroundDownload, QT_TRANSLATE_NOOP("ExplorationTopic", "Background download"), 15,
     QT_TRANSLATE_NOOP("ExplorationTopic", "Ten treatments for the background summary-model download. After the blocking transcription step, the summary model downloads in the background — progress must be visible but never block. Options vary placement (banner, toolbar chip, sidebar, toast, ring, downloads panel, setup card) plus the ticket's key states: the \"Summarise\" waiting button (§5), checksum error + retry (§4), and pause/resume (§6). Bar/ring options animate.")},
    {Value::updateBanner, QT_TRANSLATE_NOOP("ExplorationTopic", "App-update banner"), 16,
     QT_TRANSLATE_NOOP("ExplorationTopic", "Five less-abrasive treatments for the \"a new version is available\" nudge, ordered least → most prominent, plus the firmer required state. Options 1–3 are live (switchable via the Design Debug drawer); 4–5 are static mockups. Each is built from the shared app-update tokens so it matches the shipped banner.")},
    {Value::whatsNewModal, QT_TRANSLATE_NOOP("ExplorationTopic", "What's new modal"), 19,
     QT_TRANSLATE_NOOP("ExplorationTopic", "The celebratory \"what's new\" modal shown once after an update installs and the app relaunches. Two directions, each covering several features in one modal with a media slot for an auto-playing clip: a swipeable carousel and a single hero + list. The cards are live; the Live-preview panel pops the real modal over the dashboard.")},
}};

// Uses the enum value as the array index without a check, so the caller must pass a declared
// topic. This works because the enumerators count up from 0 in the order of the rows: noteCard is
// 2 and finds the third row. Moving an enumerator without its row would hand out another topic's
// texts.
const TopicRow &rowOf(Value topic) { return rows[std::size_t(topic)]; }

// The context must stay the same as in the table's QT_TRANSLATE_NOOP marks; under another one the
// lookup would miss their translations and return the source text. Translating here rather than
// when the table is built lets a later call follow a change of language.
QString translated(const char *text) { return QCoreApplication::translate("ExplorationTopic", text); }
} // namespace

QString ExplorationTopic::titleOf(Value topic) { return translated(rowOf(topic).title); }

QString ExplorationTopic::subtitleOf(Value topic) { return translated(rowOf(topic).subtitle); }

// Gives the position as stored, from 1; a list index is one less.
int ExplorationTopic::positionOf(Value topic) { return rowOf(topic).position; }

// Sorts by placing rather than comparing: each row writes its topic straight into the slot its
// position names. The reference stays valid, as the list is a local static.
const QList<ExplorationTopic::Value> &ExplorationTopic::pageOrder()
{
    // Built on the first call and kept. It holds only enum values and no texts, so a change of
    // language does not make it stale.
    static const QList<Value> order = [] {
        // Sized in full beforehand, since the rows fill the slots out of order: meetingBanner, the
        // twelfth row with position 17, is written to index 16 before connectCalendar, the next
        // but one, goes to index 11.
        QList<Value> list(count);
        for (const TopicRow &row : rows)
            list[row.position - 1] = row.topic;
        return list;
    }();
    return order;
}

// The gate between plain numbers and the enum, which the three QML methods below use before
// touching the table.
std::optional<ExplorationTopic::Value> ExplorationTopic::fromIndex(int index)
{
    // With 19 topics, 0 to 18 pass; -1, the number for the whole hub, and 19 give no topic.
    if (index < 0 || index >= count)
        return std::nullopt;
    return Value(index);
}

// Differs from title() in its fallback only: a header needs a text for the whole hub too.
QString ExplorationTopic::headerTitle(int topic)
{
    const auto t = fromIndex(topic);
    // Any number that is no topic gets the general title, not just -1.
    return t ? titleOf(*t) : QCoreApplication::translate("ExplorationTopic", "Exploration");
}

// For a section's own heading, where a number that is no topic gives an empty text instead of the
// hub's name.
QString ExplorationTopic::title(int topic)
{
    const auto t = fromIndex(topic);
    return t ? titleOf(*t) : QString();
}

// Empty for the whole hub as well, which has no subtitle of its own.
QString ExplorationTopic::subtitle(int topic)
{
    const auto t = fromIndex(topic);
    return t ? subtitleOf(*t) : QString();
}
