/*
 * Keeps the title edit and the template regeneration of a note body. Choosing a template hides the
 * summary and schedules one delayed call, which builds the sections through m_sections and reveals
 * them. m_pending is the handle of that call, so at most one waits at a time.
 */
#include "NotePage/ReadyPhaseState.h"

#include <QDateTime>
#include <QVariantMap>

namespace {

QVariantList sectionMaps(ReferenceSummaries::SummaryTemplate t)
{
    QVariantList list;
    // The clock is read when the sections are built, after the delay, not when the template is
    // picked.
    for (const NoteSummary::Section &s : ReferenceSummaries::sampleSections(t, QDateTime::currentDateTime()))
        list.append(QVariantMap{{QStringLiteral("title"), s.title}, {QStringLiteral("bullets"), s.bullets}});
    return list;
}

} // namespace

ReadyPhaseState::ReadyPhaseState(QObject *parent) : QObject(parent), m_sections(sectionMaps) {}

// A let-go handle does not stop its call.
ReadyPhaseState::~ReadyPhaseState()
{
    // The scheduled lambda captures this, so it must not fire once the object is gone.
    if (m_pending)
        m_pending->cancel();
}

void ReadyPhaseState::setSections(std::function<QVariantList(ReferenceSummaries::SummaryTemplate)> sections)
{
    m_sections = std::move(sections);
}

void ReadyPhaseState::setTitleDraft(const QString &draft)
{
    if (draft == m_draft)
        return;
    m_draft = draft;
    emit titleDraftChanged();
}

void ReadyPhaseState::beginEditingTitle(const QString &current)
{
    // Filled before the editing flag signals, so a field opening on that signal finds its text. A
    // call during an edit overwrites the draft.
    setTitleDraft(current);
    if (!m_editing) {
        m_editing = true;
        emit isEditingTitleChanged();
    }
}

void ReadyPhaseState::commitTitle(const QString &current)
{
    if (!m_editing)
        return;
    const QString candidate = m_draft.trimmed();
    // Cleared before any signal, so a commit re-entered from a handler stops at the guard above.
    m_editing = false;
    emit isEditingTitleChanged();
    if (!candidate.isEmpty() && candidate != current)
        emit titleCommitted(candidate);
}

void ReadyPhaseState::chooseTemplate(int value)
{
    const auto picked = ReferenceSummaries::SummaryTemplate(value);
    if (value < 0 || value > int(ReferenceSummaries::SummaryTemplate::brainstorm) || picked == m_template)
        return;
    m_template = picked;
    emit selectedTemplateChanged();
    emit summaryTabRequested();
    setRegenerating(true);
    setRevealed(false);
    // Only the latest pick lands: an earlier one would show the wrong
    // template's sections until the later one woke.
    if (m_pending)
        m_pending->cancel();
    DelayScheduler &scheduler = m_scheduler ? *m_scheduler : DelayScheduler::qtTimers();
    m_pending = scheduler.schedule(templateDelay, [this, picked] {
        m_pending.reset();
        // Stored before the flags change, so whoever reacts to the reveal already reads the new
        // sections.
        m_override = m_sections(picked);
        m_hasOverride = true;
        emit overrideChanged();
        setRegenerating(false);
        setRevealed(true);
    });
}

void ReadyPhaseState::reveal() { setRevealed(true); }

void ReadyPhaseState::setRegenerating(bool on)
{
    if (on == m_regenerating)
        return;
    m_regenerating = on;
    emit regeneratingChanged();
}

void ReadyPhaseState::setRevealed(bool on)
{
    if (on == m_revealed)
        return;
    m_revealed = on;
    emit revealedChanged();
}
