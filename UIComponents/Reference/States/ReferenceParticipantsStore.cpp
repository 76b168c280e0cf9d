/*
 * Keeps participant lists in m_byNote by note id and in m_live for calls without one; listFor
 * picks between them and creates a missing note list on first use. Edits change a list, emit
 * participantsChanged and pass new or changed names to the index that feeds suggestions. The
 * user's own entry is marked isMe and takes its name from the user name store. m_addedPeople is
 * separate from these lists and is written to the preferences after each change.
 */
#include "ReferenceParticipantsStore.h"

#include "Foundation/UserDefaults.h"
#include "NoteData/UserNameStore.h"
#include "States/SampleNotes.h"

#include <QSet>
#include <algorithm>

namespace {

// Full lower-case mapping, then exact comparison.
bool sameName(const QString &a, const QString &b)
{
    // "ANA" matches "ana", but "Jose" does not match "José", since accents still count.
    return a.toLower() == b.toLower();
}

} // namespace

const QStringList &ReferenceParticipantsStore::sampleNames()
{
    // The order matters: applySampleParticipants picks names by position.
    static const QStringList names = {
        QStringLiteral("Tamsin Reyes"), QStringLiteral("Osmund Hale"),  QStringLiteral("Soren Lindqvist"),
        QStringLiteral("Priya Natarajan"), QStringLiteral("Jonas Weber"), QStringLiteral("Amara Okafor"),
        QStringLiteral("Lucía Ferrer"),  QStringLiteral("Kenji Sato"),
    };
    return names;
}

ReferenceParticipantsStore::ReferenceParticipantsStore(UserNameStore &userName, const ParticipantsIndex &index,
                                                       UserDefaults &defaults, QObject *parent)
    : ParticipantsDirectory(parent), m_userName(userName), m_index(index), m_defaults(defaults),
      m_addedPeople(defaults.stringListValue(QLatin1String(addedPeopleKey)).valueOr({}))
{
    m_live = {me()};
    // These connections just forward the signals. The names inside the lists are changed by
    // renameMe.
    connect(&m_userName, &UserNameStore::displayNameChanged, this, &ParticipantsDirectory::userNameChanged);
    connect(&m_userName, &UserNameStore::hasShownPromptChanged, this, &ParticipantsDirectory::namePromptAnsweredChanged);
}

Participant ReferenceParticipantsStore::me() const
{
    return Participant::me(m_userName.resolvedName());
}

// The returned reference points into m_byNote when a note is given, so it must not be kept across
// another insertion or removal there.
QList<Participant> &ReferenceParticipantsStore::listFor(const NoteId &note)
{
    if (!note)
        return m_live;
    auto it = m_byNote.find(*note);
    if (it == m_byNote.end())
        it = m_byNote.insert(*note, {me()});
    return *it;
}

QList<Participant> ReferenceParticipantsStore::participants(const NoteId &note)
{
    // Asked before listFor, which creates the list. Reading a note for the first time therefore
    // emits participantsChanged; storedParticipants reads without creating.
    const bool created = note && !m_byNote.contains(*note);
    // A copy, so the result holds even if a listener to the signal below changes the lists.
    const QList<Participant> list = listFor(note);
    if (created)
        emit participantsChanged();
    return list;
}

bool ReferenceParticipantsStore::hasParticipant(const QString &name, const NoteId &note)
{
    const QString key = name.trimmed().toLower();
    if (key.isEmpty())
        return false;
    // The user's own entry is compared as well, so the user's name counts as taken.
    for (const Participant &p : participants(note)) {
        if (p.name.toLower() == key)
            return true;
    }
    return false;
}

void ReferenceParticipantsStore::addParticipant(const QString &name, const NoteId &note)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty() || hasParticipant(trimmed, note))
        return;
    Participant p;
    // The id is new for each entry, so one person has different ids in different notes. That is
    // why the operations across notes match by name.
    p.id = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    p.name = trimmed;
    listFor(note).append(p);
    emit participantsChanged();
    m_index.record(trimmed);
}

