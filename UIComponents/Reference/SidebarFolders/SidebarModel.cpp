/*
 * Keeps the sidebar's state over the notes, folder and participant stores: the selection, the list
 * of people, the inline fields, a pending delete and the filing of dropped notes. reconnect
 * listens to the stores, and their changes come back as count and folder signals or go through
 * refreshPeople into the m_visiblePeople rows. User actions change the stores and then move the
 * selection where needed. A folder or person field is closed before its text reaches a store. The
 * row style functions at the end hold no state.
 */
#include "SidebarFolders/SidebarModel.h"

#include "Participants/ParticipantRowsModel.h"
#include "States/FolderStore.h"
#include "States/ReferenceNotesStore.h"
#include "Mocks/MockParticipantsDirectory.h"

#include <QHash>
#include <QRegularExpression>
#include <algorithm>

// The rows model is a child of this object and is created once; refreshPeople updates it in place,
// so views can stay bound to it.
SidebarModel::SidebarModel(QObject *parent) : QObject(parent), m_visiblePeople(new ParticipantRowsModel(this)) {}

SidebarModel::~SidebarModel() = default;

void SidebarModel::setNotesStore(ReferenceNotesStore *store)
{
    if (m_notes == store)
        return;
    m_notes = store;
    reconnect();
}

void SidebarModel::setFolderStore(FolderStore *store)
{
    if (m_folders == store)
        return;
    m_folders = store;
    reconnect();
}

void SidebarModel::setParticipantsStore(MockParticipantsDirectory *store)
{
    if (m_participants == store)
        return;
    m_participants = store;
    reconnect();
}

void SidebarModel::reconnect()
{
    // The three stores share one connection list, so changing one store drops and rebuilds the
    // connections of all. Without the disconnect, a store kept across the change would report each
    // event twice.
    for (const auto &c : std::as_const(m_connections))
        disconnect(c);
    m_connections.clear();
    if (m_notes) {
        const auto notesChanged = [this] {
            emit countsChanged();
            refreshPeople();
        };
        m_connections << connect(m_notes, &QAbstractItemModel::rowsInserted, this, notesChanged)
                      << connect(m_notes, &QAbstractItemModel::rowsRemoved, this, notesChanged)
                      << connect(m_notes, &QAbstractItemModel::dataChanged, this, notesChanged)
                      << connect(m_notes, &QAbstractItemModel::modelReset, this, notesChanged);
    }
    if (m_folders) {
        const auto bump = [this] {
            ++m_folderRevision;
            emit foldersChanged();
        };
        m_connections << connect(m_folders, &QAbstractItemModel::rowsInserted, this, bump)
                      << connect(m_folders, &QAbstractItemModel::rowsRemoved, this, bump)
                      << connect(m_folders, &QAbstractItemModel::dataChanged, this, bump)
                      << connect(m_folders, &QAbstractItemModel::modelReset, this, bump);
    }
    if (m_participants) {
        m_connections << connect(m_participants, &ParticipantsDirectory::participantsChanged, this, &SidebarModel::refreshPeople)
                      << connect(m_participants, &MockParticipantsDirectory::addedPeopleChanged, this, &SidebarModel::refreshPeople);
    }
    emit storesChanged();
    emit countsChanged();
    refreshPeople();
}

void SidebarModel::setSelection(const NavSelection &selection)
{
    if (m_selection == selection)
        return;
    m_selection = selection;
    emit selectionChanged();
}

void SidebarModel::select(NavSelectionKind::Kind kind)
{
    // These two kinds need an id or a name, which selectFolder and selectPerson supply.
    if (kind == NavSelection::Kind::folder || kind == NavSelection::Kind::person)
        return;
    setSelection(NavSelection::of(kind));
}

void SidebarModel::selectFolder(const QString &folderId)
{
    const QUuid id = QUuid::fromString(folderId);
    if (!id.isNull())
        setSelection(NavSelection::ofFolder(id));
}

void SidebarModel::selectPerson(const QString &name) { setSelection(NavSelection::ofPerson(name)); }

int SidebarModel::allNotesCount() const { return m_notes ? m_notes->count() : 0; }

int SidebarModel::starredCount() const
{
    if (!m_notes)
        return 0;
    const auto &notes = m_notes->notes();
    return int(std::count_if(notes.cbegin(), notes.cend(), [](const ReferenceSample::Note &n) { return n.starred; }));
}

