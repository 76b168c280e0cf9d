/*
 * Supplies fixed summary texts as NoteSummary values, put together in memory on each call. The
 * section helper turns UTF-16 literals into a titled list of bullets with an identifier of its
 * own; sample wraps three such sections in a complete summary, and sampleSections returns the
 * sections for a chosen template, borrowing those of sample for the general one. Nothing is cached
 * or shared between calls, so callers may change what they receive.
 */
#include "ReferenceSummaries.h"

#include <QUuid>
#include <initializer_list>

namespace ReferenceSummaries {

namespace {

// The canned texts, exactly: arrows, dashes and curly quotes included.
NoteSummary::Section section(const char16_t *title, std::initializer_list<const char16_t *> bullets)
{
    // The random identifier makes two builds of the same section differ even though their text is
    // equal. Code that has to recognise a section later must keep the built value and not call
    // again.
    NoteSummary::Section s;
    s.id = QUuid::createUuid();
    s.title = QString::fromUtf16(title);
    // No length is passed, so each literal is read up to its terminating zero. Leading spaces are
    // kept, which matters because four of them mark a sub-point.
    for (const char16_t *b : bullets)
        s.bullets << QString::fromUtf16(b);
    return s;
}

} // namespace

// Only the date and the section identifiers vary between calls; the title, the duration label and
// the texts are constant. Fields not set here keep their defaults.
NoteSummary sample(const QDateTime &now)
{
    NoteSummary summary;
    summary.title = QStringLiteral("Q3 Strategy Review");
    summary.date = now;
    summary.durationLabel = QStringLiteral("47 min");
    // Order carries meaning: a sub-point is tied to its parent only by following it in the list.
    // In the first section the two indented bullets belong to the feature flag bullet above them,
    // so moving a bullet means moving its sub-points too.
    summary.sections = {
        section(u"Key decisions",
                {u"Ship model-download behind a feature flag for the first beta cohort.",
                 u"    Rolls out to the first 50 beta users only.", u"    Kill-switch stays in for the first week.",
                 u"Engineering invests one engineer-week into CI test isolation.",
                 u"Design extends the dashboard polish work by one sprint."}),
        section(u"Action items",
                {u"Tamsin \u2192 align with marketing on launch sequence (due Fri).",
                 u"Osmund \u2192 audit current Stripe webhook reliability.",
                 u"    Focus on retry + idempotency edge cases.",
                 u"Soren \u2192 finalize storage indicator copy before freeze."}),
        section(u"Discussion notes",
                {u"Top blocker called out was CI flakiness; perceived as the biggest tax on velocity.",
                 u"Three clear wins for the invoicing flow surfaced: VAT toggling, recurring templates, bulk attachments.",
                 u"Design tokens vs Electron port: align on the Velmora blue palette and deprecate legacy chart colors."}),
    };
    return summary;
}

// Returns sections only, without title, date or duration. The time is merely passed on to sample,
// whose date is then dropped, so it has no effect on the result for any template.
QList<NoteSummary::Section> sampleSections(SummaryTemplate summaryTemplate, const QDateTime &now)
{
    switch (summaryTemplate) {
    // Builds the whole summary and keeps its sections, so the general texts exist in one place and
    // a change in sample shows up here as well.
    case SummaryTemplate::general: return sample(now).sections;
    case SummaryTemplate::oneToOne:
        return {
            section(u"Wins & highlights", {u"Shipped the model-download gate ahead of the sprint goal.",
                                           u"Positive feedback from the first beta cohort on invoicing speed."}),
            section(u"Challenges & blockers", {u"CI flakiness is eating focus time; wants dedicated isolation work.",
                                               u"    Feels it's the biggest tax on velocity right now."}),
            section(u"Growth & feedback", {u"Ready to take more ownership of the design-tokens migration.",
                                           u"Agreed to pair with Osmund on the Stripe webhook audit."}),
            section(u"Action items", {u"Align with marketing on the launch sequence (due Fri).",
                                      u"Draft a one-pager on the CI isolation proposal."}),
        };
    case SummaryTemplate::userInterview:
        return {
            section(u"Background", {u"Runs a small accounting practice; 6 staff, ~120 clients.",
                                    u"Currently stitches invoicing across two tools."}),
            section(u"Pain points", {u"Recurring invoices are manual and error-prone.",
                                     u"    Wants templates with VAT toggling baked in.",
                                     u"Bulk attachments are a recurring frustration at month-end."}),
            section(u"Feature requests", {u"Recurring invoice templates.",
                                          u"Smarter receipt matching with higher auto-categorization."}),
            section(u"Notable quotes", {u"\u201CIf recurring invoices just worked, you'd save me a day a month.\u201D"}),
        };
    case SummaryTemplate::sales:
        return {
            section(u"Company overview", {u"Mid-market SaaS, expanding into AU/UK markets.",
                                          u"Evaluating Velmora to replace a legacy billing stack."}),
            section(u"Pain points", {u"Localization gaps \u2014 GST, ABN, Tax Invoice compliance.",
                                     u"Webhook reliability concerns around Stripe retries."}),
            section(u"Objections", {u"Wants assurance on data residency.", u"    Asked about kill-switch + rollback guarantees."}),
            section(u"Next steps", {u"Send the AU localization brief and a security one-pager.",
                                    u"Schedule a technical deep-dive with their eng lead."}),
        };
    // Leaves the switch for the return below, which therefore also serves any value outside the
    // enumerators and gives the function a result on every path. With no default label, compilers
    // can warn when a new template has no case.
    case SummaryTemplate::brainstorm: break;
    }
    // Unlike the cases above, these sections have no indented bullets, so all their entries are
    // top-level points.
    return {
        section(u"Ideas raised", {u"Feature-flag the model download for a 50-user beta.",
                                  u"Invest one engineer-week into CI test isolation.",
                                  u"Deprecate legacy chart colors; unify on Velmora blue."}),
        section(u"Themes", {u"Velocity is bottlenecked by flaky infra, not scope.", u"Invoicing has the clearest near-term wins."}),
        section(u"Promising directions", {u"Recurring templates + VAT toggling as a bundled release.",
                                          u"Magic receipt match accuracy push."}),
        section(u"Parking lot", {u"Electron port timing \u2014 revisit after the freeze.",
                                 u"Storage indicator copy \u2014 needs a final pass."}),
    };
}

} // namespace ReferenceSummaries
