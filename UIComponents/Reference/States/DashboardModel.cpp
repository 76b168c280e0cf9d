/*
 * Turns the notes store, the sidebar selection, the search text and the sort order into one flat
 * list of rows grouped by day. Every change of an input ends in refresh(), which scopes, searches,
 * sorts and groups the notes, lets sync() turn the difference into row signals, and then announces
 * the derived page values through summaryChanged. Edits take the other way: they go to the notes
 * store, whose model signals lead back to refresh(), so the rows are not edited directly. The live
 * row depends on the recording as well and has its own signal, which summaryChanged also triggers.
 */
#include "States/DashboardModel.h"

#include "States/FolderStore.h"
#include "Kit/FolderStyle.h"
#include "States/ReferenceNotesStore.h"
#include "Mocks/MockParticipantsDirectory.h"
#include "Mocks/MockRecordingSurface.h"

#include <QRegularExpression>
#include <QSet>
#include <algorithm>

namespace {

// Blanks and line breaks, as the page trims its inputs.
QString trimmed(const QString &text) { return text.trimmed(); }

// A note without an entry gives an empty list, so callers need no check of their own.
QList<Participant> listOf(const DashboardModel::ParticipantLists &people, const QUuid &id)
{
    return people.value(id);
}

} // namespace

// Keeps the incoming order, on which the sort orders and the day grouping build.
QList<ReferenceSample::Note> DashboardModel::scopedNotes(const QList<ReferenceSample::Note> &notes,
                                                         const NavSelection &selection, const ParticipantLists &people)
{
    using Kind = NavSelection::Kind;
    QList<ReferenceSample::Note> out;
    for (const auto &note : notes) {
        bool keep = false;
        switch (selection.kind) {
        case Kind::allNotes: keep = true; break;
        case Kind::starred: keep = note.starred; break;
        // A note without a folder matches no folder page.
        case Kind::folder: keep = note.folderId && *note.folderId == selection.folderId; break;
        case Kind::person: {
            const auto list = listOf(people, note.id);
            // People are matched by name here, while folderPeople() tells them apart by id; two
            // people of the same name therefore share one person page.
            keep = std::any_of(list.begin(), list.end(), [&](const Participant &p) { return p.name == selection.person; });
            break;
        }
        // These pages list no notes through this model, so their rows are empty.
        case Kind::askAI:
        case Kind::trash:
        case Kind::settings: keep = false; break;
        }
        if (keep)
            out << note;
    }
    return out;
}

bool DashboardModel::matches(const ReferenceSample::Note &note, const QString &query)
{
    const QString q = trimmed(query);
    if (q.isEmpty())
        return true;
    // A note without a summary is judged by its title alone.
    return note.title.contains(q, Qt::CaseInsensitive) || (note.summary && note.summary->contains(q, Qt::CaseInsensitive));
}

// The hash maps each label to its group's position, so a label that returns later joins its first
// group: Today, Yesterday, Today gives Today with two notes, then Yesterday with one. Group ids
// are new on each call and cannot identify a day from one call to the next; the label does that.
QList<ReferenceSample::NoteGroup> DashboardModel::groupByDay(const QList<ReferenceSample::Note> &notes)
{
    QList<ReferenceSample::NoteGroup> groups;
    QHash<QString, qsizetype> at;
    for (const auto &note : notes) {
        auto it = at.find(note.dateGroup);
        if (it == at.end()) {
            it = at.insert(note.dateGroup, groups.size());
            groups.append({QUuid::createUuid(), note.dateGroup, {}});
        }
        groups[*it].notes << note;
    }
    return groups;
}

// The first word of the name in lower case, at the mail domain: "Sam Lee" gives the local part
// "sam". A name of blanks alone has no first word and is used as it is.
QString DashboardModel::personEmail(const QString &name)
{
    const QStringList pieces = name.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const QString local = pieces.isEmpty() ? name : pieces.first();
    return local.toLower() + QLatin1Char('@') + QLatin1String(mailDomain);
}

