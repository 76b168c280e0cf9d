#pragma once

#include <QPointer>
#include <QSortFilterProxyModel>
#include <QString>
#include <QUuid>
#include <QtQml/qqmlregistration.h>
#include <optional>

class FolderStore;
Q_MOC_INCLUDE("States/FolderStore.h")

// The folder picker's rows over the folder store: the folders whose name
// holds the query, the current folder first, cut to five while the query is
// blank and the list is not expanded; and the name a create row offers. A
// choice is reported as `selected` (a folder id, or empty for "no folder")
// and always followed by `closeRequested`.
class FolderPickerModel : public QSortFilterProxyModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(FolderStore *folderStore READ folderStore WRITE setFolderStore NOTIFY folderStoreChanged)
    Q_PROPERTY(QString currentFolderId READ currentFolderId WRITE setCurrentFolderId NOTIFY currentFolderIdChanged)
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY queryChanged)
    Q_PROPERTY(bool expanded READ expanded WRITE setExpanded NOTIFY expandedChanged)
    Q_PROPERTY(bool hasQuery READ hasQuery NOTIFY queryChanged)
    Q_PROPERTY(bool showsMoreRow READ showsMoreRow NOTIFY rowsChanged)
    Q_PROPERTY(int hiddenCount READ hiddenCount NOTIFY rowsChanged)
    Q_PROPERTY(QString createCandidate READ createCandidateText NOTIFY rowsChanged)
    Q_PROPERTY(bool showsEmptyHint READ showsEmptyHint NOTIFY rowsChanged)
public:
    static constexpr int collapsedRows = 5;

    explicit FolderPickerModel(QObject *parent = nullptr);

    FolderStore *folderStore() const { return m_store; }
    void setFolderStore(FolderStore *store);
    QString currentFolderId() const;
    void setCurrentFolderId(const QString &id);
    QString query() const { return m_query; }
    void setQuery(const QString &query);
    bool expanded() const { return m_expanded; }
    void setExpanded(bool expanded);

    bool hasQuery() const { return !m_query.trimmed().isEmpty(); }
    // Positions in the store of the folders that match, current first.
    QList<int> filteredRows() const;
    bool showsMoreRow() const { return !hasQuery() && filteredRows().size() > collapsedRows; }
    int hiddenCount() const { return std::max(0, int(filteredRows().size()) - collapsedRows); }
    std::optional<QString> createCandidate() const;
    QString createCandidateText() const { return createCandidate().value_or(QString()); }
    bool showsEmptyHint() const;

    Q_INVOKABLE void toggleExpanded() { setExpanded(!m_expanded); }
    // A click on a folder row: the current folder reports "no folder".
    Q_INVOKABLE void choose(const QString &folderId);
    // The create row and Return: makes the offered folder and reports it; nothing without an offer.
    Q_INVOKABLE void create();
    // The "New folder" footer: an empty query and the field focused.
    Q_INVOKABLE void startNewFolder();
    Q_INVOKABLE void close() { emit closeRequested(); }

signals:
    void folderStoreChanged();
    void currentFolderIdChanged();
    void queryChanged();
    void expandedChanged();
    void rowsChanged();
    void selected(const QString &folderId);
    void closeRequested();
    void searchFocusRequested();

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;

private:
    void refilter();
    QList<int> visibleRows() const;

    QPointer<FolderStore> m_store;
    QUuid m_current;
    QString m_query;
    bool m_expanded = false;
};
