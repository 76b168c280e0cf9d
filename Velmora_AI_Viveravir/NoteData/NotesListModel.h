#pragma once

#include <QAbstractListModel>

class NotesStore;

// The store's notes list for QML views: one row per lite note.
class NotesListModel : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role { IdRole = Qt::UserRole + 1, TitleRole, SavedAtRole, TimeRole, DurationRole, SummaryRole, TagsRole,
                StarredRole, CalendarEventIdRole, EventTitleRole, EventStartRole };

    explicit NotesListModel(NotesStore *store);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    int count() const { return rowCount(); }

signals:
    void countChanged();

private:
    void reload();
    NotesStore *m_store;
    int m_rows = 0;
};