// One row per participant id, in the order first met, with a count that grows for each further
// note. The hash holds row positions, which stay valid because the sort runs only after the last
// lookup.
QList<DashboardModel::FolderPerson> DashboardModel::folderPeople(const QList<ReferenceSample::Note> &scoped,
                                                                 const ParticipantLists &people)
{
    QList<FolderPerson> rows;
    QHash<QString, qsizetype> at;
    for (const auto &note : scoped) {
        for (const Participant &p : listOf(people, note.id)) {
            const auto it = at.constFind(p.id);
            if (it != at.constEnd()) {
                ++rows[*it].noteCount;
                continue;
            }
            at.insert(p.id, rows.size());
            // The last field is the day label of the first note met with this person, so the order
            // of `scoped` decides which day is shown; later notes only raise the count.
            rows.append({p.id, p.name, p.isMe, personEmail(p.name), 1, note.dateGroup});
        }
    }
    // The user comes first, then the people with the most notes. The sort is stable, so equal
    // counts keep the order in which they were first met.
    std::stable_sort(rows.begin(), rows.end(), [](const FolderPerson &a, const FolderPerson &b) {
        if (a.isMe != b.isMe)
            return a.isMe;
        return a.noteCount > b.noteCount;
    });
    return rows;
}

QString DashboardModel::pageTitle(const NavSelection &selection, const std::optional<QString> &folderName)
{
    using Kind = NavSelection::Kind;
    switch (selection.kind) {
    case Kind::allNotes: return tr("All notes");
    case Kind::starred: return tr("Starred");
    case Kind::askAI: return tr("Ask AI");
    case Kind::trash: return tr("Trash");
    case Kind::settings: return tr("Settings");
    // A folder the store does not know has no name to show and falls back to the general word.
    case Kind::folder: return folderName ? *folderName : tr("Folder");
    case Kind::person: return selection.person;
    }
    // Reached only by a value outside the enumerators. The switch has no default, so a compiler
    // can warn when a new kind is not handled.
    return {};
}

QString DashboardModel::emptySymbol(const NavSelection &selection)
{
    return selection.kind == NavSelection::Kind::starred ? QStringLiteral("star") : QStringLiteral("folder");
}

QString DashboardModel::emptyText(const NavSelection &selection)
{
    using Kind = NavSelection::Kind;
    switch (selection.kind) {
    case Kind::folder: return tr("No notes in this folder yet");
    case Kind::person: return tr("No notes with this person yet");
    case Kind::starred: return tr("No starred notes yet");
    case Kind::trash: return tr("Trash is empty");
    // All notes, Ask AI and Settings have no empty message here.
    default: return {};
    }
}

QString DashboardModel::searchEmptyText(const QString &query)
{
    return tr("No notes match \u201C%1\u201D").arg(query);
}

QString DashboardModel::noteTimeLabel(const QString &time)
{
    // Not anchored, so the clock may stand anywhere and the first one wins: "4:30 PM to 5:00 PM"
    // gives "4:30 PM". A 24-hour "16:30" lacks AM or PM and comes back whole.
    static const QRegularExpression clock(QStringLiteral("\\d{1,2}:\\d{2}\\s?(AM|PM)"));
    const auto m = clock.match(time);
    return m.hasMatch() ? m.captured(0) : time;
}

// "Al" is 65 + 108 = 173, and 173 modulo 8 is 5; an empty name gives 0. Code points are summed and
// not UTF-16 units, so a character outside the basic plane counts once with its full value.
int DashboardModel::tileIndex(const QString &name)
{
    qint64 sum = 0;
    for (const char32_t c : name.toUcs4())
        sum += c;
    return int(sum % 8);
}

