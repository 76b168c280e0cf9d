#include "SampleNotes.h"

namespace ReferenceSample {

namespace {

struct Row
{
    const char *group;
    const char16_t *title;
    const char16_t *time;
    const char *duration;
    const char *summary;
    QStringList tags;
    bool starred;
};

QList<NoteGroup> build()
{
    const Row rows[] = {
        {"Today", u"Q3 Strategy Review", u"2:30 PM", "47 min",
         "Discussed quarterly numbers, key wins around enterprise expansion, and the plan for the next quarter's roadmap.",
         {QStringLiteral("Engineering"), QStringLiteral("Research")}, true},
        {"Today", u"1:1 with Mira", u"11:00 AM", "32 min",
         "Career growth conversation, feedback on leadership readiness, and Q4 development goals.", {}, false},
        {"Yesterday", u"Velmora accounting product launch roadmap", u"3:15 PM", "1h 12 min",
         "Launch sequencing for AU/UK markets, localization deps, and the go/no-go criteria for the beta cohort.",
         {QStringLiteral("Accounting")}, false},
        {"Yesterday", u"Design system color tokens review", u"10:15 AM", "28 min",
         "Aligned on the Velmora blue palette, surface tokens, and the deprecation path for legacy chart colors.",
         {QStringLiteral("Design")}, false},
        {"Earlier this week", u"Sprint retrospective \u2014 CI/CD pipeline", u"Tue 4:30 PM", "55 min",
         "Pipeline flakiness ranked top concern; agreed to invest one engineer-week in test isolation and parallelization.",
         {QStringLiteral("Engineering")}, false},
        {"Earlier this week", u"Customer feedback synthesis", u"Mon 9:00 AM", "41 min",
         "Top three invoicing pain points: VAT toggling, recurring invoice templates, and bulk attachment uploads.",
         {QStringLiteral("Research"), QStringLiteral("Accounting")}, true},
        {"Earlier this week", u"Tillpoint payment gateway deep-dive", u"Mon 11:30 AM", "1h 03 min",
         "Stripe Connect onboarding, webhooks reliability, and the fallback plan if KYC verification stalls.",
         {QStringLiteral("Payments")}, false},
        {"April 2026", u"Onboarding flow redesign brainstorm", u"Apr 28 \u00B7 3:00 PM", "38 min",
         "Three-direction exploration: single-modal, gated multi-step, and progressive disclosure. Picked gated multi-step.",
         {QStringLiteral("Design")}, false},
        {"April 2026", u"Mobile app performance audit", u"Apr 24 \u00B7 9:30 AM", "44 min",
         "TTI regressions traced to bundle splitting; outlined the cold-start budget and image-loading wins.",
         {QStringLiteral("Engineering")}, false},
    };
    QList<NoteGroup> groups;
    for (const Row &r : rows) {
        const QString label = QString::fromLatin1(r.group);
        if (groups.isEmpty() || groups.last().date != label)
            groups.append(NoteGroup{QUuid::createUuid(), label, {}});
        Note n;
        n.id = QUuid::createUuid();
        n.title = QString::fromUtf16(r.title);
        n.time = QString::fromUtf16(r.time);
        n.duration = QString::fromLatin1(r.duration);
        n.summary = QString::fromLatin1(r.summary);
        n.tags = r.tags;
        n.starred = r.starred;
        n.dateGroup = QStringLiteral("Today");
        groups.last().notes.append(n);
    }
    return groups;
}

} // namespace

const QList<NoteGroup> &groups()
{
    static const QList<NoteGroup> all = build();
    return all;
}

const QList<Note> &allNotes()
{
    static const QList<Note> flat = [] {
        QList<Note> notes;
        for (const NoteGroup &g : groups()) {
            for (Note n : g.notes) {
                n.dateGroup = g.date;
                notes.append(n);
            }
        }
        return notes;
    }();
    return flat;
}

QList<QUuid> allNoteIds()
{
    QList<QUuid> ids;
    for (const Note &n : allNotes())
        ids.append(n.id);
    return ids;
}

} // namespace ReferenceSample
