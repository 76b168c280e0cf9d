/*
 * Keeps one participant list for the live session and one per note, each created with the user as
 * its first entry. Scripted, the user's name, the prompt's answer and the suggestions come from
 * fields; live, they come from the name store and the participants index, which is also told of
 * people added and renamed. List edits go through listFor(), which creates a missing note's list,
 * and end in participantsChanged. People added by hand form a separate list, saved to the
 * preferences when there are any.
 */
#include "Mocks/MockParticipantsDirectory.h"
#include "Mocks/MockField.h"

#include "Foundation/UserDefaults.h"
#include "NoteData/UserNameStore.h"

#include <QSet>
#include <algorithm>

namespace {

// Full lower-case mapping, then exact comparison.
bool sameParticipantName(const QString &a, const QString &b)
{
    // Case is ignored but accents count: "LUCÍA" matches "Lucía", "Lucia" does not.
    return a.toLower() == b.toLower();
}

} // namespace

// The order matters: applySampleParticipants() picks people by their position here.
const QStringList &MockParticipantsDirectory::sampleNames()
{
    static const QStringList names = {
        QStringLiteral("Tamsin Reyes"), QStringLiteral("Osmund Hale"),  QStringLiteral("Soren Lindqvist"),
        QStringLiteral("Priya Natarajan"), QStringLiteral("Jonas Weber"), QStringLiteral("Amara Okafor"),
        QStringLiteral("Lucía Ferrer"),  QStringLiteral("Kenji Sato"),
    };
    return names;
}

MockParticipantsDirectory::MockParticipantsDirectory(QObject *parent) : ParticipantsDirectory(parent)
{
    m_live = {me()};
}

MockParticipantsDirectory::MockParticipantsDirectory(UserNameStore &userName, const ParticipantsIndex &index,
                                                     UserDefaults &defaults, QList<QUuid> sampleNotes, QObject *parent)
    : ParticipantsDirectory(parent), m_userNameStore(&userName), m_index(&index), m_defaults(&defaults),
      m_sampleNotes(std::move(sampleNotes)),
      m_addedPeople(defaults.stringListValue(QLatin1String(addedPeopleKey)).valueOr({}))
{
    // Filled in the body because me() asks userName(), which needs the store pointer to be set.
    m_live = {me()};
    // These two connections are why saveUserName() and dismissNamePrompt() emit neither signal
    // themselves when live.
    connect(&userName, &UserNameStore::displayNameChanged, this, &ParticipantsDirectory::userNameChanged);
    connect(&userName, &UserNameStore::hasShownPromptChanged, this, &ParticipantsDirectory::namePromptAnsweredChanged);
}

Participant MockParticipantsDirectory::me() const
{
    return Participant::me(userName());
}

// Hands out the stored list itself, so callers edit it in place. Use the reference at once, before
// anything adds or removes another note.
QList<Participant> &MockParticipantsDirectory::listFor(const NoteId &note)
{
    if (!note)
        return m_live;
    auto it = m_byNote.find(*note);
    if (it == m_byNote.end())
        it = m_byNote.insert(*note, {me()});
    return *it;
}

QList<Participant> MockParticipantsDirectory::participants(const NoteId &note)
{
    // Asked before listFor() creates the entry. By the time the signal goes out the note exists,
    // so a listener that calls back in here does not set off another signal.
    const bool created = note && !m_byNote.contains(*note);
    const QList<Participant> list = listFor(note);
    if (created && live())
        emit participantsChanged();
    return list;
}

bool MockParticipantsDirectory::hasParticipant(const QString &name, const NoteId &note)
{
    const QString key = name.trimmed().toLower();
    if (key.isEmpty())
        return false;
    // The user's own entry is compared too, so live nobody can be added under the user's name.
    // Asking about a new note also creates its list, without a signal.
    for (const Participant &p : listFor(note)) {
        if (p.name.toLower() == key)
            return true;
    }
    return false;
}

