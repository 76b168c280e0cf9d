#pragma once

#include "NoteData/ParticipantsDirectory.h"

#include <QHash>
#include <QList>
#include <QStringList>
#include <QUuid>
#include <QtQml/qqmlregistration.h>

class UserDefaults;
class UserNameStore;

// Who was in which meeting: a list per note and one for the recording under
// way (the live session), in memory only, each led by the user's own entry.
// Scripted (made in QML, for the tests) the user's name and its prompt are
// kept here, and the names offered while typing are the ones remembered by
// hand. Live (the gallery's) the name is the user-name store's, names seen
// go to the participants index for suggestions, and the people the user
// keeps are stored under "participants.addedPeople" in the preferences.
class MockParticipantsDirectory : public ParticipantsDirectory
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QStringList addedPeople READ addedPeople NOTIFY addedPeopleChanged)

public:
    static constexpr const char *addedPeopleKey = "participants.addedPeople";
    static const QStringList &sampleNames();

    // Scripted.
    explicit MockParticipantsDirectory(QObject *parent = nullptr);
    // Live; `sampleNotes` are the notes applySampleParticipants() fills.
    MockParticipantsDirectory(UserNameStore &userName, const ParticipantsIndex &index, UserDefaults &defaults,
                              QList<QUuid> sampleNotes = {}, QObject *parent = nullptr);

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

    // For galleries and tests: people by name on a note ("" is the live session).
    Q_INVOKABLE void addPeople(const QString &noteId, const QStringList &names);
    Q_INVOKABLE QStringList names(const QString &noteId) const;
    // Names the add form offers, each with how many meetings it was in (scripted).
    Q_INVOKABLE void remember(const QStringList &names, const QList<int> &meetingCounts);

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
    bool live() const { return m_userNameStore != nullptr; }
    Participant me() const;
    QList<Participant> &listFor(const NoteId &note);
    void saveAddedPeople();

    // Null when scripted.
    UserNameStore *m_userNameStore = nullptr;
    const ParticipantsIndex *m_index = nullptr;
    UserDefaults *m_defaults = nullptr;
    QList<QUuid> m_sampleNotes;

    QHash<QUuid, QList<Participant>> m_byNote;
    QList<Participant> m_live;
    QStringList m_addedPeople;
    // Scripted.
    QList<ParticipantsIndex::Entry> m_remembered;
    QString m_userName;
    bool m_promptAnswered = false;
    int m_nextId = 1;
};
