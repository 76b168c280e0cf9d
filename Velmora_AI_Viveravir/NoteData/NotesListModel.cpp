#include "NoteData/NotesListModel.h"

#include "NoteData/NotesStore.h"

NotesListModel::NotesListModel(NotesStore *store)
    : QAbstractListModel(store)
    , m_store(store)
{
    connect(store, &NotesStore::notesChanged, this, &NotesListModel::reload);
}

void NotesListModel::reload()
{
    const int before = m_rows;
    beginResetModel();
    m_rows = int(m_store->notes().size());
    endResetModel();
    if (before != m_rows)
        emit countChanged();
}

int NotesListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(qMin<qsizetype>(m_rows, m_store->notes().size()));
}

QVariant NotesListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const Sample::Note &n = m_store->notes().at(index.row());
    auto opt = [](const auto &v) { return v ? QVariant(*v) : QVariant(); };
    switch (role) {
    case IdRole:
        return uuidText(n.id);
    case TitleRole:
    case Qt::DisplayRole:
        return n.title;
    case SavedAtRole:
        return n.savedAt;
    case TimeRole:
        return n.time;
    case DurationRole:
        return opt(n.duration);
    case SummaryRole:
        return opt(n.summary);
    case TagsRole:
        return n.tags;
    case StarredRole:
        return n.starred;
    case CalendarEventIdRole:
        return opt(n.calendarEventId);
    case EventTitleRole:
        return opt(n.eventTitle);
    case EventStartRole:
        return opt(n.eventStart);
    default:
        return {};
    }
}

QHash<int, QByteArray> NotesListModel::roleNames() const
{
    return {{IdRole, "noteId"}, {TitleRole, "title"}, {SavedAtRole, "savedAt"}, {TimeRole, "time"},
            {DurationRole, "duration"}, {SummaryRole, "summary"}, {TagsRole, "tags"}, {StarredRole, "starred"},
            {CalendarEventIdRole, "calendarEventId"}, {EventTitleRole, "eventTitle"}, {EventStartRole, "eventStart"}};
}
