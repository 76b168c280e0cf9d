/*
 * Brings the held rows to a new list of days one change at a time, so that views keep what they
 * hold for the days that stay, and serves each label under a single role.
 */
#include "States/DayGroupsModel.h"

void DayGroupsModel::setDays(const QStringList &days)
{
    // Runs from the end, so a removal does not shift the rows still to be checked.
    for (int i = int(m_days.size()) - 1; i >= 0; --i)
        if (!days.contains(m_days.at(i))) {
            beginRemoveRows({}, i, i);
            m_days.removeAt(i);
            endRemoveRows();
        }
    for (int i = 0; i < days.size(); ++i) {
        if (i < m_days.size() && m_days.at(i) == days.at(i))
            continue;
        // Rows before i are already final, so the search starts after i. From [A, B, C] to [C, A,
        // B], C moves from 2 to 0 and the rest then match.
        const int from = int(m_days.indexOf(days.at(i), i + 1));
        if (from >= 0) {
            beginMoveRows({}, from, from, {}, i);
            m_days.move(from, i);
            endMoveRows();
        } else {
            beginInsertRows({}, i, i);
            m_days.insert(i, days.at(i));
            endInsertRows();
        }
    }
}

int DayGroupsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_days.size());
}

QVariant DayGroupsModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid) || role != DayRole)
        return {};
    return m_days.at(index.row());
}

QHash<int, QByteArray> DayGroupsModel::roleNames() const
{
    return {{DayRole, "day"}};
}
