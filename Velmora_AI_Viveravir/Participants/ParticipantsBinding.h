#pragma once

#include "NoteData/ParticipantsDirectory.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <optional>

Q_MOC_INCLUDE("NoteData/ParticipantsDirectory.h")

// What every participants view model shares: the directory it reads and changes,
// and the note it is about, as text for QML ("" for the live session of the
// recording in progress). Text that is no note identifier names no list:
// such a model shows nobody and changes nothing.
class ParticipantsBinding : public QObject
{
    Q_OBJECT
    Q_PROPERTY(ParticipantsDirectory *store READ store WRITE setStore NOTIFY storeChanged)
    Q_PROPERTY(QString noteId READ noteId WRITE setNoteId NOTIFY noteIdChanged)

public:
    using QObject::QObject;

    ParticipantsDirectory *store() const { return m_store; }
    void setStore(ParticipantsDirectory *store);
    QString noteId() const { return m_noteId; }
    void setNoteId(const QString &noteId);

    // The store's note key, or none when there is no store or the text names no note.
    std::optional<ParticipantsDirectory::NoteId> note() const;
    // The people of the note, in the store's order.
    QList<Participant> people() const;

signals:
    void storeChanged();
    void noteIdChanged();
    // The store, the note or the store's lists changed.
    void peopleChanged();

private:
    void createEntry();

    QPointer<ParticipantsDirectory> m_store;
    QString m_noteId;
};
