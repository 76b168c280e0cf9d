/*
 * Builds and serves the rows of a search palette from its notes, folders, people and commands. A
 * connected store signal or a new query leads to refresh, which collects the matches from the four
 * search methods and replaces the rows; data then derives subtitles, highlight runs and group
 * headings from those rows when the view asks. refresh leaves m_selectedIndex alone, so
 * activateSelected checks it against the current row count. An opening starts with begin; choose
 * hands over the entry and calls close, which reports its end later through the scheduler.
 */
#include "ReferenceSearchPaletteModel.h"

#include "Foundation/DelayScheduler.h"
#include "States/ReferenceNotesStore.h"
#include "Mocks/MockParticipantsDirectory.h"
#include "Shortcuts/KeyboardShortcutStore.h"

#include <QSet>
#include <QVariantMap>

// The stores and the scheduler are kept as references, so they must outlive the model.
ReferenceSearchPaletteModel::ReferenceSearchPaletteModel(ReferenceNotesStore &notes, FolderStore &folders,
                                                         MockParticipantsDirectory &participants,
                                                         KeyboardShortcutStore &shortcuts, DelayScheduler &scheduler,
                                                         std::chrono::milliseconds closeDelay, QObject *parent)
    : QAbstractListModel(parent), m_notes(notes), m_folders(folders), m_participants(participants),
      m_shortcuts(shortcuts), m_scheduler(scheduler), m_closeDelay(closeDelay)
{
    // The lists follow the stores while the palette is open.
    for (QAbstractItemModel *source : {static_cast<QAbstractItemModel *>(&m_notes), static_cast<QAbstractItemModel *>(&m_folders)}) {
        // refresh takes no arguments, so each of these signals, whatever rows it names, leads to
        // the same full rebuild.
        connect(source, &QAbstractItemModel::rowsInserted, this, &ReferenceSearchPaletteModel::refresh);
        connect(source, &QAbstractItemModel::rowsRemoved, this, &ReferenceSearchPaletteModel::refresh);
        connect(source, &QAbstractItemModel::rowsMoved, this, &ReferenceSearchPaletteModel::refresh);
        connect(source, &QAbstractItemModel::dataChanged, this, &ReferenceSearchPaletteModel::refresh);
        connect(source, &QAbstractItemModel::modelReset, this, &ReferenceSearchPaletteModel::refresh);
    }
    connect(&m_participants, &ParticipantsDirectory::participantsChanged, this, &ReferenceSearchPaletteModel::refresh);
    connect(&m_participants, &MockParticipantsDirectory::addedPeopleChanged, this, &ReferenceSearchPaletteModel::refresh);
    connect(&m_shortcuts, &KeyboardShortcutStore::registeredCommandsChanged, this, &ReferenceSearchPaletteModel::refresh);
    connect(&m_shortcuts, &KeyboardShortcutStore::overridesChanged, this, &ReferenceSearchPaletteModel::refresh);
    // No signal has fired yet, so the first rows must be built here; the query is still empty.
    refresh();
}

// Defined here because destroying m_closing needs the complete ScheduledCall type, which the
// header only forward-declares.
ReferenceSearchPaletteModel::~ReferenceSearchPaletteModel() = default;

// Looks for the trimmed query anywhere in the text, ignoring case. An empty query is contained in
// every string, so it matches everything.
bool ReferenceSearchPaletteModel::matches(const QString &text) const
{
    return text.contains(trimmedQuery(), Qt::CaseInsensitive);
}

QList<ShortcutCommand> ReferenceSearchPaletteModel::searchCommands() const
{
    QList<ShortcutCommand> out;
    for (ShortcutCommand c : Shortcuts::allCommands()) {
        // These three commands are left out of the palette even when they are registered.
        if (c == ShortcutCommand::openSearch || c == ShortcutCommand::quickCapture || c == ShortcutCommand::dictation)
            continue;
        if (!m_shortcuts.isRegistered(c))
            continue;
        if (trimmedQuery().isEmpty() || matches(Shortcuts::title(c)))
            out << c;
    }
    return out;
}

QList<Folder> ReferenceSearchPaletteModel::searchFolders() const
{
    if (trimmedQuery().isEmpty())
        return m_folders.folders();
    QList<Folder> out;
    for (const Folder &f : m_folders.folders()) {
        if (matches(f.name))
            out << f;
    }
    return out;
}

