#pragma once

#include "NoteData/ParticipantsDirectory.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

// The "What should we call you?" card: asks once for the user's name.
// Saving stores it for the application and renames the user's entry in every
// note; skipping dismisses the card for good. Either way it is never shown
// again; leaving the page without answering shows it on the next note page.
class MeNamePromptModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(ParticipantsDirectory *participants READ participants WRITE setParticipants NOTIFY participantsChanged)
    Q_PROPERTY(QString draft READ draft WRITE setDraft NOTIFY draftChanged)
    Q_PROPERTY(bool canSave READ canSave NOTIFY draftChanged)
    // Whether a note page coming on screen shows the card.
    Q_PROPERTY(bool shouldShow READ shouldShow NOTIFY shouldShowChanged)

public:
    explicit MeNamePromptModel(QObject *parent = nullptr);

    ParticipantsDirectory *participants() const { return m_participants; }
    void setParticipants(ParticipantsDirectory *participants);
    QString draft() const { return m_draft; }
    void setDraft(const QString &draft);
    bool canSave() const { return !m_draft.trimmed().isEmpty(); }
    bool shouldShow() const;

    Q_INVOKABLE void save();
    Q_INVOKABLE void skip();

signals:
    void participantsChanged();
    void draftChanged();
    void shouldShowChanged();
    void done();

private:
    QPointer<ParticipantsDirectory> m_participants;
    QString m_draft;
};