void MockParticipantsDirectory::addParticipant(const QString &name, const NoteId &note)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return;
    Participant p;
    p.name = trimmed;
    // Scripted additions take duplicates and get countable ids, which lets a test put in exactly
    // the people it wants. Live, a name already in the note is refused.
    if (!live()) {
        p.id = QStringLiteral("mock-%1").arg(m_nextId++);
        listFor(note).append(p);
        emit participantsChanged();
        return;
    }
    if (hasParticipant(trimmed, note))
        return;
    p.id = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    listFor(note).append(p);
    emit participantsChanged();
    m_index->record(trimmed);
}

void MockParticipantsDirectory::removeParticipant(const QString &id, const NoteId &note)
{
    // The user can't be removed: the id is turned away here and the isMe flag is checked again
    // below.
    if (id == QLatin1String("me"))
        return;
    listFor(note).removeIf([&](const Participant &p) { return p.id == id && !p.isMe; });
    emit participantsChanged();
}

void MockParticipantsDirectory::renameParticipant(const QString &id, const QString &name, const NoteId &note)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return;
    if (id == QLatin1String("me")) {
        // The trimmed name is not blank here, so it can go into the lists as it is. The scripted
        // path goes through saveUserName() and therefore answers the name prompt as well.
        if (live()) {
            m_userNameStore->setDisplayName(trimmed);
            renameMe(trimmed);
        } else {
            saveUserName(trimmed);
        }
        return;
    }
    // Stays empty when no participant has the id, and the index is then left alone.
    std::optional<QString> previous;
    for (Participant &p : listFor(note)) {
        if (p.id == id) {
            previous = p.name;
            p.name = trimmed;
            break;
        }
    }
    emit participantsChanged();
    // A change of case only, such as "ana" to "Ana", is the same person to the index and is not
    // passed on.
    if (live() && previous && !sameParticipantName(*previous, trimmed))
        m_index->rename(*previous, trimmed);
}

void MockParticipantsDirectory::renameMe(const QString &name)
{
    // Stops at the first entry marked as the user, as a list is expected to hold one.
    auto rename = [&](QList<Participant> &list) {
        for (Participant &p : list) {
            if (p.isMe) {
                p.name = name;
                return;
            }
        }
    };
    rename(m_live);
    for (auto it = m_byNote.begin(); it != m_byNote.end(); ++it)
        rename(*it);
    emit participantsChanged();
}

QList<ParticipantsIndex::Entry> MockParticipantsDirectory::suggestions(const QString &typed, const NoteId &note)
{
    if (!live()) {
        QList<ParticipantsIndex::Entry> out;
        const QString t = typed.trimmed();
        // Blank text matches everyone; otherwise the text may stand anywhere in the name, in any
        // case. People already in the note are left out.
        for (const ParticipantsIndex::Entry &e : m_remembered) {
            if ((t.isEmpty() || e.name.contains(t, Qt::CaseInsensitive)) && !hasParticipant(e.name, note))
                out << e;
        }
        return out;
    }
    QSet<QString> excluding;
    // Goes through participants() rather than listFor(), so a note first seen here is also
    // announced.
    for (const Participant &p : participants(note))
        excluding.insert(p.name);
    excluding.insert(userName());
    return m_index->suggestions(typed, 5, excluding);
}

QString MockParticipantsDirectory::userName() const
{
    if (live())
        return m_userNameStore->resolvedName();
    return m_userName.trimmed().isEmpty() ? QStringLiteral("Me") : m_userName.trimmed();
}

bool MockParticipantsDirectory::namePromptAnswered() const
{
    return live() ? m_userNameStore->hasShownPrompt() : m_promptAnswered;
}

