#pragma once

#include <QAbstractListModel>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

// The day labels of the dashboard's list, one row each, in the order the
// list shows its days. A day keeps its row while its notes come and go, so
// its label stays where it is when its first note leaves; the row goes with
// the day's last note.
class DayGroupsModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The dashboard model makes it")

public:
    enum Role { DayRole = Qt::UserRole + 1 };

    using QAbstractListModel::QAbstractListModel;

    // Days that have gone are removed where they stand, then the others are
    // moved into the new order and new ones inserted, all with row signals.
    void setDays(const QStringList &days);
    const QStringList &days() const { return m_days; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    QStringList m_days;
};
