#include "Dashboard/DashboardNotesModel.h"

#include "NoteData/NotesStore.h"
#include "NoteData/ParticipantsDirectory.h"
#include "Participants/ParticipantsPillModel.h"

#include <QCoreApplication>
#include <QSet>
#include <algorithm>

DashboardNotesModel::DashboardNotesModel(NotesStore &store, Clock clock, DateContext dates, QObject *parent)
    : QAbstractListModel(parent)
    , m_store(store)
    , m_clock(clock ? std::move(clock) : Clock([] { return QDateTime::currentDateTime(); }))
    , m_dates(std::move(dates))
{
    m_rows = buildRows();
    connect(&store, &NotesStore::noteInserted, this, &DashboardNotesModel::noteInserted);
    connect(&store, &NotesStore::noteUpdated, this, &DashboardNotesModel::noteUpdated);
    connect(&store, &NotesStore::noteRemoved, this, &DashboardNotesModel::noteRemoved);
    connect(&store, &NotesStore::notesReset, this, &DashboardNotesModel::refresh);
}

// The order of the store's day groups: groups in display order, newest first
// within a group, the store's order among equal times.
bool DashboardNotesModel::before(const Row &a, const Row &b)
{
    if (a.ordinal != b.ordinal)
        return a.ordinal < b.ordinal;
    if (a.sortTime != b.sortTime)
        return a.sortTime > b.sortTime;
    return a.storeIndex < b.storeIndex;
}

bool DashboardNotesModel::listed(const Sample::Note &note) const
{
    return m_filter == NoteFilter::all || note.starred;
}

DashboardNotesModel::Row DashboardNotesModel::makeRow(NoteAgeGroups &ages, const Sample::Note &n, int storeIndex) const
{
    NoteAgeGroups::Group group = ages.groupOf(n.savedAt);
    return Row{n.id,          n.title,       n.time,        n.summary.value_or(QString()),
               n.starred,     false,         storeIndex,    group.ordinal,
               NoteAgeGroups::sortTime(n.savedAt), std::move(group.label)};
}

QList<DashboardNotesModel::Row> DashboardNotesModel::buildRows()
{
    m_ages.emplace(m_clock(), m_dates);
    const QList<Sample::Note> &notes = m_store.notes();
    QList<Row> rows;
    rows.reserve(notes.size());
    for (int i = 0; i < notes.size(); ++i)
        if (listed(notes.at(i)))
            rows.append(makeRow(*m_ages, notes.at(i), i));
    // The store keeps its list newest first, so this is mostly a check.
    if (!std::is_sorted(rows.begin(), rows.end(), before))
        std::sort(rows.begin(), rows.end(), before);
    for (int i = 0; i < rows.size(); ++i)
        rows[i].firstInGroup = i == 0 || rows.at(i - 1).ordinal != rows.at(i).ordinal;
    return rows;
}

bool DashboardNotesModel::groupsCurrent()
{
    if (m_ages && m_ages->sameDay(m_clock()))
        return true;
    refresh();
    return false;
}

int DashboardNotesModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant DashboardNotesModel::value(const Row &row, int role) const
{
    switch (role) {
    case Qt::DisplayRole:
    case TitleRole:
        return row.title;
    case NoteIdRole:
        return uuidText(row.id);
    case TimeRole:
        return row.time;
    case SummaryRole:
        return row.summary;
    case StarredRole:
        return row.starred;
    case GroupLabelRole:
        return row.groupLabel;
    case FirstInGroupRole:
        return row.firstInGroup;
    case SummarizingRole:
        return m_summarizingNoteId && *m_summarizingNoteId == row.id;
    case ProcessingLabelRole:
        return m_currentNoteId && *m_currentNoteId == row.id && m_transcriptionRunning
                   ? QCoreApplication::translate("NoteCard", "Transcribing…")
                   : QCoreApplication::translate("NoteCard", "Summarizing…");
    case SelectedRole:
        return m_selectedNoteId && *m_selectedNoteId == row.id;
    case PeopleRole:
    case PeopleHiddenRole:
    case PeopleSummaryRole: {
        // Read when a card asks, so a long list costs nothing until shown.
        const QList<Participant> all = m_participants ? m_participants->storedParticipants(row.id) : QList<Participant>();
        const bool none = ParticipantsPillModel::onlyTheUser(all);
        if (role == PeopleHiddenRole)
            return none ? 0 : ParticipantsPillModel::hiddenCountFor(all);
        if (role == PeopleSummaryRole)
            return none ? QString() : ParticipantsPillModel::summaryFor(all);
        QVariantList people;
        if (!none)
            for (const Participant &p : ParticipantsPillModel::shownAvatars(all))
                people.append(QVariantMap{{QStringLiteral("name"), p.name},
                                          {QStringLiteral("isMe"), p.isMe},
                                          {QStringLiteral("photoURL"), p.photoURL.value_or(QUrl())}});
        return people;
    }
    default:
        return {};
    }
}

QVariant DashboardNotesModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    return value(m_rows.at(index.row()), role);
}

