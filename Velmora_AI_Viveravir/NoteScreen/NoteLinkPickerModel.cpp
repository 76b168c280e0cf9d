/*
 * Offers a short list of notes for a link picker and converts between rows and link text. A change
 * of store, notes, query or excluded id leads to the same full rebuild, so the rows are not
 * patched one by one. The static helpers work on text alone and need no store.
 */
#include "NoteScreen/NoteLinkPickerModel.h"

#include "NoteData/NotesStore.h"

NoteLinkPickerModel::NoteLinkPickerModel(QObject *parent) : QAbstractListModel(parent) {}

void NoteLinkPickerModel::setNotesStore(NotesStore *store)
{
    if (store == m_store)
        return;
    // The old store is let go first; otherwise its changes would go on reloading this list.
    disconnect(m_storeConnection);
    m_store = store;
    if (m_store)
        m_storeConnection = connect(m_store, &NotesStore::notesChanged, this, &NoteLinkPickerModel::reload);
    emit notesStoreChanged();
    reload();
}

void NoteLinkPickerModel::setQuery(const QString &query)
{
    if (query == m_query)
        return;
    m_query = query;
    emit queryChanged();
    reload();
}

void NoteLinkPickerModel::setExcludedId(const QString &id)
{
    if (id == m_excluded)
        return;
    m_excluded = id;
    emit excludedIdChanged();
    reload();
}

void NoteLinkPickerModel::reload()
{
    QList<Row> rows;
    // Text that is not a UUID parses to the null UUID, which excludes no note with a real id.
    const QUuid excluded = QUuid::fromString(m_excluded);
    // Notes are filtered before they count towards the limit: with nine titled matches, one of
    // them excluded, the other eight all get a row.
    auto take = [&](const Sample::Note &note) {
        if (rows.size() < maximumRows && note.id != excluded && !note.title.trimmed().isEmpty())
            rows.append({note.title, note.id});
    };
    if (m_store) {
        const QString q = m_query.trimmed();
        if (q.isEmpty())
            for (const Sample::Note &note : m_store->notes())
                take(note);
        else
            for (const auto &result : m_store->search(q))
                take(result.note);
    }
    // Kept to compare at the end, so swapping three rows for three others emits no countChanged,
    // though the views still see the rows replaced.
    const int before = count();
    // An empty list is skipped because its last row would be -1, which is not a valid range to
    // remove. The insertion below is guarded for the same reason.
    if (!m_rows.isEmpty()) {
        beginRemoveRows({}, 0, int(m_rows.size()) - 1);
        m_rows.clear();
        endRemoveRows();
    }
    if (!rows.isEmpty()) {
        beginInsertRows({}, 0, int(rows.size()) - 1);
        m_rows = rows;
        endInsertRows();
    }
    if (count() != before)
        emit countChanged();
}

int NoteLinkPickerModel::rowCount(const QModelIndex &parent) const
{
    // The list is flat, so a valid parent, being a row, has no children.
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant NoteLinkPickerModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Row &row = m_rows.at(index.row());
    switch (role) {
    case TitleRole:
        return row.title;
    case NoteIdRole:
        return row.id.toString(QUuid::WithoutBraces).toUpper();
    default:
        return {};
    }
}

QHash<int, QByteArray> NoteLinkPickerModel::roleNames() const
{
    return {{TitleRole, "title"}, {NoteIdRole, "noteId"}};
}

QString NoteLinkPickerModel::linkFragment(int row) const
{
    if (row < 0 || row >= m_rows.size())
        return {};
    return linkFragment(m_rows.at(row).title, m_rows.at(row).id);
}

QString NoteLinkPickerModel::noteId(int row) const
{
    if (row < 0 || row >= m_rows.size())
        return {};
    return m_rows.at(row).id.toString(QUuid::WithoutBraces).toUpper();
}

// The bar separates title from id, so "Q1|Q2" is written as "Q1/Q2" and the first bar in the link
// is the real separator.
QString NoteLinkPickerModel::linkFragment(const QString &title, const QUuid &id)
{
    // A title is free text: what would end or split the link is left out.
    QString name = title;
    name.replace(QLatin1String("]]"), QLatin1String("] ]"));
    name.replace(u'|', u'/');
    name.replace(u'\n', u' ');
    name.replace(u'\r', u' ');
    name = name.trimmed();
    return QStringLiteral("[[") + name + u'|' + id.toString(QUuid::WithoutBraces).toUpper() + QStringLiteral("]]");
}

// Each part is optional, so it works on half-typed text: "[[Pla" gives "Pla", and "[[Plan|id]]"
// gives "Plan".
QString NoteLinkPickerModel::queryOf(const QString &placeholder)
{
    QString q = placeholder;
    if (q.startsWith(QLatin1String("[[")))
        q.remove(0, 2);
    if (q.endsWith(QLatin1String("]]")))
        q.chop(2);
    const qsizetype bar = q.indexOf(u'|');
    if (bar >= 0)
        q.truncate(bar);
    return q.trimmed();
}
