/*
 * Merges two sources of menu entries into one flat list model: commands registered in the shortcut
 * store, then commands added by the window. wantedRows() works out the list as it should be, and
 * syncRows() turns the current rows into it with single inserts and removals, so views keep their
 * other rows. Rows hold only a name and a source; titles and chords are looked up in data(), and
 * trigger() passes a command to its source.
 */
#include "Shortcuts/ActionsMenuModel.h"

#include "Shortcuts/KeyboardShortcutStore.h"

#include <algorithm>

ActionsMenuModel::ActionsMenuModel(KeyboardShortcutStore &store, QObject *parent)
    : QAbstractListModel(parent)
    , m_store(store)
{
    connect(&m_store, &KeyboardShortcutStore::registeredCommandsChanged, this, &ActionsMenuModel::syncRows);
    // A changed chord leaves the rows as they are, so only the two chord roles are announced. With
    // no rows, index(0) would be invalid, hence the test.
    connect(&m_store, &KeyboardShortcutStore::overridesChanged, this, [this] {
        if (!m_rows.isEmpty())
            emit dataChanged(index(0), index(int(m_rows.size()) - 1), {SequenceRole, ChordTextRole});
    });
    syncRows();
}

const QStringList &ActionsMenuModel::shownStoreCommands()
{
    static const QStringList commands{QStringLiteral("openSearch"), QStringLiteral("newNote"),
                                      QStringLiteral("toggleRecording")};
    return commands;
}

void ActionsMenuModel::addWindowCommand(const QString &name, const QString &title, const QString &sequence,
                                        std::function<void()> handler)
{
    m_windowCommands.append({name, title, sequence, std::move(handler)});
    syncRows();
}

QList<ActionsMenuModel::Row> ActionsMenuModel::wantedRows() const
{
    QList<Row> rows;
    for (const QString &command : shownStoreCommands())
        if (m_store.isRegistered(command))
            rows.append({command, true, -1});
    // Rows refer to window commands by index, which stays valid because commands are only
    // appended.
    for (int i = 0; i < m_windowCommands.size(); ++i)
        rows.append({m_windowCommands.at(i).name, false, i});
    return rows;
}

// Both lists keep one fixed order, so walking them together finds each row
// that comes or goes.
void ActionsMenuModel::syncRows()
{
    const QList<Row> wanted = wantedRows();
    const int before = count();
    int i = 0;
    for (const Row &row : wanted) {
        // Drops rows that are no longer wanted before comparing. From [openSearch, newNote] to
        // [newNote], openSearch goes and newNote then matches at 0. In the other direction newNote
        // is still wanted, so openSearch is inserted before it.
        while (i < m_rows.size() && std::none_of(wanted.begin(), wanted.end(), [&](const Row &w) { return w.name == m_rows.at(i).name; })) {
            beginRemoveRows({}, i, i);
            m_rows.removeAt(i);
            endRemoveRows();
        }
        if (i < m_rows.size() && m_rows.at(i).name == row.name) {
            m_rows[i] = row;
        } else {
            beginInsertRows({}, i, i);
            m_rows.insert(i, row);
            endInsertRows();
        }
        ++i;
    }
    // Rows beyond the last wanted one were not reached by the walk; this also empties the model
    // when nothing is wanted.
    if (i < m_rows.size()) {
        beginRemoveRows({}, i, int(m_rows.size()) - 1);
        m_rows.erase(m_rows.begin() + i, m_rows.end());
        endRemoveRows();
    }
    if (count() != before)
        emit countChanged();
}

QString ActionsMenuModel::name(int row) const
{
    return row >= 0 && row < m_rows.size() ? m_rows.at(row).name : QString();
}

bool ActionsMenuModel::trigger(const QString &name)
{
    for (const Row &row : std::as_const(m_rows)) {
        if (row.name != name)
            continue;
        // Both branches return right after running the command, since it may change m_rows and the
        // loop must not continue over it.
        if (row.fromStore)
            return m_store.perform(name);
        // A copy: the command may add another.
        const auto handler = m_windowCommands.at(row.windowIndex).handler;
        if (handler)
            handler();
        return bool(handler);
    }
    return false;
}

int ActionsMenuModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant ActionsMenuModel::data(const QModelIndex &index, int role) const
{
    // Past this check the row is in range, so the unchecked lookups below can't run off the list.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Row &row = m_rows.at(index.row());
    const WindowCommand *own = row.fromStore ? nullptr : &m_windowCommands.at(row.windowIndex);
    switch (role) {
    case NameRole: return row.name;
    case TitleRole: return own ? own->title : m_store.title(row.name);
    case SequenceRole: return own ? own->sequence : m_store.chord(row.name);
    case ChordTextRole: return own ? own->sequence : m_store.displayText(row.name);
    default: return {};
    }
}

QHash<int, QByteArray> ActionsMenuModel::roleNames() const
{
    return {{NameRole, "name"}, {TitleRole, "title"}, {SequenceRole, "sequence"}, {ChordTextRole, "chordText"}};
}
