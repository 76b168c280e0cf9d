#pragma once

#include "NoteScreen/NotePageModel.h"

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QtQml/qqmlregistration.h>
#include <optional>

// The finished note's body: the title editor with its autosave, the drafts
// of the summary and the notes with their revert baselines, which tabs are
// listed, and what the copy, revert and summarize buttons do. Every change
// leaves through the page; saved values come back through its snapshot.
class ReadyPhaseModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(NotePageModel *page READ page WRITE setPage NOTIFY pageChanged)
    Q_PROPERTY(bool autoSummarize READ autoSummarize WRITE setAutoSummarize NOTIFY changed)
    Q_PROPERTY(bool summaryReady READ summaryReady WRITE setSummaryReady NOTIFY changed)
    // No summary can be made until the user acts (the model failed or is missing).
    Q_PROPERTY(bool summaryBlocked READ summaryBlocked WRITE setSummaryBlocked NOTIFY changed)
    Q_PROPERTY(bool editingTitle READ editingTitle NOTIFY editingTitleChanged)
    Q_PROPERTY(QString titleDraft READ titleDraft WRITE setTitleDraft NOTIFY titleDraftChanged)
    Q_PROPERTY(QString notesDraft READ notesDraft WRITE setNotesDraft NOTIFY draftsChanged)
    Q_PROPERTY(QString summaryDraft READ summaryDraft WRITE setSummaryDraft NOTIFY draftsChanged)
    Q_PROPERTY(bool summaryTabAvailable READ summaryTabAvailable NOTIFY changed)
    Q_PROPERTY(bool offersNotesSummarize READ offersNotesSummarize NOTIFY changed)
    Q_PROPERTY(bool bodyFills READ bodyFills NOTIFY changed)
    Q_PROPERTY(bool canRevert READ canRevert NOTIFY changed)
    Q_PROPERTY(QString copyLabel READ copyLabel NOTIFY changed)
    Q_PROPERTY(QString revertMessage READ revertMessage NOTIFY changed)
    Q_PROPERTY(QList<int> tabs READ tabs NOTIFY changed)
    Q_PROPERTY(SummaryContent summaryContent READ summaryContent NOTIFY changed)
    Q_PROPERTY(QString summaryDocumentId READ summaryDocumentId NOTIFY changed)
    Q_PROPERTY(QString notesDocumentId READ notesDocumentId NOTIFY changed)
public:
    // What the Summary tab shows.
    enum class SummaryContent { editor, callToAction, empty };
    Q_ENUM(SummaryContent)

    explicit ReadyPhaseModel(QObject *parent = nullptr);

    NotePageModel *page() const { return m_page; }
    void setPage(NotePageModel *page);
    bool autoSummarize() const { return m_autoSummarize; }
    void setAutoSummarize(bool on);
    bool summaryReady() const { return m_summaryReady; }
    bool summaryBlocked() const { return m_summaryBlocked; }
    void setSummaryBlocked(bool blocked);
    void setSummaryReady(bool ready);
    // Tests shorten the title autosave's pause.
    void setAutosaveInterval(int ms) { m_autosave.setInterval(ms); }

    bool editingTitle() const { return m_editingTitle; }
    QString titleDraft() const { return m_titleDraft; }
    void setTitleDraft(const QString &title);
    QString notesDraft() const { return m_notesDraft; }
    void setNotesDraft(const QString &text);
    QString summaryDraft() const { return m_summaryDraft; }
    void setSummaryDraft(const QString &text);

    bool summaryTabAvailable() const;
    bool offersNotesSummarize() const;
    bool bodyFills() const;
    bool canRevert() const;
    QString copyLabel() const;
    QString revertMessage() const;
    QList<int> tabs() const;
    SummaryContent summaryContent() const;
    QString summaryDocumentId() const;
    QString notesDocumentId() const;
    bool hasPendingAutosave() const { return m_autosave.isActive(); }

    Q_INVOKABLE void appear();
    Q_INVOKABLE void disappear();
    Q_INVOKABLE void beginTitleEdit();
    Q_INVOKABLE void endTitleEdit();
    // The editors' own commits.
    Q_INVOKABLE void commitNotes(const QString &text);
    Q_INVOKABLE void commitSummary(const QString &text);
    // The plain editors' typing: the draft now, a commit a second after the
    // last keystroke (and on leaving the page).
    Q_INVOKABLE void editNotes(const QString &text);
    Q_INVOKABLE void editSummary(const QString &text);
    void setEditorCommitInterval(int ms)
    {
        m_notesCommit.setInterval(ms);
        m_summaryCommit.setInterval(ms);
    }
    Q_INVOKABLE void copyActiveTab();
    Q_INVOKABLE void revert();
    Q_INVOKABLE void summarizeFromNotes();

signals:
    void pageChanged();
    void changed();
    void editingTitleChanged();
    void titleDraftChanged();
    void draftsChanged();
    // The summary arrived while the notes tab was open: the move animates.
    void summaryArrived();

private:
    void commitTitle();
    void onOutsideNotes();
    void onOutsideSummary();
    void onAvailability();
    NotePageModel::NoteTab tab() const;

    QPointer<NotePageModel> m_page;
    QList<QMetaObject::Connection> m_pageConnections;
    bool m_autoSummarize = true;
    bool m_summaryReady = false;
    bool m_summaryBlocked = false;
    bool m_lastAvailable = false;
    bool m_editingTitle = false;
    QString m_titleDraft;
    QTimer m_autosave;
    QTimer m_notesCommit;
    QTimer m_summaryCommit;
    QString m_notesDraft;
    QString m_summaryDraft;
    QString m_initialNotes;
    QString m_initialSummary;
    std::optional<QString> m_lastCommittedNotes;
    std::optional<QString> m_lastCommittedSummary;
    QString m_seenNotes;
    QString m_seenSummary;
};
