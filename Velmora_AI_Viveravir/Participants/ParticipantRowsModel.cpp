#include "Participants/ParticipantRowsModel.h"

ParticipantRowsModel::ParticipantRowsModel(QObject *parent)
    : QAbstractListModel(parent)
{
}

int ParticipantRowsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant ParticipantRowsModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Participant &p = m_rows.at(index.row());
    switch (role) {
    case IdRole: return p.id;
    case Qt::DisplayRole:
    case NameRole: return p.name;
    case IsMeRole: return p.isMe;
    case EmailRole: return p.email.value_or(QString());
    case PhotoUrlRole: return p.photoURL.value_or(QUrl());
    case IsFromCalendarRole: return p.isFromCalendar;
    default: return {};
    }
}

QHash<int, QByteArray> ParticipantRowsModel::roleNames() const
{
    return {{IdRole, "participantId"}, {NameRole, "name"},           {IsMeRole, "isMe"},
            {EmailRole, "email"},      {PhotoUrlRole, "photoURL"}, {IsFromCalendarRole, "isFromCalendar"}};
}

void ParticipantRowsModel::sync(const QList<Participant> &people)
{
    const int before = count();
    int row = 0;
    for (const Participant &wanted : people) {
        // Rows up to the next one with this id go; a row with a new id comes in.
        int found = -1;
        for (int i = row; i < m_rows.size(); ++i) {
            if (m_rows.at(i).id == wanted.id) {
                found = i;
                break;
            }
        }
        if (found > row) {
            beginRemoveRows({}, row, found - 1);
            m_rows.remove(row, found - row);
            endRemoveRows();
        }
        if (found < 0) {
            beginInsertRows({}, row, row);
            m_rows.insert(row, wanted);
            endInsertRows();
        } else if (!(m_rows.at(row) == wanted)) {
            m_rows[row] = wanted;
            emit dataChanged(index(row), index(row));
        }
        ++row;
    }
    if (row < m_rows.size()) {
        beginRemoveRows({}, row, static_cast<int>(m_rows.size()) - 1);
        m_rows.remove(row, m_rows.size() - row);
        endRemoveRows();
    }
    if (before != count())
        emit countChanged();
}
