#pragma once

#include "NoteData/Participant.h"
#include "NoteData/ParticipantsIndex.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QUuid>
#include <QtQml/qqmlregistration.h>
#include <optional>

// What the participants views read and change: the people of each note (an
// absent note identifier is the live session), the names offered while
// typing, and the user's own name with its one-time prompt. The application's
// participants store is one; the reference build and the view tests bring
// their own.
class ParticipantsDirectory : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("A participants directory comes from C++")
    Q_PROPERTY(QString userName READ userName NOTIFY userNameChanged)
    Q_PROPERTY(bool namePromptAnswered READ namePromptAnswered NOTIFY namePromptAnsweredChanged)

public:
    using NoteId = std::optional<QUuid>;
    using QObject::QObject;

    virtual QList<Participant> participants(const NoteId &note) = 0;
    // The people kept for a saved note, or none: unlike participants(), it
    // never starts a note's list, so a list of many notes may read it freely.
    virtual QList<Participant> storedParticipants(const QUuid &note) const = 0;
    // Earlier names that start with or contain the typed text, best first.
    virtual QList<ParticipantsIndex::Entry> suggestions(const QString &typed, const NoteId &note) = 0;
    virtual bool hasParticipant(const QString &name, const NoteId &note) = 0;
    virtual void addParticipant(const QString &name, const NoteId &note) = 0;
    virtual void renameParticipant(const QString &id, const QString &name, const NoteId &note) = 0;
    virtual void removeParticipant(const QString &id, const NoteId &note) = 0;

    // The name the user is called by ("Me" until they give one).
    virtual QString userName() const = 0;
    // Whether the "What should we call you?" card has been answered or dismissed.
    virtual bool namePromptAnswered() const = 0;
    // Keeps the user's name and renames their entry in every note.
    Q_INVOKABLE virtual void saveUserName(const QString &name) = 0;
    // Dismisses the name card for good.
    virtual void dismissNamePrompt() = 0;

signals:
    // Any note's people or the live session's changed.
    void participantsChanged();
    void userNameChanged();
    void namePromptAnsweredChanged();
};