void MockParticipantsDirectory::saveUserName(const QString &name)
{
    if (live()) {
        m_userNameStore->setDisplayName(name);
        // The name is passed on unchecked and may be blank, so the lists take what the store makes
        // of it.
        renameMe(m_userNameStore->resolvedName());
        return;
    }
    if (name.trimmed().isEmpty())
        return;
    // Set before renameMe(), whose signal may lead a view to read userName().
    m_userName = name.trimmed();
    renameMe(m_userName);
    emit userNameChanged();
    // As in the application: a saved name answers the card.
    dismissNamePrompt();
}

void MockParticipantsDirectory::dismissNamePrompt()
{
    if (live()) {
        m_userNameStore->markPromptShown();
        return;
    }
    if (m_promptAnswered)
        return;
    m_promptAnswered = true;
    emit namePromptAnsweredChanged();
}

void MockParticipantsDirectory::addPeople(const QString &noteId, const QStringList &names)
{
    // An empty id means the live session, here and in names().
    const NoteId note = noteId.isEmpty() ? NoteId{} : NoteId{QUuid::fromString(noteId)};
    for (const QString &n : names)
        addParticipant(n, note);
}

QStringList MockParticipantsDirectory::names(const QString &noteId) const
{
    QStringList out;
    // Reads without creating: an unknown note gives an empty list, where participants() would give
    // one holding the user.
    const QList<Participant> list = noteId.isEmpty() ? m_live : m_byNote.value(QUuid::fromString(noteId));
    for (const Participant &p : list)
        out << p.name;
    return out;
}

void MockParticipantsDirectory::remember(const QStringList &names, const QList<int> &meetingCounts)
{
    // Missing counts are taken as 1: the names A and B with the counts {3} are remembered with 3
    // and 1.
    for (qsizetype i = 0; i < names.size(); ++i)
        m_remembered.append({names[i], meetingCounts.value(i, 1), {}});
}

void MockParticipantsDirectory::commitLiveSession(const QUuid &note)
{
    // Replaces whatever list the note had. The session starts over with the user alone before the
    // signal, so listeners see both changes together.
    m_byNote.insert(note, m_live);
    m_live = {me()};
    emit participantsChanged();
}

void MockParticipantsDirectory::setLiveSession(const QList<Participant> &people)
{
    setMockField(*this, &MockParticipantsDirectory::participantsChanged, m_live, people);
}

QString MockParticipantsDirectory::promptBlock(const NoteId &note)
{
    QStringList lines;
    // Gives lines such as "- Ana (the user)" and "- Ben". A newly created list holds the user, so
    // the text is empty only for a list that was left or set without anyone.
    for (const Participant &p : participants(note))
        lines << QStringLiteral("- ") + p.name + (p.isMe ? QStringLiteral(" (the user)") : QString());
    if (lines.isEmpty())
        return QString();
    return QStringLiteral("Participants in this meeting:\n") + lines.join(QLatin1Char('\n'));
}

void MockParticipantsDirectory::saveAddedPeople()
{
    if (m_defaults)
        m_defaults->setStringList(QLatin1String(addedPeopleKey), m_addedPeople);
}

void MockParticipantsDirectory::addPerson(const QString &name)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return;
    // A name differing only in case counts as known and keeps its first spelling; the index is
    // still told of it below.
    const bool known = std::any_of(m_addedPeople.cbegin(), m_addedPeople.cend(),
                                   [&](const QString &n) { return sameParticipantName(n, trimmed); });
    if (!known) {
        m_addedPeople.append(trimmed);
        saveAddedPeople();
        emit addedPeopleChanged();
    }
    if (m_index)
        m_index->record(trimmed);
}