QHash<int, QByteArray> DashboardNotesModel::roleNames() const
{
    return {{NoteIdRole, "noteId"},
            {TitleRole, "title"},
            {TimeRole, "time"},
            {SummaryRole, "summary"},
            {StarredRole, "starred"},
            {GroupLabelRole, "groupLabel"},
            {FirstInGroupRole, "firstInGroup"},
            {SummarizingRole, "summarizing"},
            {ProcessingLabelRole, "processingLabel"},
            {SelectedRole, "selected"},
            {PeopleRole, "people"},
            {PeopleHiddenRole, "peopleHidden"},
            {PeopleSummaryRole, "peopleSummary"}};
}

void DashboardNotesModel::setFilter(NoteFilter filter)
{
    if (filter == m_filter)
        return;
    m_filter = filter;
    emit filterChanged();
    refresh();
}

QList<QUuid> DashboardNotesModel::noteIds() const
{
    QList<QUuid> ids;
    ids.reserve(m_rows.size());
    for (const Row &r : m_rows)
        ids.append(r.id);
    return ids;
}

int DashboardNotesModel::rowOf(const QUuid &id) const
{
    for (int i = 0; i < m_rows.size(); ++i)
        if (m_rows.at(i).id == id)
            return i;
    return -1;
}

int DashboardNotesModel::rowOfStoreIndex(int storeIndex) const
{
    for (int i = 0; i < m_rows.size(); ++i)
        if (m_rows.at(i).storeIndex == storeIndex)
            return i;
    return -1;
}

std::optional<Sample::Note> DashboardNotesModel::noteAt(int row) const
{
    if (row < 0 || row >= m_rows.size())
        return std::nullopt;
    return m_store.notes().value(m_rows.at(row).storeIndex);
}

QString DashboardNotesModel::groupLabelAt(int row) const
{
    return row < 0 || row >= m_rows.size() ? QString() : m_rows.at(row).groupLabel;
}

void DashboardNotesModel::refresh()
{
    apply(buildRows());
}

QList<int> DashboardNotesModel::changedRoles(const Row &a, const Row &b) const
{
    QList<int> roles;
    if (a.title != b.title)
        roles << TitleRole << Qt::DisplayRole;
    if (a.time != b.time)
        roles << TimeRole;
    if (a.summary != b.summary)
        roles << SummaryRole;
    if (a.starred != b.starred)
        roles << StarredRole;
    if (a.groupLabel != b.groupLabel)
        roles << GroupLabelRole;
    if (a.firstInGroup != b.firstInGroup)
        roles << FirstInGroupRole;
    return roles;
}

void DashboardNotesModel::updateFirstInGroup(int row)
{
    if (row < 0 || row >= m_rows.size())
        return;
    const bool first = row == 0 || m_rows.at(row - 1).ordinal != m_rows.at(row).ordinal;
    if (first == m_rows.at(row).firstInGroup)
        return;
    m_rows[row].firstInGroup = first;
    emit dataChanged(index(row), index(row), {FirstInGroupRole});
}

void DashboardNotesModel::insertRow(Row row)
{
    const int at = int(std::lower_bound(m_rows.begin(), m_rows.end(), row, before) - m_rows.begin());
    row.firstInGroup = at == 0 || m_rows.at(at - 1).ordinal != row.ordinal;
    beginInsertRows({}, at, at);
    m_rows.insert(at, std::move(row));
    endInsertRows();
    updateFirstInGroup(at + 1);
    emit countChanged();
}

void DashboardNotesModel::removeRow(int row)
{
    beginRemoveRows({}, row, row);
    m_rows.removeAt(row);
    endRemoveRows();
    updateFirstInGroup(row);
    emit countChanged();
}

// The note now at `storeIndex` is new; those after it moved down one.
void DashboardNotesModel::noteInserted(int storeIndex)
{
    if (!groupsCurrent())
        return;
    for (Row &r : m_rows)
        if (r.storeIndex >= storeIndex)
            ++r.storeIndex;
    const Sample::Note &note = m_store.notes().at(storeIndex);
    if (listed(note))
        insertRow(makeRow(*m_ages, note, storeIndex));
}

void DashboardNotesModel::noteRemoved(int storeIndex)
{
    if (!groupsCurrent())
        return;
    const int row = rowOfStoreIndex(storeIndex);
    for (Row &r : m_rows)
        if (r.storeIndex > storeIndex)
            --r.storeIndex;
    if (row >= 0)
        removeRow(row);
}

