/*
 * Keeps the set of picked ids and emits one signal per actual change, rebuilding the text list on
 * each read.
 */
#include "States/NoteSelectionModel.h"

#include <algorithm>

void NoteSelectionModel::setSelected(const QSet<QUuid> &ids)
{
    if (ids == m_selected)
        return;
    m_selected = ids;
    emit selectedChanged();
}

QStringList NoteSelectionModel::selectedIds() const
{
    QStringList out;
    for (const QUuid &id : m_selected)
        out << id.toString(QUuid::WithoutBraces);
    std::sort(out.begin(), out.end());
    return out;
}

void NoteSelectionModel::toggle(const QString &id)
{
    const QUuid uuid = QUuid::fromString(id);
    if (uuid.isNull())
        return;
    // remove() returns false when the id was absent, and only then is it inserted.
    if (!m_selected.remove(uuid))
        m_selected.insert(uuid);
    emit selectedChanged();
}