// Counts how often each person appears in the notes, then appends added people who are in none. If
// one note has Bo and Anna and the next has anna, the entries are Bo 1 and Anna 2, sorted to Anna,
// Bo; an added Cy follows with 0. Names are matched in lower case and shown in the first spelling
// met.
QList<SidebarModel::PersonEntry> SidebarModel::peopleFrom(const ReferenceNotesStore &notes,
                                                          const MockParticipantsDirectory &participants)
{
    QList<PersonEntry> entries;
    QHash<QString, qsizetype> at;
    const auto &byNote = participants.byNoteId();
    for (const ReferenceSample::Note &note : notes.notes()) {
        const auto list = byNote.constFind(note.id);
        if (list == byNote.cend())
            continue;
        for (const Participant &p : *list) {
            if (p.isMe)
                continue;
            const QString key = p.name.toLower();
            auto found = at.constFind(key);
            if (found == at.cend()) {
                // The size before the append is the index the new entry will get.
                found = at.insert(key, entries.size());
                entries.append({key, p.name, 0});
            }
            ++entries[*found].count;
        }
    }
    for (const QString &name : participants.addedPeople()) {
        const QString key = name.toLower();
        if (at.contains(key))
            continue;
        at.insert(key, entries.size());
        entries.append({key, name, 0});
    }
    // Stable, so people with equal counts keep the order in which they were first met.
    std::stable_sort(entries.begin(), entries.end(), [](const PersonEntry &a, const PersonEntry &b) { return a.count > b.count; });
    return entries;
}

QList<SidebarModel::PersonEntry> SidebarModel::people() const
{
    if (!m_notes || !m_participants)
        return {};
    return peopleFrom(*m_notes, *m_participants);
}

void SidebarModel::refreshPeople()
{
    // Read before m_people is replaced, so the end of the method can tell whether the hint
    // changed.
    const bool hadHint = showsPeopleHint();
    const auto before = m_people.size();
    m_people = people();
    const auto shown = !m_showAllPeople && m_people.size() > collapsedPeople ? m_people.first(collapsedPeople) : m_people;
    QList<Participant> rows;
    for (const PersonEntry &e : shown) {
        Participant p;
        // The lower-case key serves as the row id, so a row keeps its id when only the case of the
        // name changes.
        p.id = e.id;
        p.name = e.name;
        rows.append(p);
    }
    m_visiblePeople->sync(rows);
    // Only a new number of people counts here; changed names or order reach the views through the
    // synced rows.
    if (before != m_people.size())
        emit peopleChanged();
    if (hadHint != showsPeopleHint())
        emit peopleHintChanged();
}

void SidebarModel::setShowAllPeople(bool show)
{
    if (m_showAllPeople == show)
        return;
    m_showAllPeople = show;
    emit showAllPeopleChanged();
    refreshPeople();
}

QString SidebarModel::editingFolderId() const
{
    return m_editingFolder.isNull() ? QString() : m_editingFolder.toString(QUuid::WithoutBraces);
}

void SidebarModel::setDraftName(const QString &text)
{
    if (m_draftName == text)
        return;
    m_draftName = text;
    emit draftNameChanged();
}

// Creating and renaming share one field and one draft, so starting one ends the other: an open
// rename is dropped here without being saved. The draft is cleared before the signals, so the
// field appears empty.
void SidebarModel::beginCreatingFolder()
{
    m_editingFolder = QUuid();
    setDraftName(QString());
    m_creatingFolder = true;
    emit folderFieldChanged();
    emit folderFieldFocusRequested();
}

void SidebarModel::beginRenaming(const QString &folderId)
{
    const QUuid id = QUuid::fromString(folderId);
    const auto folder = m_folders && !id.isNull() ? m_folders->folder(id) : std::nullopt;
    if (!folder)
        return;
    m_creatingFolder = false;
    m_editingFolder = id;
    setDraftName(folder->name);
    emit folderFieldChanged();
    emit folderFieldFocusRequested();
}

void SidebarModel::closeFolderField()
{
    const bool wasOpen = m_creatingFolder || !m_editingFolder.isNull();
    m_creatingFolder = false;
    m_editingFolder = QUuid();
    setDraftName(QString());
    if (wasOpen)
        emit folderFieldChanged();
}

