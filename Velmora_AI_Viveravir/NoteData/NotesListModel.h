#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

class NotesStore;

// The store's notes list for QML views: one row per lite note. It follows
// the store row by row, so a change to one note redraws only that row.
class NotesListModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The notes store owns its list model")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role { IdRole = Qt::UserRole + 1, TitleRole, SavedAtRole, TimeRole, DurationRole, SummaryRole, TagsRole,
                StarredRole, CalendarEventIdRole, EventTitleRole, EventStartRole };

    explicit NotesListModel(NotesStore *store);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    int count() const { return int(m_rows.size()); }

signals:
    void countChanged();

private:
    // A row's values by role, as last announced.
    using Row = QList<QVariant>;
    Row rowAt(int storeRow) const;
    void reset();
    void inserted(int row);
    void updated(int row);
    void removed(int row);

    NotesStore *m_store;
    QList<Row> m_rows;
};
