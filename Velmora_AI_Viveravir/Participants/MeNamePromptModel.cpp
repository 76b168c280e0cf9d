/*
 * Holds the draft of the user's name and passes the answer to the participants directory, which
 * also decides whether the prompt is still due.
 */
#include "Participants/MeNamePromptModel.h"

MeNamePromptModel::MeNamePromptModel(QObject *parent)
    : QObject(parent)
{
}

void MeNamePromptModel::setParticipants(ParticipantsDirectory *participants)
{
    if (m_participants == participants)
        return;
    // Without this a replaced directory would go on triggering shouldShowChanged().
    if (m_participants)
        disconnect(m_participants, nullptr, this, nullptr);
    m_participants = participants;
    if (m_participants)
        connect(m_participants, &ParticipantsDirectory::namePromptAnsweredChanged, this,
                &MeNamePromptModel::shouldShowChanged);
    emit participantsChanged();
    emit shouldShowChanged();
}

void MeNamePromptModel::setDraft(const QString &draft)
{
    if (m_draft == draft)
        return;
    m_draft = draft;
    emit draftChanged();
}

bool MeNamePromptModel::shouldShow() const
{
    return m_participants && !m_participants->namePromptAnswered();
}

// A blank draft or a missing directory does nothing and emits no done(), so the card stays up.
// skip() emits done() in either case.
void MeNamePromptModel::save()
{
    const QString trimmed = m_draft.trimmed();
    if (trimmed.isEmpty() || !m_participants)
        return;
    m_participants->saveUserName(trimmed);
    emit done();
}

void MeNamePromptModel::skip()
{
    // Remembered across launches: the card never comes back.
    if (m_participants)
        m_participants->dismissNamePrompt();
    emit done();
}