void SidebarModel::commitFolderField()
{
    // Copied first, because closeFolderField clears the draft and both modes.
    const QString name = m_draftName.trimmed();
    const QUuid renaming = m_editingFolder;
    const bool creating = m_creatingFolder;
    // Closed first, so a focus loss that the store's change causes finds nothing to commit.
    closeFolderField();
    if (!m_folders)
        return;
    if (!renaming.isNull()) {
        if (!name.isEmpty())
            m_folders->renameFolder(renaming, name);
    } else if (creating) {
        // A blank rename is dropped, while a blank new name is passed on; createFolder decides,
        // and only a folder it returns gets selected.
        if (const auto created = m_folders->createFolder(name))
            setSelection(NavSelection::ofFolder(created->id));
    }
}

void SidebarModel::cancelFolderField() { closeFolderField(); }

void SidebarModel::folderFieldFocusLost()
{
    // Losing focus accepts the text. After a commit or cancel the field is already closed, so a
    // focus loss that follows does nothing.
    if (m_creatingFolder || !m_editingFolder.isNull())
        commitFolderField();
}

void SidebarModel::setDraftPerson(const QString &text)
{
    if (m_draftPerson == text)
        return;
    m_draftPerson = text;
    emit draftPersonChanged();
}

void SidebarModel::beginAddingPerson()
{
    const bool hadHint = showsPeopleHint();
    setDraftPerson(QString());
    if (!m_addingPerson) {
        m_addingPerson = true;
        emit personFieldChanged();
    }
    if (hadHint != showsPeopleHint())
        emit peopleHintChanged();
    emit personFieldFocusRequested();
}

void SidebarModel::commitNewPerson()
{
    if (!m_addingPerson)
        return;
    // Taken first, because cancelNewPerson, used here to close the field, also clears the draft.
    const QString name = m_draftPerson.trimmed();
    cancelNewPerson();
    if (name.isEmpty() || !m_participants)
        return;
    m_participants->addPerson(name);
    setSelection(NavSelection::ofPerson(name));
}

void SidebarModel::cancelNewPerson()
{
    const bool hadHint = showsPeopleHint();
    setDraftPerson(QString());
    if (m_addingPerson) {
        m_addingPerson = false;
        emit personFieldChanged();
    }
    if (hadHint != showsPeopleHint())
        emit peopleHintChanged();
}

// Gives -1 for an unknown folder or a missing store. A result of 0 or more therefore proves that
// m_folders is set, which the two move methods rely on.
int SidebarModel::folderIndex(const QUuid &id) const
{
    if (!m_folders)
        return -1;
    const auto &folders = m_folders->folders();
    for (int i = 0; i < folders.size(); ++i)
        if (folders.at(i).id == id)
            return i;
    return -1;
}

bool SidebarModel::canMoveUp(const QString &folderId) const { return folderIndex(QUuid::fromString(folderId)) > 0; }

bool SidebarModel::canMoveDown(const QString &folderId) const
{
    const int i = folderIndex(QUuid::fromString(folderId));
    return m_folders && std::max(i, 0) < m_folders->count() - 1;
}

void SidebarModel::moveFolderUp(const QString &folderId)
{
    const int i = folderIndex(QUuid::fromString(folderId));
    if (i > 0)
        m_folders->moveFolders({i}, i - 1);
}

void SidebarModel::moveFolderDown(const QString &folderId)
{
    const int i = folderIndex(QUuid::fromString(folderId));
    // The target is a gap counted before the folder is taken out: in A, B, C, moving A at 0 down
    // aims at 2, between B and C. A target of 1 would leave it in place.
    if (i >= 0 && i < m_folders->count() - 1)
        m_folders->moveFolders({i}, i + 2);
}

// Only records the folder and its name for the alert; nothing is deleted until confirmDelete.
void SidebarModel::requestDelete(const QString &folderId)
{
    const QUuid id = QUuid::fromString(folderId);
    const auto folder = m_folders && !id.isNull() ? m_folders->folder(id) : std::nullopt;
    if (!folder)
        return;
    m_pendingDelete = id;
    m_pendingDeleteName = folder->name;
    emit pendingDeleteChanged();
}

