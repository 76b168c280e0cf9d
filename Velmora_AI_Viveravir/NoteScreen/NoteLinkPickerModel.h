#pragma once

#include "NoteData/NotesStore.h"

#include <QAbstractListModel>
#include <QPointer>
#include <QString>
#include <QUuid>
#include <QtQml/qqmlregistration.h>


// The notes a wiki link can point to, by title, as the user types after
// "[[": the notes store's search for the typed name (the newest notes when
// nothing is typed yet), without the note being edited.
class NoteLinkPickerModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(NotesStore *notesStore READ notesStore WRITE setNotesStore NOTIFY notesStoreChanged)
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY queryChanged)
    Q_PROPERTY(QString excludedId READ excludedId WRITE setExcludedId NOTIFY excludedIdChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    enum Role { TitleRole = Qt::UserRole + 1, NoteIdRole };
    static constexpr int maximumRows = 8;

    explicit NoteLinkPickerModel(QObject *parent = nullptr);

    NotesStore *notesStore() const { return m_store; }
    void setNotesStore(NotesStore *store);
    QString query() const { return m_query; }
    void setQuery(const QString &query);
    QString excludedId() const { return m_excluded; }
    void setExcludedId(const QString &id);
    int count() const { return int(m_rows.size()); }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The stored form of a link to the note of `row`: "[[" title "|" id "]]".
    Q_INVOKABLE QString linkFragment(int row) const;
    // The note of `row`, as links name it; empty outside the rows.
    Q_INVOKABLE QString noteId(int row) const;
    // The typed name inside a picker's "[[…]]".
    Q_INVOKABLE static QString queryOf(const QString &placeholder);
    static QString linkFragment(const QString &title, const QUuid &id);

signals:
    void notesStoreChanged();
    void queryChanged();
    void excludedIdChanged();
    void countChanged();

private:
    struct Row {
        QString title;
        QUuid id;
    };
    void reload();

    QPointer<NotesStore> m_store;
    QMetaObject::Connection m_storeConnection;
    QString m_query;
    QString m_excluded;
    QList<Row> m_rows;
};
