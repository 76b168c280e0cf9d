/*
 * Keeps editable drafts of a note's title, notes and summary apart from the page's saved values,
 * and works out which tabs are listed and what the buttons offer. Typing in the notes or summary
 * changes the draft at once and restarts a single-shot timer; when it fires, the draft goes to the
 * page's edits object. Changed page values come back through onOutsideNotes and onOutsideSummary,
 * which tell echoes of this model's own commits from edits made elsewhere. A page must be set
 * before appear, which loads the drafts and the baselines that revert returns to.
 */
#include "NoteScreen/ReadyPhaseModel.h"

#include "NoteScreen/ReadyTranscriptTabModel.h"

using NoteTab = NotePageModel::NoteTab;

ReadyPhaseModel::ReadyPhaseModel(QObject *parent)
    : QObject(parent)
{
    m_autosave.setSingleShot(true);
    m_autosave.setInterval(500);
    connect(&m_autosave, &QTimer::timeout, this, &ReadyPhaseModel::commitTitle);
    for (QTimer *t : {&m_notesCommit, &m_summaryCommit}) {
        t->setSingleShot(true);
        t->setInterval(1000);
    }
    // The last committed text is an optional, and an empty optional is unequal to any string, so
    // the first commit goes through even for an empty draft. Later the check skips the save when
    // typing has ended on the text last committed.
    connect(&m_notesCommit, &QTimer::timeout, this, [this] {
        if (m_lastCommittedNotes != m_notesDraft)
            commitNotes(m_notesDraft);
    });
    connect(&m_summaryCommit, &QTimer::timeout, this, [this] {
        if (m_lastCommittedSummary != m_summaryDraft)
            commitSummary(m_summaryDraft);
    });
}

void ReadyPhaseModel::editNotes(const QString &text)
{
    // An editor that reports back the draft it was just given stops here, so that alone schedules
    // no commit.
    if (text == m_notesDraft)
        return;
    setNotesDraft(text);
    m_notesCommit.start();
}

void ReadyPhaseModel::editSummary(const QString &text)
{
    if (text == m_summaryDraft)
        return;
    setSummaryDraft(text);
    m_summaryCommit.start();
}

void ReadyPhaseModel::setPage(NotePageModel *page)
{
    if (m_page == page)
        return;
    // The row count signal comes from the page's transcript rows, not from the page itself, so
    // disconnecting the old page alone would leave it attached. The kept handles cover all six
    // connections.
    for (const auto &c : std::as_const(m_pageConnections))
        disconnect(c);
    m_pageConnections.clear();
    m_page = page;
    if (page) {
        m_seenNotes = page->userNotes();
        m_seenSummary = page->summaryMarkdown();
        m_pageConnections << connect(page, &NotePageModel::userNotesChanged, this, &ReadyPhaseModel::onOutsideNotes)
                          << connect(page, &NotePageModel::summaryMarkdownChanged, this, &ReadyPhaseModel::onOutsideSummary)
                          << connect(page, &NotePageModel::activeTabChanged, this, &ReadyPhaseModel::changed)
                          << connect(page, &NotePageModel::snapshotIsLiveChanged, this, &ReadyPhaseModel::changed)
                          << connect(page, &NotePageModel::documentIdsChanged, this, &ReadyPhaseModel::changed)
                          << connect(page->transcriptRows(), &TranscriptRowsModel::countChanged, this, &ReadyPhaseModel::changed);
        // Taken afresh so that the next onAvailability compares with this page, not the previous
        // one, whose value could cause a needless tab switch.
        m_lastAvailable = summaryTabAvailable();
    }
    emit pageChanged();
    emit changed();
}

void ReadyPhaseModel::setAutoSummarize(bool on)
{
    if (m_autoSummarize == on)
        return;
    m_autoSummarize = on;
    emit changed();
    // Turning this off while the saved summary is blank makes the Summary tab unavailable, and
    // onAvailability then moves a reader on that tab to the notes.
    onAvailability();
}

void ReadyPhaseModel::setSummaryReady(bool ready)
{
    if (m_summaryReady == ready)
        return;
    m_summaryReady = ready;
    emit changed();
}

void ReadyPhaseModel::setSummaryBlocked(bool blocked)
{
    if (m_summaryBlocked == blocked)
        return;
    m_summaryBlocked = blocked;
    emit changed();
}

NoteTab ReadyPhaseModel::tab() const { return m_page ? m_page->activeTab() : NoteTab::summary; }

bool ReadyPhaseModel::summaryTabAvailable() const
{
    return m_autoSummarize || (m_page && !m_page->summaryMarkdown().trimmed().isEmpty());
}

bool ReadyPhaseModel::offersNotesSummarize() const
{
    return m_page && !m_autoSummarize && m_page->summaryMarkdown().trimmed().isEmpty() && m_page->transcriptRows()->count() > 0;
}

bool ReadyPhaseModel::bodyFills() const
{
    // False only for a transcript short enough for the plain layout: with the limit of 40, 40 rows
    // give false and 41 give true. Without a page, tab() falls back to summary, so the result is
    // true.
    return !(tab() == NoteTab::transcript && m_page && m_page->transcriptRows()->count() <= ReadyTranscriptTabModel::plainLayoutLimit);
}

