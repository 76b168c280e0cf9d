#pragma once

#include "NoteData/CalendarLink.h"
#include "NoteData/Participant.h"
#include "NoteData/ParticipantsDirectory.h"
#include "NoteData/ParticipantsIndex.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <QUuid>
#include <functional>
#include <optional>

class UserNameStore;

// The people attached to each note ("participants.json" beside the sessions
// folder) and those of the meeting that has no note yet (the live session,
// never saved). An absent note identifier means the live session.
class ParticipantsStore : public ParticipantsDirectory
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The application owns the participants store")

public:
    using Clock = std::function<QDateTime()>;

    // `filePath` is "<data folder>/participants.json".
    ParticipantsStore(UserNameStore &userNameStore, ParticipantsIndex &index, QString filePath, Clock clock = {},
                      QObject *parent = nullptr);

    const QMap<QUuid, QList<Participant>> &byNoteId() const { return m_byNoteId; }
    const QList<Participant> &liveSession() const { return m_liveSession; }

    QList<Participant> participants(const NoteId &note) override;
    QList<Participant> storedParticipants(const QUuid &note) const override { return m_byNoteId.value(note); }
    QList<ParticipantsIndex::Entry> suggestions(const QString &typed, const NoteId &note) override;
    bool hasParticipant(const QString &name, const NoteId &note) override;
    void addParticipant(const QString &name, const NoteId &note) override;
    void renameParticipant(const QString &id, const QString &name, const NoteId &note) override;
    void renameMe(const QString &name);
    void removeParticipant(const QString &id, const NoteId &note) override;
    void beginLiveSession(const CalendarLink::CalendarEvent &event);
    static QList<Participant> participants(const CalendarLink::CalendarEvent &event);
    void addParticipants(const QList<Participant> &incoming, const NoteId &note);
    void commitLiveSession(const QUuid &note);
    QString promptBlock(const NoteId &note);

    QString userName() const override;
    bool namePromptAnswered() const override;
    void saveUserName(const QString &name) override;
    void dismissNamePrompt() override;
    // Whether the file was written.
    bool save();

signals:
    void byNoteIdChanged();
    void liveSessionChanged();

private:
    void load();
    void mergeSetAsideFiles();
    void edit(const NoteId &note, const std::function<void(QList<Participant> &)> &change);
    Participant meEntry() const;

    UserNameStore &m_userNameStore;
    ParticipantsIndex &m_index;
    QString m_filePath;
    Clock m_clock;
    QMap<QUuid, QList<Participant>> m_byNoteId;
    QList<Participant> m_liveSession;
};