QColor DashboardModel::tileColor(int index)
{
    // Entries pair by position with those in letterColor(); reorder or extend both tables
    // together, along with the modulo in tileIndex() and the masks.
    static const QRgb fills[8] = {0x6C8EF5, 0xE5829B, 0xF6B45A, 0x5BC0A8, 0xA78BFA, 0xEC6F6F, 0x4FB6E0, 0xC9A227};
    // The mask keeps any index inside the eight entries, a negative one too: -1 reads entry 7.
    // QColor ignores the alpha bits of a QRgb and starts opaque, so the transparency is set
    // afterwards.
    QColor c(fills[index & 7]);
    c.setAlphaF(0.22f);
    return c;
}

QColor DashboardModel::letterColor(int index)
{
    static const QRgb letters[8] = {0x2F5BD0, 0xBF3F62, 0x9A6410, 0x227F69, 0x6A47D6, 0xC23B3B, 0x1C7CA3, 0x896A10};
    return QColor(letters[index & 7]);
}

std::optional<QColor> DashboardModel::folderTint(const std::optional<Folder> &folder)
{
    // An emoji that is present but empty counts as no emoji, so the folder still tints by its
    // colour.
    if (!folder || (folder->emoji && !folder->emoji->isEmpty()))
        return std::nullopt;
    return folderColorFromHex(folder->colorHex);
}

QString DashboardModel::subtitle(const QList<Participant> &people)
{
    QStringList names;
    for (const Participant &p : people)
        if (!p.isMe)
            names << p.name;
    // Only people other than the user are counted. Five of them show the first two names and "& 3
    // others", as 5 - 2 = 3; none at all means the note is the user's own.
    switch (names.size()) {
    case 0: return tr("Me");
    case 1: return names.first();
    case 2: return names.at(0) + QStringLiteral(", ") + names.at(1);
    default:
        return names.at(0) + QStringLiteral(", ") + names.at(1) + QStringLiteral(" & ")
            + QString::number(names.size() - 2) + tr(" others");
    }
}

QString DashboardModel::avatarName(const QList<Participant> &people)
{
    for (const Participant &p : people)
        if (!p.isMe)
            return p.name;
    // With nobody else on the note the name is empty, and data() then colours the tile with index
    // 0.
    return {};
}

bool DashboardModel::showsLiveRow(bool detached, bool recordingOrPaused, bool showsFolderPeople)
{
    // The live row belongs among the notes, so it gives way while the folder's people are shown
    // instead.
    return detached && recordingOrPaused && !showsFolderPeople;
}

QList<Participant> DashboardModel::attendeeParticipants(const UIComponents::CalendarEvent &event)
{
    QList<Participant> out;
    for (const UIComponents::EventAttendee &a : event.attendees) {
        if (a.isSelf)
            continue;
        // The section before the first "@" stands in for a missing or empty display name; an
        // address without "@" is used whole.
        const QString name = a.displayName && !a.displayName->isEmpty() ? *a.displayName : a.email.section(QLatin1Char('@'), 0, 0);
        // The address fills two fields, the first of them being the id by which folderPeople()
        // merges a person's notes.
        out.append(Participant{a.email, name, false, a.email, a.photoURL, true});
    }
    return out;
}

QString DashboardModel::liveRowTitle(const QString &titleDraft, const std::optional<QString> &scheduledTitle)
{
    const QString draft = trimmed(titleDraft);
    if (!draft.isEmpty())
        return draft;
    // The draft wins once it holds more than blanks; the scheduled title is returned as it stands,
    // without trimming.
    if (scheduledTitle)
        return *scheduledTitle;
    return tr("New note");
}

// ---- The model ----

