/*
 * Serves transcript rows to a view and updates them in place, so the view need not be reset.
 * setRows compares old and new rows by position, announces the changed stretch, then grows or
 * shrinks the end. A row inserted at the front therefore shows as changes further down plus one
 * appended row.
 */
#include "NoteScreen/TranscriptRowsModel.h"

int TranscriptRowsModel::rowCount(const QModelIndex &parent) const
{
    // The list is flat, so a row has no children.
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant TranscriptRowsModel::data(const QModelIndex &index, int role) const
{
    // Refuses an index that is out of range or from another model before at() uses its row.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const auto &row = m_rows.at(index.row());
    switch (role) {
    case RowIdRole: return row.id;
    case TimeRole: return row.time;
    case TextRole: return row.text;
    case IsMeRole: return row.isMe;
    default: return {};
    }
}

QHash<int, QByteArray> TranscriptRowsModel::roleNames() const
{
    return {{RowIdRole, "rowId"}, {TimeRole, "time"}, {TextRole, "text"}, {IsMeRole, "isMe"}};
}

void TranscriptRowsModel::setRows(const QList<TranscriptPanel::Entry> &rows)
{
    const int oldCount = int(m_rows.size());
    const int newCount = int(rows.size());
    const int shared = qMin(oldCount, newCount);
    int firstChanged = -1;
    int lastChanged = -1;
    for (int i = 0; i < shared; ++i) {
        if (!(m_rows.at(i) == rows.at(i))) {
            m_rows[i] = rows.at(i);
            if (firstChanged < 0)
                firstChanged = i;
            lastChanged = i;
        }
    }
    // One signal spans the first to the last changed row, including unchanged rows between them.
    if (firstChanged >= 0)
        emit dataChanged(index(firstChanged), index(lastChanged), {RowIdRole, TimeRole, TextRole, IsMeRole});
    if (newCount > oldCount) {
        beginInsertRows({}, oldCount, newCount - 1);
        for (int i = oldCount; i < newCount; ++i)
            m_rows.append(rows.at(i));
        endInsertRows();
    } else if (newCount < oldCount) {
        beginRemoveRows({}, newCount, oldCount - 1);
        m_rows.resize(newCount);
        endRemoveRows();
    }
    // Sent after the end call, so listeners read the new count.
    if (newCount != oldCount)
        emit countChanged();
    if (firstChanged >= 0 || newCount != oldCount)
        emit rowsChanged();
}
