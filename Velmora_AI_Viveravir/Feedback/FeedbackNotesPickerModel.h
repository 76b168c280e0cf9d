#pragma once

#include "Feedback/FeedbackEnvironment.h"

#include <QAbstractListModel>
#include <QPointer>
#include <QSet>
#include <QtQml/qqmlregistration.h>

// The attach-notes picker: every note of the library with its check mark and
// whether it matches the search, the chosen notes' count in words, and the
// popover's open flag. Rows keep the store's order; the popover lists the
// matching ones, the chips the chosen ones.
class FeedbackNotesPickerModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Each feedback form has its own")
    Q_PROPERTY(QString search READ search WRITE setSearch NOTIFY searchChanged)
    Q_PROPERTY(bool popoverOpen READ popoverOpen WRITE setPopoverOpen NOTIFY popoverOpenChanged)
    Q_PROPERTY(QString triggerText READ triggerText NOTIFY selectionChanged)
    Q_PROPERTY(bool hasSelection READ hasSelection NOTIFY selectionChanged)
    // Chosen notes that are still in the library (the chips).
    Q_PROPERTY(int shownSelectionCount READ shownSelectionCount NOTIFY selectionChanged)
    Q_PROPERTY(int matchCount READ matchCount NOTIFY matchCountChanged)
public:
    enum Role { NoteIdRole = Qt::UserRole + 1, TitleRole, DetailRole, SelectedRole, MatchesRole };

    explicit FeedbackNotesPickerModel(QObject *parent = nullptr);

    void setEnvironment(FeedbackEnvironment *environment);

    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : int(m_notes.size()); }
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    QString search() const { return m_search; }
    void setSearch(const QString &search);
    bool popoverOpen() const { return m_popoverOpen; }
    void setPopoverOpen(bool open);
    // Only chosen notes still in the library count: a deleted one is not sent.
    QString triggerText() const { return triggerText(shownSelectionCount()); }
    static QString triggerText(int count);
    bool hasSelection() const { return shownSelectionCount() > 0; }
    int shownSelectionCount() const;
    int matchCount() const;

    // Spaces and tabs trimmed; an empty query matches every title.
    static bool matches(const QString &title, const QString &query);

    const QSet<QUuid> &selectedIds() const { return m_selected; }
    // The chosen notes still in the library, in the library's order.
    QList<FeedbackNote> selectedNotes() const;

    Q_INVOKABLE void toggle(const QString &noteId);
    Q_INVOKABLE void unselect(const QString &noteId);
    Q_INVOKABLE void togglePopover() { setPopoverOpen(!m_popoverOpen); }
    // No note chosen and no search, as a fresh form has it.
    void clear();

signals:
    void searchChanged();
    void popoverOpenChanged();
    void selectionChanged();
    void matchCountChanged();

private:
    void reload();
    void rowsChangedFor(const QUuid &id);
    static QString detail(const FeedbackNote &note);

    QPointer<FeedbackEnvironment> m_env;
    QList<FeedbackNote> m_notes;
    QSet<QUuid> m_selected;
    QString m_search;
    bool m_popoverOpen = false;
};
