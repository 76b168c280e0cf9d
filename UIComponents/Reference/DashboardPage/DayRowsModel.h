#pragma once

// moc needs the whole type of a pointer property to register it.
#include "States/DashboardModel.h"

#include <QPointer>
#include <QSortFilterProxyModel>
#include <QtQml/qqmlregistration.h>

// One day's rows of the dashboard's list, in the list's order, with the
// list's roles: the grid under a day's label shows these.
class DayRowsModel : public QSortFilterProxyModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(DashboardModel *dashboard READ dashboard WRITE setDashboard NOTIFY dashboardChanged)
    Q_PROPERTY(QString day READ day WRITE setDay NOTIFY dayChanged)

public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

    DashboardModel *dashboard() const { return m_dashboard; }
    void setDashboard(DashboardModel *dashboard);
    QString day() const { return m_day; }
    void setDay(const QString &day);
    // A row's place in the whole list (the cascade runs across the days);
    // -1 off the list.
    Q_INVOKABLE int placeOf(int row) const;

signals:
    void dashboardChanged();
    void dayChanged();

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    QPointer<DashboardModel> m_dashboard;
    QString m_day;
};
