#include "Dashboard/DashboardNotesModel.h"

#include "NoteData/NotesStore.h"

#include <QCoreApplication>
#include <QSet>

DashboardNotesModel::DashboardNotesModel(NotesStore &store, Clock clock, DateContext dates, QObject *parent)
    : QAbstractListModel(parent)
    , m_store(store)
    , m_clock(clock ? std::move(clock) : Clock([] { return QDateTime::currentDateTime(); }))
    , m_dates(std::move(dates))
{
    m_rows = buildRows();
    connect(&store, &NotesStore::notesChanged, this, &DashboardNotesModel::refresh);
}

QList<DashboardNotesModel::Row> DashboardNotesModel::buildRows() const
{
    QList<Sample::Note> notes;
    if (m_filter == NoteFilter::starred) {
        for (const Sample::Note &n : m_store.notes())
            if (n.starred)
                notes.append(n);
    } else {
        notes = m_store.notes();
    }
    QList<Row> rows;
    rows.reserve(notes.size());
    for (const Sample::NoteGroup &group : NotesStore::groupedByDate(notes, m_clock(), m_dates)) {
        bool first = true;
        for (const Sample::Note &n : group.notes) {
            rows.append(Row{n, group.date, first});
            first = false;
        }
    }
    return rows;
}

int DashboardNotesModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant DashboardNotesModel::value(const Row &row, int role) const
{
    const Sample::Note &n = row.note;
    switch (role) {
    case Qt::DisplayRole:
    case TitleRole:
        return n.title;
    case NoteIdRole:
        return uuidText(n.id);
    case TimeRole:
        return n.time;
    case SummaryRole:
        return n.summary.value_or(QString());
    case StarredRole:
        return n.starred;
    case GroupLabelRole:
        return row.groupLabel;
    case FirstInGroupRole:
        return row.firstInGroup;
    case SummarizingRole:
        return m_summarizingNoteId && *m_summarizingNoteId == n.id;
    case ProcessingLabelRole:
        return m_currentNoteId && *m_currentNoteId == n.id && m_transcriptionRunning
                   ? QCoreApplication::translate("NoteCard", "Transcribing…")
                   : QCoreApplication::translate("NoteCard", "Summarizing…");
    case SelectedRole:
        return m_selectedNoteId && *m_selectedNoteId == n.id;
    default:
        return {};
    }
}

QVariant DashboardNotesModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    return value(m_rows.at(index.row()), role);
}

QHash<int, QByteArray> DashboardNotesModel::roleNames() const
{
    return {{NoteIdRole, "noteId"},
            {TitleRole, "title"},
            {TimeRole, "time"},
            {SummaryRole, "summary"},
            {StarredRole, "starred"},
            {GroupLabelRole, "groupLabel"},
            {FirstInGroupRole, "firstInGroup"},
            {SummarizingRole, "summarizing"},
            {ProcessingLabelRole, "processingLabel"},
            {SelectedRole, "selected"}};
}

void DashboardNotesModel::setFilter(NoteFilter filter)
{
    if (filter == m_filter)
        return;
    m_filter = filter;
    emit filterChanged();
    refresh();
}

QList<QUuid> DashboardNotesModel::noteIds() const
{
    QList<QUuid> ids;
    ids.reserve(m_rows.size());
    for (const Row &r : m_rows)
        ids.append(r.note.id);
    return ids;
}

int DashboardNotesModel::rowOf(const QUuid &id) const
{
    for (int i = 0; i < m_rows.size(); ++i)
        if (m_rows.at(i).note.id == id)
            return i;
    return -1;
}

std::optional<Sample::Note> DashboardNotesModel::noteAt(int row) const
{
    if (row < 0 || row >= m_rows.size())
        return std::nullopt;
    return m_rows.at(row).note;
}

QString DashboardNotesModel::groupLabelAt(int row) const
{
    return row < 0 || row >= m_rows.size() ? QString() : m_rows.at(row).groupLabel;
}

void DashboardNotesModel::refresh()
{
    apply(buildRows());
}

