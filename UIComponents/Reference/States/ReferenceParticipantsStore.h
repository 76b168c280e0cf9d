#pragma once

#include "NoteData/ParticipantsDirectory.h"

#include <QHash>
#include <QList>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

class UserDefaults;
class UserNameStore;

// Who was in which reference meeting: a list per note and one for the
// recording under way (the live session), in memory only, each led by the
// user's own entry; and the people the user keeps, under
// "participants.addedPeople" in the reference preferences. Names it sees go
// to the reference build's participants index for suggestions.
class ReferenceParticipantsStore : public ParticipantsDirectory
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The mock environment makes it")
    Q_PROPERTY(QStringList addedPeople READ addedPeople NOTIFY addedPeopleChanged)
public:
    static constexpr const char *addedPeopleKey = "participants.addedPeople";
    static const QStringList &sampleNames();

    ReferenceParticipantsStore(UserNameStore &userName, const ParticipantsIndex &index, UserDefaults &defaults,
                               QObject *parent = nullptr);

    // ParticipantsDirectory
    QList<Participant> participants(const NoteId &note) override;
    QList<Participant> storedParticipants(const QUuid &note) const override { return m_byNote.value(note); }
    QList<ParticipantsIndex::Entry> suggestions(const QString &typed, const NoteId &note) override;
    bool hasParticipant(const QString &name, const NoteId &note) override;
    void addParticipant(const QString &name, const NoteId &note) override;
    void renameParticipant(const QString &id, const QString &name, const NoteId &note) override;
    void removeParticipant(const QString &id, const NoteId &note) override;
    QString userName() const override;
    bool namePromptAnswered() const override;
    void saveUserName(const QString &name) override;
    void dismissNamePrompt() override;

    void renameMe(const QString &name);
    void commitLiveSession(const QUuid &note);
    // The people of the note about to be recorded, in place of the current ones.
    void setLiveSession(const QList<Participant> &people);
    QString promptBlock(const NoteId &note);
    QStringList addedPeople() const { return m_addedPeople; }
    // Every note's list, as stored (reading creates none).
    const QHash<QUuid, QList<Participant>> &byNoteId() const { return m_byNote; }
    void addPerson(const QString &name);
    // Renames the person in every note and the live session; where a note
    // then holds the new name twice (any letter case), the first entry stays.
    void renamePerson(const QString &from, const QString &to);
    void removePersonEverywhere(const QString &name);
    Q_INVOKABLE void applySampleParticipants(bool show);
    // The notes with a list of their own (for tests).
    int storedLists() const { return int(m_byNote.size()); }

signals:
    void addedPeopleChanged();

private:
    Participant me() const;
    QList<Participant> &listFor(const NoteId &note);
    void saveAddedPeople();

    UserNameStore &m_userName;
    const ParticipantsIndex &m_index;
    UserDefaults &m_defaults;
    QHash<QUuid, QList<Participant>> m_byNote;
    QList<Participant> m_live;
    QStringList m_addedPeople;
};