DashboardModel::DashboardModel(ReferenceNotesStore &notes, MockParticipantsDirectory &participants,
                               FolderStore &folders, MockRecordingSurface &recording, QObject *parent)
    : QAbstractListModel(parent), m_notes(notes), m_participants(participants), m_folders(folders),
      m_recording(recording)
{
    connect(&m_recording, &RecordingSurface::statusChanged, this, &DashboardModel::liveRowChanged);
    connect(&m_recording, &MockRecordingSurface::isDetachedChanged, this, &DashboardModel::liveRowChanged);
    connect(&m_recording, &MockRecordingSurface::titleDraftChanged, this, &DashboardModel::liveRowChanged);
    connect(&m_recording, &MockRecordingSurface::sessionChanged, this, &DashboardModel::liveRowChanged);
    // The live row also depends on the folder tab and on whether the folder is known, and both are
    // announced by summaryChanged.
    connect(this, &DashboardModel::summaryChanged, this, &DashboardModel::liveRowChanged);
    // Whatever the store signal says, the whole list is worked out again; sync() then limits what
    // views see to the rows that differ or are refreshed.
    const auto again = [this] { refresh(); };
    connect(&m_notes, &QAbstractItemModel::dataChanged, this, again);
    connect(&m_notes, &QAbstractItemModel::rowsInserted, this, again);
    connect(&m_notes, &QAbstractItemModel::rowsRemoved, this, again);
    connect(&m_notes, &QAbstractItemModel::rowsMoved, this, again);
    connect(&m_notes, &QAbstractItemModel::modelReset, this, again);
    connect(&m_folders, &QAbstractItemModel::dataChanged, this, again);
    connect(&m_folders, &QAbstractItemModel::rowsInserted, this, again);
    connect(&m_folders, &QAbstractItemModel::rowsRemoved, this, again);
    connect(&m_folders, &QAbstractItemModel::modelReset, this, again);
    connect(&m_participants, &ParticipantsDirectory::participantsChanged, this, again);
    // The connections report later changes only, so the first rows are filled here.
    refresh();
}

void DashboardModel::setSelection(const NavSelection &selection)
{
    if (selection == m_selection)
        return;
    // Another folder, or leaving a folder, shows the notes tab again.
    if (selection.folderIdText() != m_selection.folderIdText())
        m_tab = FolderTab::notes;
    // The tab may have been reset above without a signal; the summaryChanged at the end of
    // refresh() covers it, so the selection must be set before that call.
    m_selection = selection;
    refresh();
}

void DashboardModel::setFolderTab(FolderTab tab)
{
    if (tab == m_tab)
        return;
    m_tab = tab;
    // The tab does not affect which notes are listed, so a signal is enough and the rows are left
    // alone.
    emit summaryChanged();
}

bool DashboardModel::showsLiveRow() const
{
    const auto status = m_recording.status();
    return showsLiveRow(m_recording.isDetached(),
                        status == RecordingSurface::Status::recording || status == RecordingSurface::Status::paused,
                        showsFolderPeople());
}

QString DashboardModel::liveRowTitle() const
{
    return liveRowTitle(m_recording.titleDraft(), m_recording.scheduledTitle());
}

void DashboardModel::startNote(const UIComponents::CalendarEvent &event, const QString &userName,
                               const std::optional<QUuid> &folderId)
{
    // Preparing a note clears the live text and notes, which would lose a
    // recording's; only an idle or merely prepared session makes way.
    const RecordingSurface::Status status = m_recording.status();
    if (status != RecordingSurface::Status::idle && status != RecordingSurface::Status::scheduled)
        return;
    // The user leads the list. attendeeParticipants() has dropped the user's own entry from the
    // event, so it does not appear twice.
    m_participants.setLiveSession(QList<Participant>{Participant::me(userName)} + attendeeParticipants(event));
    m_recording.prepareBlankNote(event.summary, folderId);
}

bool DashboardModel::liveRowPaused() const
{
    return m_recording.status() == RecordingSurface::Status::paused;
}

void DashboardModel::setSearchQuery(const QString &query)
{
    if (query == m_query)
        return;
    m_query = query;
    // Runs even when only blanks were added: the rows stay the same, but searchEmptyText() shows
    // the query as typed.
    refresh();
}