void ReferenceParticipantsStore::removeParticipant(const QString &id, const NoteId &note)
{
    // The user's own entry cannot be removed from a list.
    if (id == QLatin1String("me"))
        return;
    QList<Participant> &list = listFor(note);
    list.removeIf([&](const Participant &p) { return p.id == id; });
    emit participantsChanged();
}

void ReferenceParticipantsStore::renameParticipant(const QString &id, const QString &name, const NoteId &note)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return;
    // The user has one name everywhere, so `note` plays no part here: the name store and every
    // list are updated.
    if (id == QLatin1String("me")) {
        m_userName.setDisplayName(trimmed);
        renameMe(trimmed);
        return;
    }
    QList<Participant> &list = listFor(note);
    // Stays empty when no entry has this id, which keeps the index untouched below.
    std::optional<QString> previous;
    for (Participant &p : list) {
        if (p.id == id) {
            previous = p.name;
            p.name = trimmed;
            break;
        }
    }
    emit participantsChanged();
    // A change of letter case alone, such as "ana" to "Ana", is not passed to the index.
    if (previous && !sameName(*previous, trimmed))
        m_index.rename(*previous, trimmed);
}

void ReferenceParticipantsStore::renameMe(const QString &name)
{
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

QList<ParticipantsIndex::Entry> ReferenceParticipantsStore::suggestions(const QString &typed, const NoteId &note)
{
    QSet<QString> excluding;
    for (const Participant &p : participants(note))
        excluding.insert(p.name);
    // Added separately because a list may lack the user's entry, for instance after
    // setLiveSession.
    excluding.insert(m_userName.resolvedName());
    return m_index.suggestions(typed, 5, excluding);
}

QString ReferenceParticipantsStore::userName() const
{
    return m_userName.resolvedName();
}

bool ReferenceParticipantsStore::namePromptAnswered() const
{
    return m_userName.hasShownPrompt();
}

void ReferenceParticipantsStore::saveUserName(const QString &name)
{
    m_userName.setDisplayName(name);
    // Reads the name back from the store instead of using `name`, so the entries show what the
    // store resolves it to.
    renameMe(m_userName.resolvedName());
}

void ReferenceParticipantsStore::dismissNamePrompt()
{
    m_userName.markPromptShown();
}

void ReferenceParticipantsStore::commitLiveSession(const QUuid &note)
{
    // Replaces a list the note already has, without merging. The live list must be saved before
    // the next line resets it to the user alone.
    m_byNote.insert(note, m_live);
    m_live = {me()};
    emit participantsChanged();
}

void ReferenceParticipantsStore::setLiveSession(const QList<Participant> &people)
{
    // Taken as given: the user's entry is not added if `people` lacks it.
    m_live = people;
    emit participantsChanged();
}

QString ReferenceParticipantsStore::promptBlock(const NoteId &note)
{
    QStringList lines;
    // With Ana as the user and Ben as a guest, the lines are "- Ana (the user)" and "- Ben".
    for (const Participant &p : participants(note))
        lines << QStringLiteral("- ") + p.name + (p.isMe ? QStringLiteral(" (the user)") : QString());
    // An empty live list gives an empty string, not a heading with nothing under it.
    if (lines.isEmpty())
        return QString();
    return QStringLiteral("Participants in this meeting:\n") + lines.join(QLatin1Char('\n'));
}

void ReferenceParticipantsStore::saveAddedPeople()
{
    m_defaults.setStringList(QLatin1String(addedPeopleKey), m_addedPeople);
}

void ReferenceParticipantsStore::addPerson(const QString &name)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return;
    const bool known = std::any_of(m_addedPeople.cbegin(), m_addedPeople.cend(), [&](const QString &n) { return sameName(n, trimmed); });
    if (!known) {
        m_addedPeople.append(trimmed);
        saveAddedPeople();
        emit addedPeopleChanged();
    }
    // Recorded even when the person was already on the added list.
    m_index.record(trimmed);
}