void SidebarModel::confirmDelete()
{
    if (m_pendingDelete.isNull())
        return;
    // A copy, so the id survives if a handler dismisses the alert while the stores change.
    const QUuid id = m_pendingDelete;
    // Notes go first, so none is left with the id of a deleted folder.
    if (m_notes)
        m_notes->detachFolder(id);
    if (m_folders)
        m_folders->deleteFolder(id);
    if (m_selection == NavSelection::ofFolder(id))
        setSelection(NavSelection::of(NavSelection::Kind::allNotes));
    dismissDeleteAlert();
}

void SidebarModel::dismissDeleteAlert()
{
    if (m_pendingDelete.isNull())
        return;
    m_pendingDelete = QUuid();
    m_pendingDeleteName.clear();
    emit pendingDeleteChanged();
}

std::optional<QUuid> SidebarModel::noteIdFrom(const QString &text)
{
    const QString t = text.trimmed();
    // Only the canonical form, with or without braces; QUuid reads either letter case.
    static const QRegularExpression canonical(QStringLiteral(
        "^\\{?[0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12}\\}?$"));
    // The pattern treats the two braces separately, so text with only one passes it and is refused
    // by this comparison.
    if (!canonical.match(t).hasMatch() || t.startsWith(QLatin1Char('{')) != t.endsWith(QLatin1Char('}')))
        return std::nullopt;
    const QUuid id = QUuid::fromString(t);
    if (id.isNull())
        return std::nullopt;
    return id;
}

// Moves the notes named in dropped text into a folder and returns the number of moves. A string
// may hold several ids, one a line: two known ids with a line of other text between them give 2. A
// repeated id counts each time. Whether the folder exists is not checked here.
int SidebarModel::fileNotes(const QStringList &dropped, const QString &folderId)
{
    const QUuid folder = QUuid::fromString(folderId);
    if (folder.isNull() || !m_notes)
        return 0;
    // Captured by reference below, so animated has to run the lambda before it returns.
    int filed = 0;
    // The views that list these notes animate the moves (the filing spring).
    m_notes->animated([&] {
        for (const QString &text : dropped) {
            for (const QString &line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
                const auto id = noteIdFrom(line);
                if (!id)
                    continue;
                const auto &notes = m_notes->notes();
                if (std::none_of(notes.cbegin(), notes.cend(), [&](const ReferenceSample::Note &n) { return n.id == *id; }))
                    continue;
                m_notes->moveNote(*id, folder);
                ++filed;
            }
        }
    });
    return filed;
}

QString SidebarModel::folderName(const QString &folderId) const
{
    const QUuid id = QUuid::fromString(folderId);
    const auto folder = m_folders && !id.isNull() ? m_folders->folder(id) : std::nullopt;
    return folder ? folder->name : QString();
}

void SidebarModel::deletePerson(const QString &name)
{
    if (m_participants)
        m_participants->removePersonEverywhere(name);
    if (m_selection == NavSelection::ofPerson(name))
        setSelection(NavSelection::of(NavSelection::Kind::allNotes));
}

// An empty name means no person is being edited; closePersonSheet uses it.
void SidebarModel::editPerson(const QString &name)
{
    if (m_editingPerson == name)
        return;
    m_editingPerson = name;
    emit editingPersonChanged();
}

// A person selection is held by name, so it has to follow the rename.
void SidebarModel::personRenamed(const QString &name) { setSelection(NavSelection::ofPerson(name)); }

void SidebarModel::personRemoved() { setSelection(NavSelection::of(NavSelection::Kind::allNotes)); }

void SidebarModel::closePersonSheet() { editPerson(QString()); }

// The first match wins: a row that is active, hovered and under a drag gets the drop target fill.
SidebarRowStyle::Fill SidebarRowStyle::fill(bool dropTargeted, bool active, bool hovering)
{
    if (dropTargeted)
        return Fill::dropTarget;
    if (active)
        return Fill::active;
    if (hovering)
        return Fill::hovered;
    return Fill::clear;
}

double SidebarRowStyle::fillOpacity(Fill fill)
{
    // The faintest level of the row's own text colour, at 40 % (active) or 20 % (hovered).
    constexpr double faintest = 0.2;
    // Active gives 0.2 * 0.4 = 0.08 and hovered 0.2 * 0.2 = 0.04, so a drop target at 0.12 stands
    // out most.
    switch (fill) {
    case Fill::dropTarget: return 0.12;
    case Fill::active: return faintest * 0.4;
    case Fill::hovered: return faintest * 0.2;
    case Fill::clear: return 0;
    }
    return 0;
}
