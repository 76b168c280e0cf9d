#include "Participants/ParticipantsBinding.h"

#include <QUuid>

void ParticipantsBinding::setStore(ParticipantsDirectory *store)
{
    if (m_store == store)
        return;
    if (m_store)
        disconnect(m_store, nullptr, this, nullptr);
    m_store = store;
    if (m_store) {
        connect(m_store, &ParticipantsDirectory::participantsChanged, this, &ParticipantsBinding::peopleChanged);
    }
    emit storeChanged();
    createEntry();
    emit peopleChanged();
}

void ParticipantsBinding::setNoteId(const QString &noteId)
{
    if (m_noteId == noteId)
        return;
    m_noteId = noteId;
    emit noteIdChanged();
    createEntry();
    emit peopleChanged();
}

void ParticipantsBinding::createEntry()
{
    // The store's first read of a note creates its list with the user in it
    // and signals the change. Doing that here, not inside a view's binding,
    // keeps the read a binding makes from changing what it reads.
    if (const auto n = note(); n && *n)
        (void)m_store->participants(*n);
}

std::optional<ParticipantsDirectory::NoteId> ParticipantsBinding::note() const
{
    if (!m_store)
        return std::nullopt;
    if (m_noteId.isEmpty())
        return ParticipantsDirectory::NoteId{};
    const QUuid id = QUuid::fromString(m_noteId);
    if (id.isNull())
        return std::nullopt;
    return ParticipantsDirectory::NoteId{id};
}

QList<Participant> ParticipantsBinding::people() const
{
    const auto n = note();
    if (!n)
        return {};
    return m_store->participants(*n);
}
