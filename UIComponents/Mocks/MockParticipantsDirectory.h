#pragma once

#include "NoteData/ParticipantsDirectory.h"

#include <QHash>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

// People in memory: each note's list (the live session under ""), the names
// offered while typing, and the user's name with its prompt. Nothing is
// written anywhere.
class MockParticipantsDirectory : public ParticipantsDirectory
{
    Q_OBJECT
    QML_ELEMENT

public:
    explicit MockParticipantsDirectory(QObject *parent = nullptr);

    QList<Participant> participants(const NoteId &note) override;
    QList<Participant> storedParticipants(const QUuid &note) const override { return m_lists.value(keyOf(note)); }
    QList<ParticipantsIndex::Entry> suggestions(const QString &typed, const NoteId &note) override;
    bool hasParticipant(const QString &name, const NoteId &note) override;
    void addParticipant(const QString &name, const NoteId &note) override;
    void renameParticipant(const QString &id, const QString &name, const NoteId &note) override;
    void removeParticipant(const QString &id, const NoteId &note) override;
    QString userName() const override;
    bool namePromptAnswered() const override { return m_promptAnswered; }
    void saveUserName(const QString &name) override;
    void dismissNamePrompt() override;

    // For galleries and tests: people by name on a note ("" is the live session).
    Q_INVOKABLE void addPeople(const QString &noteId, const QStringList &names);
    Q_INVOKABLE QStringList names(const QString &noteId) const;
    // Names the add form offers, each with how many meetings it was in.
    Q_INVOKABLE void remember(const QStringList &names, const QList<int> &meetingCounts);

private:
    static QString keyOf(const NoteId &note) { return note ? note->toString(QUuid::WithoutBraces) : QString(); }
    QList<Participant> &listOf(const NoteId &note);

    QHash<QString, QList<Participant>> m_lists;
    QList<ParticipantsIndex::Entry> m_remembered;
    QString m_userName;
    bool m_promptAnswered = false;
    int m_nextId = 1;
};
