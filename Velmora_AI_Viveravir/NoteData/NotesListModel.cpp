/*
 * Gives QML views a row for each lite note by keeping a copy of that note's values, indexed by
 * role. The constructor subscribes to the store's four change signals, and each handler updates
 * m_rows inside the matching model notification, reading through rowAt where it needs the note.
 * data answers only from this copy, so a view sees the values last announced. An inserted row
 * number must already be valid in the store, while a removed one is the position the row had
 * before.
 */
#include "NoteData/NotesListModel.h"

#include "NoteData/NotesStore.h"

namespace {
// Roles are consecutive, so role minus firstRole is the index into a Row: IdRole is 257, so
// TitleRole, 258, gives 1. A role added after EventStartRole needs lastRole moved with it.
constexpr int firstRole = NotesListModel::IdRole;
constexpr int lastRole = NotesListModel::EventStartRole;
} // namespace

NotesListModel::NotesListModel(NotesStore *store)
    : QAbstractListModel(store)
    , m_store(store)
{
    connect(store, &NotesStore::notesReset, this, &NotesListModel::reset);
    connect(store, &NotesStore::noteInserted, this, &NotesListModel::inserted);
    connect(store, &NotesStore::noteUpdated, this, &NotesListModel::updated);
    connect(store, &NotesStore::noteRemoved, this, &NotesListModel::removed);
}

NotesListModel::Row NotesListModel::rowAt(int storeRow) const
{
    const Sample::Note &n = m_store->notes().at(storeRow);
    auto opt = [](const auto &v) { return v ? QVariant(*v) : QVariant(); };
    Row row(lastRole - firstRole + 1);
    row[IdRole - firstRole] = uuidText(n.id);
    row[TitleRole - firstRole] = n.title;
    row[SavedAtRole - firstRole] = n.savedAt;
    row[TimeRole - firstRole] = n.time;
    row[DurationRole - firstRole] = opt(n.duration);
    row[SummaryRole - firstRole] = opt(n.summary);
    row[TagsRole - firstRole] = n.tags;
    row[StarredRole - firstRole] = n.starred;
    row[CalendarEventIdRole - firstRole] = opt(n.calendarEventId);
    row[EventTitleRole - firstRole] = opt(n.eventTitle);
    row[EventStartRole - firstRole] = opt(n.eventStart);
    return row;
}

void NotesListModel::reset()
{
    const int before = count();
    beginResetModel();
    m_rows.clear();
    for (int i = 0; i < m_store->notes().size(); ++i)
        m_rows.append(rowAt(i));
    endResetModel();
    if (before != count())
        emit countChanged();
}

void NotesListModel::inserted(int row)
{
    beginInsertRows({}, row, row);
    m_rows.insert(row, rowAt(row));
    endInsertRows();
    emit countChanged();
}

void NotesListModel::updated(int row)
{
    if (row < 0 || row >= count())
        return;
    // Comparing with the values last announced drops updates that no role shows, such as a
    // transcript being loaded.
    const Row now = rowAt(row);
    QList<int> roles;
    for (int role = firstRole; role <= lastRole; ++role)
        if (now[role - firstRole] != m_rows[row][role - firstRole])
            roles << role;
    if (roles.isEmpty())
        return;
    // data answers DisplayRole with the title, so a title change must name both roles or views
    // using DisplayRole keep the old text.
    if (roles.contains(TitleRole))
        roles << Qt::DisplayRole;
    m_rows[row] = now;
    const QModelIndex at = index(row);
    emit dataChanged(at, at, roles);
}

void NotesListModel::removed(int row)
{
    if (row < 0 || row >= count())
        return;
    beginRemoveRows({}, row, row);
    m_rows.removeAt(row);
    endRemoveRows();
    emit countChanged();
}

int NotesListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant NotesListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    if (role == Qt::DisplayRole)
        role = TitleRole;
    if (role < firstRole || role > lastRole)
        return {};
    return m_rows.at(index.row()).at(role - firstRole);
}

QHash<int, QByteArray> NotesListModel::roleNames() const
{
    return {{IdRole, "noteId"}, {TitleRole, "title"}, {SavedAtRole, "savedAt"}, {TimeRole, "time"},
            {DurationRole, "duration"}, {SummaryRole, "summary"}, {TagsRole, "tags"}, {StarredRole, "starred"},
            {CalendarEventIdRole, "calendarEventId"}, {EventTitleRole, "eventTitle"}, {EventStartRole, "eventStart"}};
}