void ReferenceParticipantsStore::renamePerson(const QString &from, const QString &to)
{
    const QString trimmed = to.trimmed();
    // The comparison is exact, so a change of letter case alone still goes through.
    if (trimmed.isEmpty() || trimmed == from)
        return;
    auto rename = [&](QList<Participant> &list) {
        bool renamed = false;
        for (Participant &p : list) {
            // Entries in the lists match by exact name, while the added people further down match
            // in any letter case.
            if (!p.isMe && p.name == from) {
                p.name = trimmed;
                renamed = true;
            }
        }
        // A list without the old name is left alone, including any repeats it already has.
        if (!renamed)
            return;
        // One name is one person in a note, as addParticipant keeps it.
        bool seen = false;
        // The index moves on only when nothing was removed, because removeAt shifts the next entry
        // into place. Renaming Bo to Ben in [Ben, Ana, Bo] gives [Ben, Ana, Ben], and the last one
        // goes.
        for (qsizetype i = 0; i < list.size();) {
            const Participant &p = list.at(i);
            if (!p.isMe && sameName(p.name, trimmed)) {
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
        if (!sameName(m_addedPeople.at(i), from))
            continue;
        // The list keeps a name once, as addPerson does.
        const bool kept = !sameName(from, trimmed)
            && std::any_of(m_addedPeople.cbegin(), m_addedPeople.cend(), [&](const QString &n) { return sameName(n, trimmed); });
        // If the new name is already listed, the old entry is dropped; otherwise it is replaced in
        // its place. A change of letter case skips that check, as the entry would match itself and
        // be lost.
        if (kept)
            m_addedPeople.removeAt(i);
        else
            m_addedPeople[i] = trimmed;
        saveAddedPeople();
        emit addedPeopleChanged();
        break;
    }
    if (!sameName(from, trimmed))
        m_index.rename(from, trimmed);
}

void ReferenceParticipantsStore::removePersonEverywhere(const QString &name)
{
    // The user's own entry stays, even under the same name.
    auto drop = [&](QList<Participant> &list) { list.removeIf([&](const Participant &p) { return !p.isMe && p.name == name; }); };
    for (auto it = m_byNote.begin(); it != m_byNote.end(); ++it)
        drop(*it);
    drop(m_live);
    emit participantsChanged();
    for (qsizetype i = 0; i < m_addedPeople.size(); ++i) {
        if (sameName(m_addedPeople.at(i), name)) {
            m_addedPeople.removeAt(i);
            saveAddedPeople();
            emit addedPeopleChanged();
            break;
        }
    }
}

void ReferenceParticipantsStore::applySampleParticipants(bool show)
{
    const QList<ReferenceSample::Note> &samples = ReferenceSample::allNotes();
    if (!show) {
        // The whole list goes, including people added to a sample note by hand.
        for (const ReferenceSample::Note &n : samples)
            m_byNote.remove(n.id);
        emit participantsChanged();
        return;
    }
    const QStringList &names = sampleNames();
    for (int i = 0; i < samples.size(); ++i) {
        // Existing lists are kept, so a repeated call does not overwrite edits.
        if (m_byNote.contains(samples[i].id))
            continue;
        QList<Participant> list{me()};
        // Notes get 2, 3 or 4 guests in rotation, starting one name further each time and wrapping
        // round. For i = 7 that is 2 + 1 = 3 guests, at positions 7, 0 and 1 of the 8 names.
        for (int j = 0; j < 2 + i % 3; ++j) {
            Participant p;
            p.name = names.at((i + j) % names.size());
            // The id follows from the name, so it is the same on each run. At most 4 neighbouring
            // names out of 8 are used, so ids do not repeat within a note.
            p.id = QStringLiteral("sample-") + p.name;
            list.append(p);
        }
        m_byNote.insert(samples[i].id, list);
    }
    emit participantsChanged();
}