void DashboardModel::refresh()
{
    QList<ReferenceSample::Note> kept;
    for (const auto &note : scopedNotes(m_notes.notes(), m_selection, m_participants.byNoteId()))
        if (matches(note, m_query))
            kept << note;
    QList<ReferenceSample::Note> flat;
    QStringList days;
    // Sorting comes before grouping, so the order holds within each day and the days follow their
    // first note. By title, A on Monday, B on Tuesday and C on Monday become A, C, B: Monday stays
    // together although C sorts after B.
    for (const auto &group : groupByDay(sorted(kept, m_sort))) {
        flat << group.notes;
        days << group.date;
    }
    // The rows are brought up to date before the days and the summary signal, so whoever reacts to
    // either reads the new rows.
    sync(flat);
    m_dayGroups->setDays(days);
    emit summaryChanged();
}

// Moves the current rows into the new order with row signals: a row that
// has gone is removed where it stands (so the rows after it close up), a row
// already listed further down moves up, and a new one is inserted; rows that
// stay are refreshed in place.
void DashboardModel::sync(const QList<ReferenceSample::Note> &next)
{
    QSet<QUuid> kept;
    for (const auto &note : next)
        kept.insert(note.id);
    // From the back, so a removal does not shift the rows still to be checked.
    for (int i = int(m_rows.size()) - 1; i >= 0; --i)
        if (!kept.contains(m_rows.at(i).id)) {
            beginRemoveRows({}, i, i);
            m_rows.removeAt(i);
            endRemoveRows();
        }
    // Before each step the first i rows already match `next`, so a note is only looked for further
    // down. Rows A, B, C becoming C, A, D: B was removed above, C moves up to 0, A is then in
    // place at 1, and D is inserted at 2.
    for (int i = 0; i < next.size(); ++i) {
        const QUuid id = next.at(i).id;
        if (i < m_rows.size() && m_rows.at(i).id == id) {
            m_rows[i] = next.at(i);
            emit dataChanged(index(i), index(i));
            continue;
        }
        int from = -1;
        for (int j = i + 1; j < m_rows.size(); ++j)
            if (m_rows.at(j).id == id) {
                from = j;
                break;
            }
        if (from >= 0) {
            // Qt takes the destination as the row to insert before. As `from` is always greater
            // than i, i is right both before and after the move, and the move is never the empty
            // one that Qt refuses.
            beginMoveRows({}, from, from, {}, i);
            m_rows.move(from, i);
            endMoveRows();
            // The move carried the old copy of the note; its content may have changed too, hence
            // the assignment and the second signal.
            m_rows[i] = next.at(i);
            emit dataChanged(index(i), index(i));
        } else {
            beginInsertRows({}, i, i);
            m_rows.insert(i, next.at(i));
            endInsertRows();
        }
    }
    // The first pass dropped every id that is not wanted, so rows left past the end can only
    // repeat an id that is kept.
    if (m_rows.size() > next.size()) {
        beginRemoveRows({}, int(next.size()), int(m_rows.size()) - 1);
        m_rows.resize(next.size());
        endRemoveRows();
    }
}

void DashboardModel::setStarred(const QString &noteId, bool starred)
{
    m_notes.setStarred(QUuid::fromString(noteId), starred);
}

void DashboardModel::moveNote(const QString &noteId, const QString &folderId)
{
    const QUuid folder = QUuid::fromString(folderId);
    // Text that is not a UUID parses to a null id just as an empty one does, and both mean no
    // folder.
    m_notes.moveNote(QUuid::fromString(noteId), folder.isNull() ? std::nullopt : std::optional<QUuid>(folder));
}

void DashboardModel::deleteNote(const QString &noteId)
{
    m_notes.deleteNote(QUuid::fromString(noteId));
}