// Collects names without regard to case: the first spelling met is kept, so "Ann" followed by
// "ann" yields only "Ann". People from notes come first, in note order, then the added people.
QStringList ReferenceSearchPaletteModel::allPeople() const
{
    QStringList out;
    QSet<QString> seen;
    const auto add = [&](const QString &name) {
        const QString key = name.toLower();
        if (seen.contains(key))
            return;
        seen.insert(key);
        out << name;
    };
    // The lists sit in a hash, which has no dependable order, so the loop walks the notes and
    // looks each one up. Lists whose note is not in the store are thereby skipped.
    const QHash<QUuid, QList<Participant>> &lists = m_participants.byNoteId();
    for (const ReferenceSample::Note &n : m_notes.notes()) {
        const auto it = lists.constFind(n.id);
        if (it == lists.constEnd())
            continue;
        for (const Participant &p : *it) {
            if (!p.isMe)
                add(p.name);
        }
    }
    for (const QString &name : m_participants.addedPeople())
        add(name);
    return out;
}

QStringList ReferenceSearchPaletteModel::searchPeople() const
{
    if (trimmedQuery().isEmpty())
        return allPeople();
    QStringList out;
    for (const QString &name : allPeople()) {
        if (matches(name))
            out << name;
    }
    return out;
}

bool ReferenceSearchPaletteModel::noteMatches(const ReferenceSample::Note &note) const
{
    return matches(note.title) || (note.summary && matches(*note.summary)) || (note.userNotes && matches(*note.userNotes));
}

QList<ReferenceSample::Note> ReferenceSearchPaletteModel::searchNotes() const
{
    // Without a query only the first six notes in store order are offered, or fewer if the store
    // holds fewer. A query searches all the notes and has no such limit.
    if (trimmedQuery().isEmpty())
        return m_notes.notes().mid(0, recentNotes);
    QList<ReferenceSample::Note> out;
    for (const ReferenceSample::Note &n : m_notes.notes()) {
        if (noteMatches(n))
            out << n;
    }
    return out;
}

// The prefix keeps identifiers of different kinds apart. A person has no identifier here, so the
// lowercased name serves, which is unique because allPeople removes duplicates by the same key.
QString ReferenceSearchPaletteModel::searchItemID(const Item &item)
{
    switch (item.kind) {
    case Kind::command: return QStringLiteral("command-") + Shortcuts::rawValue(item.command);
    case Kind::folder: return QStringLiteral("folder-") + item.folder.id.toString(QUuid::WithoutBraces).toUpper();
    case Kind::person: return QStringLiteral("person-") + item.person.toLower();
    case Kind::note: return QStringLiteral("note-") + item.note.id.toString(QUuid::WithoutBraces).toUpper();
    }
    return {};
}

Participant ReferenceSearchPaletteModel::participant(const QString &name) const
{
    const QString key = name.toLower();
    const QHash<QUuid, QList<Participant>> &lists = m_participants.byNoteId();
    // This walks the hash itself, so when several notes hold the name, which entry is found first
    // depends on hash order.
    for (auto it = lists.cbegin(); it != lists.cend(); ++it) {
        for (const Participant &p : *it) {
            if (p.name.toLower() == key)
                return p;
        }
    }
    // A name found in no note, such as one that was only added, gets a new random id on every
    // call, so two results for it do not share an id.
    Participant fresh;
    fresh.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    fresh.name = name;
    return fresh;
}

QString ReferenceSearchPaletteModel::snippet(const QString &source, const QString &query)
{
    // A missing match gives -1, which also falls under the limit below and returns the whole text.
    const qsizetype at = source.indexOf(query, 0, Qt::CaseInsensitive);
    if (at < snippetLead)
        return source;
    // Keeps 24 characters before the match and puts an ellipsis in front. With a match at 40 the
    // text is cut from 16, and the match then stands at position 25 of the result.
    return QChar(0x2026) + source.mid(at - (snippetLead - 1));
}

