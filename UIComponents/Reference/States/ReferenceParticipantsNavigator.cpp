/*
 * Turns the participants views' requests into bus messages and lists the store's notes as links.
 * Nothing is cached: notes() reads the store on each call, and changes in the model are relayed as
 * notesChanged so that listeners can ask again.
 */
#include "States/ReferenceParticipantsNavigator.h"

#include "Foundation/MessageBus.h"
#include "States/ReferenceNotesStore.h"

// Both objects are held by reference and must outlive the navigator.
ReferenceParticipantsNavigator::ReferenceParticipantsNavigator(ReferenceNotesStore &notes, MessageBus &bus,
                                                               QObject *parent)
    : ParticipantsNavigator(parent)
    , m_notes(notes)
    , m_bus(bus)
{
    connect(&m_notes, &QAbstractItemModel::rowsInserted, this, &ParticipantsNavigator::notesChanged);
    connect(&m_notes, &QAbstractItemModel::rowsRemoved, this, &ParticipantsNavigator::notesChanged);
    connect(&m_notes, &QAbstractItemModel::rowsMoved, this, &ParticipantsNavigator::notesChanged);
    // Relayed whatever the role, so starring a note signals too, although a link carries just id,
    // title and time.
    connect(&m_notes, &QAbstractItemModel::dataChanged, this, &ParticipantsNavigator::notesChanged);
    connect(&m_notes, &QAbstractItemModel::modelReset, this, &ParticipantsNavigator::notesChanged);
}

QList<ParticipantsNavigator::NoteLink> ReferenceParticipantsNavigator::notes() const
{
    QList<NoteLink> links;
    for (const ReferenceSample::Note &n : m_notes.notes())
        links.append({n.id, n.title, n.time});
    return links;
}

void ReferenceParticipantsNavigator::openPerson(const QString &name)
{
    m_bus.post(QLatin1String(MessageBus::navigateToPerson), {{QStringLiteral("name"), name}});
}

void ReferenceParticipantsNavigator::openNote(const QString &noteId)
{
    const QUuid id = QUuid::fromString(noteId);
    // Text that does not parse as a UUID gives a null id, and no message is posted for it.
    if (id.isNull())
        return;
    m_bus.post(QLatin1String(MessageBus::openNote), {{QStringLiteral("id"), id}});
}