void DashboardModel::moveNotes(const QStringList &noteIds, const QString &folderId)
{
    // Notes are moved one at a time, so each change the store signals refreshes the list before
    // the next note is handled.
    for (const QString &id : noteIds)
        moveNote(id, folderId);
}

void DashboardModel::deleteNotes(const QStringList &noteIds)
{
    for (const QString &id : noteIds)
        deleteNote(id);
}

int DashboardModel::rowCount(const QModelIndex &parent) const
{
    // A flat list has no children; Qt expects 0 for a valid parent.
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant DashboardModel::data(const QModelIndex &index, int role) const
{
    // Turns away an invalid index, one of another model and one past the end, so the row lookup
    // below stays in range.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const auto &note = m_rows.at(index.row());
    // A note can name a folder the store does not have. FolderIdRole then still gives the id,
    // while FolderKnownRole is false and the other folder roles are empty.
    const auto folder = note.folderId ? m_folders.folder(*note.folderId) : std::nullopt;
    const auto people = m_participants.byNoteId().value(note.id);
    switch (role) {
    case IdRole: return note.id.toString(QUuid::WithoutBraces);
    // The same id in upper case; the actions parse ids in either case, so both forms lead to the
    // same note.
    case DragIdRole: return note.id.toString(QUuid::WithoutBraces).toUpper();
    case TitleRole: return note.title;
    case TimeRole: return note.time;
    case TimeLabelRole: return noteTimeLabel(note.time);
    case DateGroupRole: return note.dateGroup;
    case StarredRole: return note.starred;
    case FolderIdRole: return note.folderId ? note.folderId->toString(QUuid::WithoutBraces) : QString();
    case FolderKnownRole: return folder.has_value();
    case FolderNameRole: return folder ? folder->name : QString();
    case FolderColorHexRole: return folder ? folder->colorHex : QString();
    case FolderSymbolRole: return folder ? folder->symbol.value_or(QString()) : QString();
    case FolderEmojiRole: return folder ? folder->emoji.value_or(QString()) : QString();
    case FolderTintRole: {
        const auto tint = folderTint(folder);
        // Without a tint the variant is invalid, which lets a delegate tell "no tint" from a
        // colour.
        return tint ? QVariant(*tint) : QVariant();
    }
    case SubtitleRole: return subtitle(people);
    case AvatarNameRole: return avatarName(people);
    // Tile and letter take their index from the same name, which keeps the two colours a matching
    // pair.
    case TileColorRole: return tileColor(tileIndex(avatarName(people)));
    case LetterColorRole: return letterColor(tileIndex(avatarName(people)));
    default: return {};
    }
}

QHash<int, QByteArray> DashboardModel::roleNames() const
{
    // Delegates bind to these names, so a renamed entry breaks them without a compile error.
    return {{IdRole, "noteId"}, {DragIdRole, "dragId"}, {TitleRole, "title"}, {TimeRole, "time"},
            {TimeLabelRole, "timeLabel"}, {DateGroupRole, "dateGroup"}, {StarredRole, "starred"},
            {FolderIdRole, "folderId"}, {FolderKnownRole, "folderKnown"}, {FolderNameRole, "folderName"},
            {FolderColorHexRole, "folderColorHex"}, {FolderSymbolRole, "folderSymbol"},
            {FolderEmojiRole, "folderEmoji"}, {FolderTintRole, "folderTint"}, {SubtitleRole, "subtitle"},
            {AvatarNameRole, "avatarName"}, {TileColorRole, "tileColor"}, {LetterColorRole, "letterColor"}};
}

bool DashboardModel::folderKnown() const
{
    // False for a folder page whose folder the store lacks, which also turns showsFolderPeople()
    // off.
    return isFolderPage() && m_folders.folder(m_selection.folderId).has_value();
}

QString DashboardModel::sortTitle(SortOrder order)
{
    switch (order) {
    case SortOrder::newest: return tr("Newest");
    case SortOrder::oldest: return tr("Oldest");
    case SortOrder::longest: return tr("Longest");
    case SortOrder::alpha: return tr("A–Z");
    }
    return {};
}

int DashboardModel::durationMinutes(const std::optional<QString> &duration)
{
    if (!duration)
        return 0;
    // Hours and minutes are searched for separately and either may be missing: "2 h" gives 120.
    // Only the first match of each counts.
    static const QRegularExpression hours(QStringLiteral("(\\d+)\\s*h"));
    static const QRegularExpression minutes(QStringLiteral("(\\d+)\\s*min"));
    int total = 0;
    if (const auto m = hours.match(*duration); m.hasMatch())
        total += m.captured(1).toInt() * 60;
    if (const auto m = minutes.match(*duration); m.hasMatch())
        total += m.captured(1).toInt();
    return total;
}

QList<ReferenceSample::Note> DashboardModel::sorted(QList<ReferenceSample::Note> notes, SortOrder order)
{
    switch (order) {
    // The store's order is taken as newest first; no dates are compared here or for the reverse.
    case SortOrder::newest:
        break;
    case SortOrder::oldest:
        std::reverse(notes.begin(), notes.end());
        break;
    case SortOrder::longest:
        std::stable_sort(notes.begin(), notes.end(), [](const auto &a, const auto &b) {
            // A note without a duration counts as 0 minutes and sinks to the end.
            return durationMinutes(a.duration) > durationMinutes(b.duration);
        });
        break;
    case SortOrder::alpha:
        std::stable_sort(notes.begin(), notes.end(), [](const auto &a, const auto &b) {
            return a.title.compare(b.title, Qt::CaseInsensitive) < 0;
        });
        break;
    }
    return notes;
}

void DashboardModel::setSortOrder(SortOrder order)
{
    if (order == m_sort)
        return;
    m_sort = order;
    refresh();
}

QVariantMap DashboardModel::selectedFolder() const
{
    if (!isFolderPage())
        return {};
    const auto folder = m_folders.folder(m_selection.folderId);
    if (!folder)
        return {};
    // Missing optional values become empty strings, so a known folder has the same keys whatever
    // it leaves out.
    return {{QStringLiteral("id"), folder->id.toString(QUuid::WithoutBraces)},
            {QStringLiteral("name"), folder->name},
            {QStringLiteral("colorHex"), folder->colorHex},
            {QStringLiteral("symbol"), folder->symbol.value_or(QString())},
            {QStringLiteral("emoji"), folder->emoji.value_or(QString())},
            {QStringLiteral("details"), folder->details.value_or(QString())},
            {QStringLiteral("showsDetails"), showsFolderDetails(folder->details)}};
}

QString DashboardModel::pageTitle() const
{
    std::optional<QString> name;
    // The name stays unset for an unknown folder, and the static pageTitle() then uses its
    // fallback.
    if (isFolderPage())
        if (const auto folder = m_folders.folder(m_selection.folderId))
            name = folder->name;
    return pageTitle(m_selection, name);
}

QList<DashboardModel::FolderPerson> DashboardModel::people() const
{
    // Works from the store and not from the listed rows, so neither the search nor the sort order
    // changes the people, their counts or their last day.
    return folderPeople(scopedNotes(m_notes.notes(), m_selection, m_participants.byNoteId()), m_participants.byNoteId());
}

QVariantList DashboardModel::peopleList() const
{
    QVariantList out;
    // The keys are what QML reads; keep them in step with FolderPerson.
    for (const auto &p : people())
        out << QVariantMap{{QStringLiteral("id"), p.id}, {QStringLiteral("name"), p.name},
                           {QStringLiteral("isMe"), p.isMe}, {QStringLiteral("email"), p.email},
                           {QStringLiteral("noteCount"), p.noteCount}, {QStringLiteral("lastNote"), p.lastNote}};
    return out;
}