// The summary takes precedence over the user's notes. A note that matches by its title alone has
// no snippet, nor has any note while the query is empty.
std::optional<QString> ReferenceSearchPaletteModel::noteSnippet(const ReferenceSample::Note &note) const
{
    const QString q = trimmedQuery();
    if (q.isEmpty())
        return std::nullopt;
    if (note.summary && matches(*note.summary))
        return snippet(*note.summary, q);
    if (note.userNotes && matches(*note.userNotes))
        return snippet(*note.userNotes, q);
    return std::nullopt;
}

// Appends the kinds one after another. Each kind must stay in one unbroken block, since
// GroupTitleRole finds a heading by comparing a row with the one before it.
void ReferenceSearchPaletteModel::refresh()
{
    QList<Item> items;
    for (ShortcutCommand c : searchCommands())
        items << Item{Kind::command, c, {}, {}, {}};
    for (const Folder &f : searchFolders())
        items << Item{Kind::folder, {}, f, {}, {}};
    for (const QString &p : searchPeople())
        items << Item{Kind::person, {}, {}, p, {}};
    for (const ReferenceSample::Note &n : searchNotes())
        items << Item{Kind::note, {}, {}, {}, n};

    // The new rows are complete before the old ones go. Both steps are skipped when there is
    // nothing to remove or insert, as the last row passed would otherwise be -1. Each change to
    // m_items must lie between its begin and end call.
    const int before = int(m_items.size());
    if (before > 0) {
        beginRemoveRows({}, 0, before - 1);
        m_items.clear();
        endRemoveRows();
    }
    if (!items.isEmpty()) {
        beginInsertRows({}, 0, int(items.size()) - 1);
        m_items = std::move(items);
        endInsertRows();
    }
    // Compares the counts before and after the whole exchange, so replacing five rows with five
    // others emits nothing.
    if (before != m_items.size())
        emit countChanged();
}

int ReferenceSearchPaletteModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_items.size());
}

QVariant ReferenceSearchPaletteModel::data(const QModelIndex &index, int role) const
{
    // Turns away invalid indexes, rows out of range and indexes with a parent, so the at call
    // below stays within the list.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Item &item = m_items.at(index.row());
    switch (role) {
    case KindRole: return QVariant::fromValue(item.kind);
    case ItemIdRole: return searchItemID(item);
    case Qt::DisplayRole:
    case TitleRole:
        switch (item.kind) {
        case Kind::command: return Shortcuts::title(item.command);
        case Kind::folder: return item.folder.name;
        case Kind::person: return item.person;
        case Kind::note: return item.note.title;
        }
        return {};
    case SubtitleRole:
        if (item.kind == Kind::person) {
            // The email is looked up at each request, because the row holds only the person's
            // name.
            const std::optional<QString> email = participant(item.person).email;
            return email && !email->isEmpty() ? *email : QString();
        }
        if (item.kind == Kind::note)
            return noteSnippet(item.note).value_or(QString());
        return QString();
    case SnippetRunsRole: {
        if (item.kind != Kind::note)
            return QVariantList();
        const std::optional<QString> text = noteSnippet(item.note);
        if (!text)
            return QVariantList();
        const QString q = trimmedQuery();
        // The snippet may have been cut, so the match is searched for again in the shortened text.
        // For "ship" in "We Ship it" the runs are "We ", "Ship" highlighted and " it"; an empty
        // run at either end is left out.
        const qsizetype at = text->indexOf(q, 0, Qt::CaseInsensitive);
        const auto run = [](const QString &t, bool lit) {
            return QVariantMap{{QStringLiteral("text"), t}, {QStringLiteral("highlighted"), lit}};
        };
        if (at < 0)
            return QVariantList{run(*text, false)};
        QVariantList runs;
        if (at > 0)
            runs << run(text->left(at), false);
        runs << run(text->mid(at, q.size()), true);
        if (at + q.size() < text->size())
            runs << run(text->mid(at + q.size()), false);
        return runs;
    }
    case TrailingRole:
        if (item.kind == Kind::command) {
            const std::optional<KeyChord> chord = m_shortcuts.chord(item.command);
            return chord ? chord->displayString() : QString();
        }
        if (item.kind == Kind::note)
            return item.note.dateGroup;
        return QString();
    case GroupTitleRole: {
        // Only the first row of a kind carries the heading. With two commands followed by three
        // folders, rows 0 and 2 have one and the others return an empty string.
        if (index.row() > 0 && m_items.at(index.row() - 1).kind == item.kind)
            return QString();
        switch (item.kind) {
        case Kind::command: return tr("Commands");
        case Kind::folder: return tr("Folders");
        case Kind::person: return tr("People");
        case Kind::note: return tr("Notes");
        }
        return QString();
    }
    // Rows of other kinds hold a default-constructed Folder, so these three roles can be read on
    // any row.
    case FolderColorRole: return item.folder.colorHex;
    case FolderSymbolRole: return item.folder.symbol.value_or(QString());
    case FolderEmojiRole: return item.folder.emoji.value_or(QString());
    }
    return {};
}