bool ReadyPhaseModel::canRevert() const
{
    switch (tab()) {
    case NoteTab::summary: return m_summaryDraft != m_initialSummary;
    case NoteTab::notes: return m_notesDraft != m_initialNotes;
    case NoteTab::transcript: return false;
    }
    return false;
}

// An empty label means the open tab has nothing to copy. Summary and notes are judged by their
// drafts, so text not yet committed counts.
QString ReadyPhaseModel::copyLabel() const
{
    switch (tab()) {
    case NoteTab::summary: return m_summaryDraft.trimmed().isEmpty() ? QString() : tr("Copy summary");
    case NoteTab::notes: return m_notesDraft.trimmed().isEmpty() ? QString() : tr("Copy notes");
    case NoteTab::transcript: return m_page && m_page->transcriptRows()->count() > 0 ? tr("Copy transcript") : QString();
    }
    return {};
}

QString ReadyPhaseModel::revertMessage() const
{
    return tab() == NoteTab::summary ? tr("The summary will go back to how it was when you opened this note.")
                                     : tr("Your notes will go back to how they were when you opened this note.");
}

QList<int> ReadyPhaseModel::tabs() const
{
    QList<int> list;
    if (summaryTabAvailable())
        list << int(NoteTab::summary);
    list << int(NoteTab::notes) << int(NoteTab::transcript);
    return list;
}

ReadyPhaseModel::SummaryContent ReadyPhaseModel::summaryContent() const
{
    if (m_page && !m_page->summaryMarkdown().trimmed().isEmpty())
        return SummaryContent::editor;
    if (m_page && m_page->transcriptRows()->count() > 0)
        return SummaryContent::callToAction;
    return SummaryContent::empty;
}

static QString documentStem(const NotePageModel *page)
{
    // A page without a note id, or no page at all, gets the stem "live", so the document ids are
    // never just a bare suffix.
    const auto id = page ? page->pageNoteId() : std::nullopt;
    return id ? uuidText(*id) : QStringLiteral("live");
}

QString ReadyPhaseModel::summaryDocumentId() const { return documentStem(m_page) + QStringLiteral("-summary"); }
QString ReadyPhaseModel::notesDocumentId() const { return documentStem(m_page) + QStringLiteral("-notes"); }

void ReadyPhaseModel::setTitleDraft(const QString &title)
{
    if (m_titleDraft == title)
        return;
    m_titleDraft = title;
    emit titleDraftChanged();
    // beginTitleEdit fills the draft before it sets the editing flag, and does so without this
    // setter, so loading the title starts no autosave.
    if (m_editingTitle)
        m_autosave.start(); // restarts: 0.5 s after the last keystroke
}

void ReadyPhaseModel::setNotesDraft(const QString &text)
{
    if (m_notesDraft == text)
        return;
    m_notesDraft = text;
    emit draftsChanged();
    emit changed();
}

void ReadyPhaseModel::setSummaryDraft(const QString &text)
{
    if (m_summaryDraft == text)
        return;
    m_summaryDraft = text;
    emit draftsChanged();
    emit changed();
}

void ReadyPhaseModel::appear()
{
    if (!m_page)
        return;
    // Draft, baseline and last seen value start out equal, so canRevert is false until the draft
    // changes, and a repeated signal with the same value is ignored.
    m_notesDraft = m_initialNotes = m_seenNotes = m_page->userNotes();
    m_summaryDraft = m_initialSummary = m_seenSummary = m_page->summaryMarkdown();
    emit draftsChanged();
    m_lastAvailable = summaryTabAvailable();
    emit changed();
    // The Summary tab first only when a summary is there or on its way;
    // otherwise the note opens on what the user has: the notes.
    if (!m_page->summaryMarkdown().trimmed().isEmpty() || (m_autoSummarize && !m_summaryBlocked))
        return;
    // Only the Summary tab is left; a note already on the transcript stays there.
    if (m_page->activeTab() == NoteTab::summary)
        m_page->setActiveTab(NoteTab::notes);
}

void ReadyPhaseModel::disappear()
{
    // Typing not yet committed is flushed, so leaving loses nothing.
    if (m_notesCommit.isActive()) {
        m_notesCommit.stop();
        if (m_lastCommittedNotes != m_notesDraft)
            commitNotes(m_notesDraft);
    }
    if (m_summaryCommit.isActive()) {
        m_summaryCommit.stop();
        if (m_lastCommittedSummary != m_summaryDraft)
            commitSummary(m_summaryDraft);
    }
    m_autosave.stop();
    if (m_editingTitle)
        commitTitle();
}

void ReadyPhaseModel::beginTitleEdit()
{
    if (!m_page)
        return;
    m_titleDraft = m_page->title();
    emit titleDraftChanged();
    m_editingTitle = true;
    emit editingTitleChanged();
}