QList<int> DashboardNotesModel::changedRoles(const Row &before, const Row &after) const
{
    QList<int> roles;
    const Sample::Note &a = before.note;
    const Sample::Note &b = after.note;
    if (a.title != b.title)
        roles << TitleRole << Qt::DisplayRole;
    if (a.time != b.time)
        roles << TimeRole;
    if (a.summary != b.summary)
        roles << SummaryRole;
    if (a.starred != b.starred)
        roles << StarredRole;
    if (before.groupLabel != after.groupLabel)
        roles << GroupLabelRole;
    if (before.firstInGroup != after.firstInGroup)
        roles << FirstInGroupRole;
    return roles;
}

// A keyed walk: rows that left go first (in runs), then the new order is
// built position by position with moves for rows that changed place and
// inserts (in runs) for rows that are new. A one-note change costs one
// signal; a filter switch costs one per contiguous run.
void DashboardNotesModel::apply(QList<Row> next)
{
    const int before = count();
    QSet<QUuid> nextIds;
    nextIds.reserve(next.size());
    for (const Row &r : next)
        nextIds.insert(r.note.id);

    for (int i = int(m_rows.size()) - 1; i >= 0;) {
        if (nextIds.contains(m_rows.at(i).note.id)) {
            --i;
            continue;
        }
        int first = i;
        while (first > 0 && !nextIds.contains(m_rows.at(first - 1).note.id))
            --first;
        beginRemoveRows({}, first, i);
        m_rows.remove(first, i - first + 1);
        endRemoveRows();
        i = first - 1;
    }

    QSet<QUuid> present;
    present.reserve(m_rows.size());
    for (const Row &r : m_rows)
        present.insert(r.note.id);

    for (int i = 0; i < next.size(); ++i) {
        const QUuid &id = next.at(i).note.id;
        if (i < m_rows.size() && m_rows.at(i).note.id == id) {
            const QList<int> roles = changedRoles(m_rows.at(i), next.at(i));
            m_rows[i] = next.at(i);
            if (!roles.isEmpty())
                emit dataChanged(index(i), index(i), roles);
            continue;
        }
        if (present.contains(id)) {
            int from = i + 1;
            while (m_rows.at(from).note.id != id)
                ++from;
            beginMoveRows({}, from, from, {}, i);
            Row moved = m_rows.takeAt(from);
            m_rows.insert(i, moved);
            endMoveRows();
            const QList<int> roles = changedRoles(m_rows.at(i), next.at(i));
            m_rows[i] = next.at(i);
            if (!roles.isEmpty())
                emit dataChanged(index(i), index(i), roles);
            continue;
        }
        int last = i;
        while (last + 1 < next.size() && !present.contains(next.at(last + 1).note.id))
            ++last;
        beginInsertRows({}, i, last);
        for (int k = i; k <= last; ++k)
            m_rows.insert(k, next.at(k));
        endInsertRows();
        i = last;
    }
    if (before != count())
        emit countChanged();
}

void DashboardNotesModel::emitRowChanged(const QUuid &id, const QList<int> &roles)
{
    const int row = rowOf(id);
    if (row >= 0)
        emit dataChanged(index(row), index(row), roles);
}

void DashboardNotesModel::setProcessing(const std::optional<QUuid> &currentNoteId, const std::optional<QUuid> &summarizingNoteId,
                                        bool transcriptionRunning)
{
    if (currentNoteId == m_currentNoteId && summarizingNoteId == m_summarizingNoteId
        && transcriptionRunning == m_transcriptionRunning)
        return;
    QSet<QUuid> touched;
    for (const auto &id : {m_currentNoteId, m_summarizingNoteId, currentNoteId, summarizingNoteId})
        if (id)
            touched.insert(*id);
    m_currentNoteId = currentNoteId;
    m_summarizingNoteId = summarizingNoteId;
    m_transcriptionRunning = transcriptionRunning;
    for (const QUuid &id : touched)
        emitRowChanged(id, {SummarizingRole, ProcessingLabelRole});
}

void DashboardNotesModel::setSelectedNote(const std::optional<QUuid> &id)
{
    if (id == m_selectedNoteId)
        return;
    const auto old = m_selectedNoteId;
    m_selectedNoteId = id;
    if (old)
        emitRowChanged(*old, {SelectedRole});
    if (id)
        emitRowChanged(*id, {SelectedRole});
}