// The note changed in place: it may join or leave the filter, move to
// another place (a new time) or only change what its card shows.
void DashboardNotesModel::noteUpdated(int storeIndex)
{
    if (!groupsCurrent())
        return;
    const Sample::Note &note = m_store.notes().at(storeIndex);
    const int row = rowOfStoreIndex(storeIndex);
    if (row < 0) {
        if (listed(note))
            insertRow(makeRow(*m_ages, note, storeIndex));
        return;
    }
    if (!listed(note)) {
        removeRow(row);
        return;
    }
    Row next = makeRow(*m_ages, note, storeIndex);
    const Row &old = m_rows.at(row);
    int to = row;
    if (next.ordinal != old.ordinal || next.sortTime != old.sortTime) {
        // Where it goes among the others; the list without it stays sorted.
        const int at = int(std::lower_bound(m_rows.begin(), m_rows.end(), next, before) - m_rows.begin());
        to = at > row ? at - 1 : at;
    }
    if (to != row) {
        beginMoveRows({}, row, row, {}, to > row ? to + 1 : to);
        m_rows.move(row, to);
        endMoveRows();
    }
    next.firstInGroup = m_rows.at(to).firstInGroup;
    const QList<int> roles = changedRoles(m_rows.at(to), next);
    m_rows[to] = std::move(next);
    if (!roles.isEmpty())
        emit dataChanged(index(to), index(to), roles);
    if (to != row) {
        updateFirstInGroup(row);
        updateFirstInGroup(row + 1);
    }
    updateFirstInGroup(to);
    updateFirstInGroup(to + 1);
}

// A keyed walk: rows that left go first (in runs), then the new order is
// built position by position with moves for rows that changed place and
// inserts (in runs) for rows that are new. A filter switch or a reload of
// the store costs one signal per contiguous run.
void DashboardNotesModel::apply(QList<Row> next)
{
    const int before = count();
    QSet<QUuid> nextIds;
    nextIds.reserve(next.size());
    for (const Row &r : next)
        nextIds.insert(r.id);

    for (int i = int(m_rows.size()) - 1; i >= 0;) {
        if (nextIds.contains(m_rows.at(i).id)) {
            --i;
            continue;
        }
        int first = i;
        while (first > 0 && !nextIds.contains(m_rows.at(first - 1).id))
            --first;
        beginRemoveRows({}, first, i);
        m_rows.remove(first, i - first + 1);
        endRemoveRows();
        i = first - 1;
    }

    QSet<QUuid> present;
    present.reserve(m_rows.size());
    for (const Row &r : m_rows)
        present.insert(r.id);

    for (int i = 0; i < next.size(); ++i) {
        const QUuid &id = next.at(i).id;
        if (i < m_rows.size() && m_rows.at(i).id == id) {
            const QList<int> roles = changedRoles(m_rows.at(i), next.at(i));
            m_rows[i] = next.at(i);
            if (!roles.isEmpty())
                emit dataChanged(index(i), index(i), roles);
            continue;
        }
        if (present.contains(id)) {
            int from = i + 1;
            while (m_rows.at(from).id != id)
                ++from;
            beginMoveRows({}, from, from, {}, i);
            m_rows.move(from, i);
            endMoveRows();
            const QList<int> roles = changedRoles(m_rows.at(i), next.at(i));
            m_rows[i] = next.at(i);
            if (!roles.isEmpty())
                emit dataChanged(index(i), index(i), roles);
            continue;
        }
        int last = i;
        while (last + 1 < next.size() && !present.contains(next.at(last + 1).id))
            ++last;
        beginInsertRows({}, i, last);
        for (int k = i; k <= last; ++k)
            m_rows.insert(k, next.at(k));
        endInsertRows();
        i = last;
    }
    if (before != count())
        emit countChanged();
}

void DashboardNotesModel::emitRowChanged(const QUuid &id, const QList<int> &roles)
{
    const int row = rowOf(id);
    if (row >= 0)
        emit dataChanged(index(row), index(row), roles);
}

void DashboardNotesModel::setProcessing(const std::optional<QUuid> &currentNoteId, const std::optional<QUuid> &summarizingNoteId,
                                        bool transcriptionRunning)
{
    if (currentNoteId == m_currentNoteId && summarizingNoteId == m_summarizingNoteId
        && transcriptionRunning == m_transcriptionRunning)
        return;
    QSet<QUuid> touched;
    for (const auto &id : {m_currentNoteId, m_summarizingNoteId, currentNoteId, summarizingNoteId})
        if (id)
            touched.insert(*id);
    m_currentNoteId = currentNoteId;
    m_summarizingNoteId = summarizingNoteId;
    m_transcriptionRunning = transcriptionRunning;
    for (const QUuid &id : touched)
        emitRowChanged(id, {SummarizingRole, ProcessingLabelRole});
}

void DashboardNotesModel::setSelectedNote(const std::optional<QUuid> &id)
{
    if (id == m_selectedNoteId)
        return;
    const auto old = m_selectedNoteId;
    m_selectedNoteId = id;
    if (old)
        emitRowChanged(*old, {SelectedRole});
    if (id)
        emitRowChanged(*id, {SelectedRole});
}

void DashboardNotesModel::setParticipants(ParticipantsDirectory *participants)
{
    if (participants == m_participants)
        return;
    if (m_participants)
        disconnect(m_participants, nullptr, this, nullptr);
    m_participants = participants;
    // The directory says only that some note's people changed: every card
    // reads its own again, and only the people roles.
    auto changed = [this] {
        if (!m_rows.isEmpty())
            emit dataChanged(index(0), index(int(m_rows.size()) - 1), {PeopleRole, PeopleHiddenRole, PeopleSummaryRole});
    };
    if (m_participants)
        connect(m_participants, &ParticipantsDirectory::participantsChanged, this, changed);
    changed();
}