void ReadyPhaseModel::endTitleEdit()
{
    if (!m_editingTitle)
        return;
    m_autosave.stop();
    commitTitle();
    m_editingTitle = false;
    emit editingTitleChanged();
}

void ReadyPhaseModel::commitTitle()
{
    if (!m_page)
        return;
    const QString trimmed = m_titleDraft.trimmed();
    // A blank title is not saved, and an unchanged one causes neither a save nor a usage event.
    // The autosave, endTitleEdit and disappear can therefore all call this without checking first.
    if (trimmed.isEmpty() || trimmed == m_page->title())
        return;
    m_page->edits()->saveTitle(trimmed);
    m_page->recordUsage(QStringLiteral("Dranivo Notes Title Updated"));
}

void ReadyPhaseModel::commitNotes(const QString &text)
{
    // Recorded before the save, so that if the page's change signal arrives during the call,
    // onOutsideNotes already knows the text as its own.
    m_lastCommittedNotes = text;
    if (m_page)
        m_page->edits()->saveUserNotes(text);
}

void ReadyPhaseModel::commitSummary(const QString &text)
{
    m_lastCommittedSummary = text;
    if (m_page)
        m_page->edits()->saveSummaryMarkdown(text);
}

void ReadyPhaseModel::onOutsideNotes()
{
    const QString value = m_page->userNotes();
    if (value == m_seenNotes)
        return;
    m_seenNotes = value;
    // An echo of our own commit must not overwrite newer typing. If "ab" is committed and the user
    // goes on to "abc", the page then reports "ab"; it equals the last commit, so the draft stays
    // "abc".
    if (value == m_notesDraft || (m_lastCommittedNotes && *m_lastCommittedNotes == value))
        return;
    // An edit from elsewhere replaces the baseline too, so revert goes back to this value and not
    // to the one loaded by appear.
    m_notesDraft = m_initialNotes = value;
    emit draftsChanged();
    emit changed();
}

void ReadyPhaseModel::onOutsideSummary()
{
    const QString value = m_page->summaryMarkdown();
    if (value != m_seenSummary) {
        m_seenSummary = value;
        if (value != m_summaryDraft && !(m_lastCommittedSummary && *m_lastCommittedSummary == value)) {
            m_summaryDraft = m_initialSummary = value;
            emit draftsChanged();
        }
    }
    // Sent even when the draft stays as it is, because summaryContent, summaryTabAvailable and
    // offersNotesSummarize read the page's saved summary, not the draft.
    emit changed();
    onAvailability();
}

void ReadyPhaseModel::onAvailability()
{
    if (!m_page)
        return;
    const bool available = summaryTabAvailable();
    // Tabs move only when availability flips. With autoSummarize off, a blank summary that gains
    // text goes from false to true and takes a reader from notes to summary. With it on,
    // availability was true already, so the same arrival moves nobody.
    if (available == m_lastAvailable)
        return;
    m_lastAvailable = available;
    if (available) {
        if (!m_page->summaryMarkdown().trimmed().isEmpty() && m_page->activeTab() == NoteTab::notes) {
            emit summaryArrived();
            m_page->setActiveTab(NoteTab::summary);
        }
    } else if (m_page->activeTab() == NoteTab::summary) {
        m_page->setActiveTab(NoteTab::notes);
    }
}

void ReadyPhaseModel::copyActiveTab()
{
    if (!m_page)
        return;
    switch (tab()) {
    case NoteTab::summary: {
        const QString title = m_page->title().trimmed();
        const QString summary = m_summaryDraft.trimmed();
        // The title "Plan" and summary "Done" give a heading line "# Plan", a blank line, then
        // "Done". With an empty summary, the trim below drops the trailing line breaks.
        const QString text = title.isEmpty() ? summary : QStringLiteral("# ") + title + QStringLiteral("\n\n") + summary;
        m_page->copyPlainText(text.trimmed());
        m_page->showCopiedToast(QStringLiteral("Summary"));
        break;
    }
    case NoteTab::notes:
        m_page->copyPlainText(m_notesDraft.trimmed());
        m_page->showCopiedToast(QStringLiteral("Notes"));
        break;
    case NoteTab::transcript:
        m_page->copyTranscript();
        break;
    }
}

void ReadyPhaseModel::revert()
{
    switch (tab()) {
    case NoteTab::summary:
        m_summaryDraft = m_initialSummary;
        emit draftsChanged();
        // Committed at once rather than through the timer. If a timer from earlier typing is still
        // running, it finds the draft equal to the last commit and saves nothing.
        commitSummary(m_initialSummary);
        break;
    case NoteTab::notes:
        m_notesDraft = m_initialNotes;
        emit draftsChanged();
        commitNotes(m_initialNotes);
        break;
    case NoteTab::transcript:
        return;
    }
    emit changed();
}

void ReadyPhaseModel::summarizeFromNotes()
{
    if (!m_page)
        return;
    // Emitted before the tab changes, as in onAvailability, so that a directly connected listener
    // can prepare the animation first.
    emit summaryArrived();
    m_page->setActiveTab(NoteTab::summary);
    m_page->requestSummary();
}
