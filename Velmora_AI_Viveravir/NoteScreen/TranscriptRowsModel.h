#pragma once

#include "NoteScreen/TranscriptPanelEntries.h"

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

// Transcript rows for a view. A new list is applied as the change it is:
// rows past the common start are changed, appended or removed.
class TranscriptRowsModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Transcript rows belong to a note page")
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    enum Role { RowIdRole = Qt::UserRole + 1, TimeRole, TextRole, IsMeRole };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return int(m_rows.size()); }
    const QList<TranscriptPanel::Entry> &rows() const { return m_rows; }
    void setRows(const QList<TranscriptPanel::Entry> &rows);

signals:
    void countChanged();
    // After every change of the rows, whatever it was.
    void rowsChanged();

private:
    QList<TranscriptPanel::Entry> m_rows;
};