void MockParticipantsDirectory::renamePerson(const QString &from, const QString &to)
{
    const QString trimmed = to.trimmed();
    if (trimmed.isEmpty() || trimmed == from)
        return;
    // Within the lists the old name has to match exactly, case included, and the user's entry is
    // passed over even if it has that name.
    auto rename = [&](QList<Participant> &list) {
        bool renamed = false;
        for (Participant &p : list) {
            if (!p.isMe && p.name == from) {
                p.name = trimmed;
                renamed = true;
            }
        }
        if (!renamed)
            return;
        // One name is one person in a note, as addParticipant keeps it.
        bool seen = false;
        // Renaming Ben to Ana in {user, Ana, Ben} first gives {user, Ana, Ana}; the walk then
        // keeps the entry at 1 and removes the one at 2. The earlier entry survives with its id.
        // After a removal the index stays put, because the next entry has moved into its place.
        for (qsizetype i = 0; i < list.size();) {
            const Participant &p = list.at(i);
            if (!p.isMe && sameParticipantName(p.name, trimmed)) {
                if (seen) {
                    list.removeAt(i);
                    continue;
                }
                seen = true;
            }
            ++i;
        }
    };
    for (auto it = m_byNote.begin(); it != m_byNote.end(); ++it)
        rename(*it);
    rename(m_live);
    emit participantsChanged();
    for (qsizetype i = 0; i < m_addedPeople.size(); ++i) {
        // The added people are matched in any case, unlike the note lists above. For a change of
        // case only, the check for an existing name is skipped: the entry would find itself and be
        // removed instead of respelled.
        if (!sameParticipantName(m_addedPeople.at(i), from))
            continue;
        // The list keeps a name once, as addPerson does.
        const bool kept = !sameParticipantName(from, trimmed)
            && std::any_of(m_addedPeople.cbegin(), m_addedPeople.cend(),
                           [&](const QString &n) { return sameParticipantName(n, trimmed); });
        if (kept)
            m_addedPeople.removeAt(i);
        else
            m_addedPeople[i] = trimmed;
        saveAddedPeople();
        emit addedPeopleChanged();
        // One match is enough, since addPerson() keeps a name once.
        break;
    }
    if (m_index && !sameParticipantName(from, trimmed))
        m_index->rename(from, trimmed);
}

void MockParticipantsDirectory::removePersonEverywhere(const QString &name)
{
    // Matches the exact spelling and spares the user's entry; the added people below are matched
    // in any case.
    auto drop = [&](QList<Participant> &list) { list.removeIf([&](const Participant &p) { return !p.isMe && p.name == name; }); };
    for (auto it = m_byNote.begin(); it != m_byNote.end(); ++it)
        drop(*it);
    drop(m_live);
    emit participantsChanged();
    for (qsizetype i = 0; i < m_addedPeople.size(); ++i) {
        if (sameParticipantName(m_addedPeople.at(i), name)) {
            m_addedPeople.removeAt(i);
            saveAddedPeople();
            emit addedPeopleChanged();
            break;
        }
    }
}

void MockParticipantsDirectory::applySampleParticipants(bool show)
{
    if (!show) {
        // Drops the whole list, edits included. The next participants() call creates a new one
        // with the user alone.
        for (const QUuid &id : std::as_const(m_sampleNotes))
            m_byNote.remove(id);
        emit participantsChanged();
        return;
    }
    const QStringList &sample = sampleNames();
    for (int i = 0; i < m_sampleNotes.size(); ++i) {
        // A note that already has a list keeps it, so showing the samples twice does not undo
        // edits.
        if (m_byNote.contains(m_sampleNotes[i]))
            continue;
        QList<Participant> list{me()};
        // Notes get 2, 3 or 4 people in turn, each note starting one name further on: note 0 takes
        // names 0 and 1, note 1 takes 1 to 3, note 7 wraps round to 7, 0 and 1. With eight names
        // and at most four taken, nobody appears twice in a note, which keeps the name-based ids
        // unique there.
        for (int j = 0; j < 2 + i % 3; ++j) {
            Participant p;
            p.name = sample.at((i + j) % sample.size());
            p.id = QStringLiteral("sample-") + p.name;
            list.append(p);
        }
        m_byNote.insert(m_sampleNotes[i], list);
    }
    emit participantsChanged();
}
