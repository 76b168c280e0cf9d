/*
 * Finds the notes one person takes part in, for display as a short list. The navigator supplies
 * the notes and the store the people in each; name and email say whom to look for. Nothing is
 * cached: notes() searches again on each read, and a change of any of these inputs emits
 * notesChanged() so that views read it anew.
 */
#include "Participants/ParticipantRecentNotesModel.h"

#include <algorithm>

ParticipantRecentNotesModel::ParticipantRecentNotesModel(QObject *parent)
    : QObject(parent)
{
}

void ParticipantRecentNotesModel::setNavigator(ParticipantsNavigator *navigator)
{
    if (m_navigator == navigator)
        return;
    // The old navigator may live on after being replaced, and its changes must no longer refresh
    // this list.
    if (m_navigator)
        disconnect(m_navigator, nullptr, this, nullptr);
    m_navigator = navigator;
    if (m_navigator)
        connect(m_navigator, &ParticipantsNavigator::notesChanged, this, &ParticipantRecentNotesModel::notesChanged);
    emit navigatorChanged();
    emit notesChanged();
}

void ParticipantRecentNotesModel::setStore(ParticipantsDirectory *store)
{
    if (m_store == store)
        return;
    if (m_store)
        disconnect(m_store, nullptr, this, nullptr);
    m_store = store;
    if (m_store)
        connect(m_store, &ParticipantsDirectory::participantsChanged, this, &ParticipantRecentNotesModel::notesChanged);
    emit storeChanged();
    emit notesChanged();
}

void ParticipantRecentNotesModel::setName(const QString &name)
{
    if (m_name == name)
        return;
    m_name = name;
    emit personChanged();
    emit notesChanged();
}

void ParticipantRecentNotesModel::setEmail(const QString &email)
{
    if (m_email == email)
        return;
    m_email = email;
    emit personChanged();
    emit notesChanged();
}

// Builds a stand-alone Participant so that the person sought and the people stored get their keys
// from the same matchKey(). Without a navigator or a store the result is empty.
QList<ParticipantsNavigator::NoteLink> ParticipantRecentNotesModel::recentNotes() const
{
    if (!m_navigator || !m_store)
        return {};
    Participant person;
    person.name = m_name;
    // An empty email is left unset, so that it does not count as an address when the key is made.
    if (!m_email.isEmpty())
        person.email = m_email;
    // Canonically equivalent spellings are one key.
    const QString key = person.matchKey().normalized(QString::NormalizationForm_C);
    QList<ParticipantsNavigator::NoteLink> found;
    for (const auto &note : m_navigator->notes()) {
        const QList<Participant> people = m_store->storedParticipants(note.id);
        const bool takesPart = std::any_of(people.begin(), people.end(), [&](const Participant &p) {
            return p.matchKey().normalized(QString::NormalizationForm_C) == key;
        });
        if (!takesPart)
            continue;
        found.append(note);
        // The notes keep the navigator's order, so these are the first matches. Stopping here also
        // saves reading the people of the remaining notes.
        if (found.size() == limit)
            break;
    }
    return found;
}

QVariantList ParticipantRecentNotesModel::notes() const
{
    QVariantList list;
    for (const auto &n : recentNotes()) {
        // The id goes out as text without braces, the form in which a view can hand it back to
        // open().
        list.append(QVariantMap{{QStringLiteral("id"), n.id.toString(QUuid::WithoutBraces)},
                                {QStringLiteral("title"), n.title},
                                {QStringLiteral("time"), n.time}});
    }
    return list;
}

void ParticipantRecentNotesModel::viewAll()
{
    // Only the name is passed on; the email plays no part here, unlike in recentNotes().
    if (m_navigator)
        m_navigator->openPerson(m_name);
}

void ParticipantRecentNotesModel::open(const QString &noteId)
{
    if (m_navigator)
        m_navigator->openNote(noteId);
}
