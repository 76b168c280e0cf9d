#pragma once

#include "Participants/ParticipantsNavigator.h"

class MessageBus;
class ReferenceNotesStore;

// The participants views' way out in the reference build: a person's page
// and a note are asked of the main window over the reference build's own
// requests ("velmora.navigateToPerson" with the name, "velmora.openNote"
// with the note's id); the notes listed are the reference notes store's.
class ReferenceParticipantsNavigator : public ParticipantsNavigator
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The mock environment makes it")

public:
    ReferenceParticipantsNavigator(ReferenceNotesStore &notes, MessageBus &bus, QObject *parent = nullptr);

    QList<NoteLink> notes() const override;
    void openPerson(const QString &name) override;
    void openNote(const QString &noteId) override;

private:
    ReferenceNotesStore &m_notes;
    MessageBus &m_bus;
};
