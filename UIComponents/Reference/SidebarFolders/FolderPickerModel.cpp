/*
 * Filters, orders and shortens the rows of a folder store for a picker. filteredRows works out the
 * matching store positions and their order, visibleRows cuts that list, and the proxy's
 * filterAcceptsRow and lessThan answer from these lists. Each setter stores its input, emits its
 * signal and has the rows judged again through refilter. choose and create report through signals,
 * create after adding a folder to the store.
 */
#include "SidebarFolders/FolderPickerModel.h"

#include "States/FolderStore.h"

FolderPickerModel::FolderPickerModel(QObject *parent) : QSortFilterProxyModel(parent)
{
    setDynamicSortFilter(true);
}

void FolderPickerModel::setFolderStore(FolderStore *store)
{
    if (m_store == store)
        return;
    if (m_store)
        disconnect(m_store, nullptr, this, nullptr);
    m_store = store;
    setSourceModel(store);
    if (store) {
        // After the proxy's own handling: the cut to five and the order depend on every row.
        connect(store, &QAbstractItemModel::rowsInserted, this, &FolderPickerModel::refilter);
        connect(store, &QAbstractItemModel::rowsRemoved, this, &FolderPickerModel::refilter);
        connect(store, &QAbstractItemModel::dataChanged, this, &FolderPickerModel::refilter);
        connect(store, &QAbstractItemModel::modelReset, this, &FolderPickerModel::refilter);
    }
    // lessThan is used only once a sort column is set; without this the rows would stay in store
    // order.
    sort(0);
    emit folderStoreChanged();
    refilter();
}

QString FolderPickerModel::currentFolderId() const
{
    return m_current.isNull() ? QString() : m_current.toString(QUuid::WithoutBraces);
}

void FolderPickerModel::setCurrentFolderId(const QString &id)
{
    const QUuid uuid = QUuid::fromString(id);
    if (m_current == uuid)
        return;
    m_current = uuid;
    emit currentFolderIdChanged();
    refilter();
    // invalidateFilter does not sort again the rows that stay, so without this a new current
    // folder could keep its old place.
    invalidate();
}

void FolderPickerModel::setQuery(const QString &query)
{
    if (m_query == query)
        return;
    m_query = query;
    emit queryChanged();
    refilter();
}

void FolderPickerModel::setExpanded(bool expanded)
{
    if (m_expanded == expanded)
        return;
    m_expanded = expanded;
    emit expandedChanged();
    refilter();
}

void FolderPickerModel::refilter()
{
    // Rows come and go as row signals; only a new current folder reorders them.
    invalidateFilter();
    emit rowsChanged();
}

QList<int> FolderPickerModel::filteredRows() const
{
    if (!m_store)
        return {};
    const QString q = m_query.trimmed().toLower();
    QList<int> rows;
    const auto &folders = m_store->folders();
    for (int i = 0; i < folders.size(); ++i) {
        if (q.isEmpty() || folders.at(i).name.toLower().contains(q))
            rows.append(i);
    }
    // With seven folders, a blank query and the folder at position 5 current, the list becomes 5,
    // 0, 1, 2, 3, 4, 6, and visibleRows keeps 5, 0, 1, 2, 3. The current folder therefore survives
    // the cut.
    if (!m_current.isNull()) {
        for (qsizetype i = 0; i < rows.size(); ++i)
            if (folders.at(rows.at(i)).id == m_current) {
                rows.move(i, 0);
                break;
            }
    }
    return rows;
}

QList<int> FolderPickerModel::visibleRows() const
{
    QList<int> rows = filteredRows();
    if (!hasQuery() && !m_expanded && rows.size() > collapsedRows)
        rows.resize(collapsedRows);
    return rows;
}

// Whether a row passes depends on the rows ahead of it, so the whole list is worked out for each
// row asked about.
bool FolderPickerModel::filterAcceptsRow(int sourceRow, const QModelIndex &) const
{
    return visibleRows().contains(sourceRow);
}

bool FolderPickerModel::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    const QList<int> rows = filteredRows();
    return rows.indexOf(left.row()) < rows.indexOf(right.row());
}

std::optional<QString> FolderPickerModel::createCandidate() const
{
    if (!hasQuery() || !m_store)
        return std::nullopt;
    const QString t = m_query.trimmed();
    // The comparison ignores case but needs the whole name: with a folder Work, typing work offers
    // nothing, while wor is still offered.
    for (const Folder &f : m_store->folders())
        if (f.name.toLower() == t.toLower())
            return std::nullopt;
    return t;
}

bool FolderPickerModel::showsEmptyHint() const { return m_store && m_store->count() == 0 && !hasQuery(); }

void FolderPickerModel::choose(const QString &folderId)
{
    const QUuid id = QUuid::fromString(folderId);
    emit selected(id == m_current ? QString() : id.toString(QUuid::WithoutBraces));
    emit closeRequested();
}

void FolderPickerModel::create()
{
    const auto name = createCandidate();
    if (!name)
        return;
    // An offer exists only with a store, so m_store is not checked again. If no folder comes back,
    // nothing is reported and no close is requested.
    const auto folder = m_store->createFolder(*name);
    if (!folder)
        return;
    emit selected(folder->id.toString(QUuid::WithoutBraces));
    emit closeRequested();
}

void FolderPickerModel::startNewFolder()
{
    setQuery(QString());
    emit searchFocusRequested();
}
