#include "Participants/MeNamePromptModel.h"

#include "NoteData/ParticipantsStore.h"
#include "NoteData/UserNameStore.h"

MeNamePromptModel::MeNamePromptModel(QObject *parent)
    : QObject(parent)
{
}

void MeNamePromptModel::setUserNameStore(UserNameStore *store)
{
    if (m_names == store)
        return;
    if (m_names)
        disconnect(m_names, nullptr, this, nullptr);
    m_names = store;
    if (m_names)
        connect(m_names, &UserNameStore::hasShownPromptChanged, this, &MeNamePromptModel::shouldShowChanged);
    emit storesChanged();
    emit shouldShowChanged();
}

void MeNamePromptModel::setParticipantsStore(ParticipantsStore *store)
{
    if (m_participants == store)
        return;
    m_participants = store;
    emit storesChanged();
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
    return m_names && !m_names->hasShownPrompt();
}

void MeNamePromptModel::save()
{
    const QString trimmed = m_draft.trimmed();
    if (trimmed.isEmpty() || !m_names)
        return;
    m_names->setDisplayName(trimmed);
    if (m_participants)
        m_participants->renameMe(trimmed);
    emit done();
}

void MeNamePromptModel::skip()
{
    // Remembered across launches: the card never comes back.
    if (m_names)
        m_names->markPromptShown();
    emit done();
}