QHash<int, QByteArray> ReferenceSearchPaletteModel::roleNames() const
{
    return {{KindRole, "kind"},         {ItemIdRole, "itemId"},       {TitleRole, "title"},
            {SubtitleRole, "subtitle"}, {SnippetRunsRole, "snippetRuns"}, {TrailingRole, "trailing"},
            {GroupTitleRole, "groupTitle"}, {FolderColorRole, "folderColor"}, {FolderSymbolRole, "folderSymbol"},
            {FolderEmojiRole, "folderEmoji"}};
}

void ReferenceSearchPaletteModel::setQuery(const QString &query)
{
    if (query == m_query)
        return;
    m_query = query;
    // Listeners to this signal still see the old rows, as refresh runs after it. The selection is
    // reset last, once the new rows are in place.
    emit queryChanged();
    refresh();
    setSelectedIndex(0);
}

// Stores any index without a range check. The flag set by moveSelection is used up by the change
// it leads to, and a scroll is requested only if the index has a row.
void ReferenceSearchPaletteModel::setSelectedIndex(int index)
{
    if (index == m_selectedIndex)
        return;
    m_selectedIndex = index;
    emit selectedIndexChanged();
    if (m_keyboardNav) {
        m_keyboardNav = false;
        if (index >= 0 && index < m_items.size())
            emit scrollToRowRequested(index);
    }
}

QString ReferenceSearchPaletteModel::emptyMessage() const
{
    return tr("Nothing matches \u201C%1\u201D \u2014 try another folder, person, or note name.").arg(trimmedQuery());
}

void ReferenceSearchPaletteModel::begin()
{
    // Lets go of the calls held from earlier closings before the palette starts afresh.
    m_closing.clear();
    // Cleared before the selection is reset, so going back to the first entry asks for no scroll.
    m_keyboardNav = false;
    setQuery(QString());
    // Needed in its own right, since setQuery returns early when the query was already empty.
    setSelectedIndex(0);
}

void ReferenceSearchPaletteModel::moveSelection(int delta)
{
    const int n = int(m_items.size());
    if (n == 0)
        return;
    m_keyboardNav = true;
    // C++ keeps the sign in a remainder, hence the added n. With five rows, going up from 0 gives
    // -1, then 4; going down from 4 gives 5, then 0.
    setSelectedIndex(((m_selectedIndex + delta) % n + n) % n);
}

void ReferenceSearchPaletteModel::activateSelected()
{
    if (m_selectedIndex >= 0 && m_selectedIndex < m_items.size())
        choose(m_selectedIndex);
}

void ReferenceSearchPaletteModel::choose(int index)
{
    if (index < 0 || index >= m_items.size())
        return;
    // A copy, because the signals and the command below may cause a refresh that replaces m_items.
    const Item item = m_items.at(index);
    switch (item.kind) {
    case Kind::command:
        // A command runs after closing has begun, whereas the other kinds emit their choice first
        // and close afterwards.
        close();
        m_shortcuts.perform(item.command);
        break;
    case Kind::folder:
        emit folderChosen(item.folder.id.toString(QUuid::WithoutBraces));
        close();
        break;
    case Kind::person:
        emit personChosen(item.person);
        close();
        break;
    case Kind::note:
        emit noteChosen(item.note.id.toString(QUuid::WithoutBraces), item.note.dateGroup);
        close();
        break;
    }
}

// closingStarted goes out at once and closed after m_closeDelay. The handles gather in m_closing
// until begin clears them or the model is destroyed.
void ReferenceSearchPaletteModel::close()
{
    emit closingStarted();
    // Each close counts its own time, as an earlier one's still does.
    m_closing.push_back(m_scheduler.schedule(m_closeDelay, [this] { emit closed(); }));
}
