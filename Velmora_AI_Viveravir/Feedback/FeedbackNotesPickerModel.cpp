#include "FeedbackNotesPickerModel.h"
#include "Feedback/FeedbackSubmission.h"
#include "Foundation/TextTrim.h"

#include <algorithm>
#include <utility>

FeedbackNotesPickerModel::FeedbackNotesPickerModel(QObject *parent)
    : QAbstractListModel(parent)
{
}

void FeedbackNotesPickerModel::setEnvironment(FeedbackEnvironment *environment)
{
    if (m_env == environment)
        return;
    if (m_env)
        disconnect(m_env, nullptr, this, nullptr);
    m_env = environment;
    if (m_env)
        connect(m_env, &FeedbackEnvironment::notesChanged, this, &FeedbackNotesPickerModel::reload);
    reload();
}

QVariant FeedbackNotesPickerModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const FeedbackNote &n = m_notes.at(index.row());
    switch (role) {
    case NoteIdRole: return n.id.toString(QUuid::WithoutBraces);
    case TitleRole: return n.title;
    case DetailRole: return detail(n);
    case SelectedRole: return m_selected.contains(n.id);
    case MatchesRole: return matches(n.title, m_search);
    default: return {};
    }
}

QHash<int, QByteArray> FeedbackNotesPickerModel::roleNames() const
{
    return {{NoteIdRole, "noteId"}, {TitleRole, "title"}, {DetailRole, "detail"}, {SelectedRole, "selected"},
            {MatchesRole, "matches"}};
}

QString FeedbackNotesPickerModel::detail(const FeedbackNote &note)
{
    const QString group = note.groupLabel.isEmpty() ? note.time : note.groupLabel;
    return group + QStringLiteral(" \u00B7 ") + note.time;
}

bool FeedbackNotesPickerModel::matches(const QString &title, const QString &query)
{
    const QString q = trimSpacesAndTabs(query);
    return q.isEmpty() || title.contains(q, Qt::CaseInsensitive);
}

void FeedbackNotesPickerModel::setSearch(const QString &search)
{
    if (m_search == search)
        return;
    const int before = matchCount();
    m_search = search;
    emit searchChanged();
    if (!m_notes.isEmpty())
        emit dataChanged(index(0), index(int(m_notes.size()) - 1), {MatchesRole});
    if (matchCount() != before)
        emit matchCountChanged();
}

void FeedbackNotesPickerModel::setPopoverOpen(bool open)
{
    if (m_popoverOpen == open)
        return;
    m_popoverOpen = open;
    emit popoverOpenChanged();
}

QString FeedbackNotesPickerModel::triggerText(int count)
{
    if (count == 0)
        return tr("Choose notes to attach");
    if (count == 1)
        return tr("1 note selected");
    return QString::number(count) + tr(" notes selected");
}

int FeedbackNotesPickerModel::shownSelectionCount() const
{
    return int(std::count_if(m_notes.cbegin(), m_notes.cend(), [&](const FeedbackNote &n) { return m_selected.contains(n.id); }));
}

int FeedbackNotesPickerModel::matchCount() const
{
    return int(std::count_if(m_notes.cbegin(), m_notes.cend(), [&](const FeedbackNote &n) { return matches(n.title, m_search); }));
}

QList<FeedbackNote> FeedbackNotesPickerModel::selectedNotes() const
{
    QList<FeedbackNote> out;
    for (const FeedbackNote &n : m_notes)
        if (m_selected.contains(n.id))
            out << n;
    return out;
}

void FeedbackNotesPickerModel::toggle(const QString &noteId)
{
    const QUuid id(noteId);
    if (id.isNull())
        return;
    if (!m_selected.remove(id))
        m_selected.insert(id);
    rowsChangedFor(id);
    emit selectionChanged();
}

void FeedbackNotesPickerModel::unselect(const QString &noteId)
{
    const QUuid id(noteId);
    if (!m_selected.remove(id))
        return;
    rowsChangedFor(id);
    emit selectionChanged();
}

void FeedbackNotesPickerModel::rowsChangedFor(const QUuid &id)
{
    for (int row = 0; row < m_notes.size(); ++row)
        if (m_notes.at(row).id == id)
            emit dataChanged(index(row), index(row), {SelectedRole});
}

void FeedbackNotesPickerModel::reload()
{
    const QList<FeedbackNote> next = m_env ? m_env->notes() : QList<FeedbackNote>{};
    const int matchesBefore = matchCount();
    const int shownBefore = shownSelectionCount();
    QSet<QUuid> nextIds;
    for (const FeedbackNote &n : next)
        nextIds.insert(n.id);
    // Gone notes leave their rows; the others keep theirs when the order held.
    for (int row = int(m_notes.size()) - 1; row >= 0; --row) {
        if (nextIds.contains(m_notes.at(row).id))
            continue;
        beginRemoveRows({}, row, row);
        m_notes.removeAt(row);
        endRemoveRows();
    }
    QList<QUuid> kept;
    for (const FeedbackNote &n : next)
        if (std::any_of(m_notes.cbegin(), m_notes.cend(), [&](const FeedbackNote &m) { return m.id == n.id; }))
            kept << n.id;
    bool sameOrder = kept.size() == m_notes.size();
    for (int i = 0; sameOrder && i < kept.size(); ++i)
        sameOrder = kept.at(i) == m_notes.at(i).id;
    if (!sameOrder && !m_notes.isEmpty()) {
        beginRemoveRows({}, 0, int(m_notes.size()) - 1);
        m_notes.clear();
        endRemoveRows();
    }
    for (int row = 0; row < next.size(); ++row) {
        if (row < m_notes.size() && m_notes.at(row).id == next.at(row).id) {
            m_notes[row] = next.at(row);
            emit dataChanged(index(row), index(row));
            continue;
        }
        beginInsertRows({}, row, row);
        m_notes.insert(row, next.at(row));
        endInsertRows();
    }
    if (matchCount() != matchesBefore)
        emit matchCountChanged();
    if (shownSelectionCount() != shownBefore)
        emit selectionChanged();
}

void FeedbackNotesPickerModel::clear()
{
    setSearch(QString());
    if (m_selected.isEmpty())
        return;
    const QSet<QUuid> was = std::exchange(m_selected, {});
    for (const QUuid &id : was)
        rowsChangedFor(id);
    emit selectionChanged();
}
