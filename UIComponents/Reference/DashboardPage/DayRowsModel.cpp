#include "DashboardPage/DayRowsModel.h"

#include "States/DashboardModel.h"

void DayRowsModel::setDashboard(DashboardModel *dashboard)
{
    if (dashboard == m_dashboard)
        return;
    m_dashboard = dashboard;
    setSourceModel(dashboard);
    emit dashboardChanged();
}

void DayRowsModel::setDay(const QString &day)
{
    if (day == m_day)
        return;
    m_day = day;
    invalidateFilter();
    emit dayChanged();
}

int DayRowsModel::placeOf(int row) const
{
    const QModelIndex source = mapToSource(index(row, 0));
    return source.isValid() ? source.row() : -1;
}

bool DayRowsModel::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    return m_dashboard && !sourceParent.isValid() && m_dashboard->dayOf(sourceRow) == m_day;
}
