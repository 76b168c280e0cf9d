/*
 * Keeps an applied name, which the store is told to rename from, and a draft typed over it.
 * commitRename passes the draft to the store and makes it the applied name; closing the sheet goes
 * through it too.
 */
#include "SidebarFolders/ParticipantSettingsModel.h"

#include "Mocks/MockParticipantsDirectory.h"

ParticipantSettingsModel::ParticipantSettingsModel(QObject *parent) : QObject(parent) {}

void ParticipantSettingsModel::setStore(MockParticipantsDirectory *store)
{
    if (m_store == store)
        return;
    m_store = store;
    emit storeChanged();
}

void ParticipantSettingsModel::setName(const QString &name)
{
    m_removed = false;
    if (m_applied != name) {
        m_applied = name;
        emit appliedNameChanged();
    }
    setDraftName(name);
}

void ParticipantSettingsModel::setDraftName(const QString &text)
{
    if (m_draft == text)
        return;
    m_draft = text;
    emit draftNameChanged();
}

void ParticipantSettingsModel::commitRename()
{
    const QString name = m_draft.trimmed();
    // Composed and decomposed accents count as the same name, but a change of case is a rename.
    // After a commit the names match, so a second call on closing does nothing.
    if (m_removed || name.isEmpty() || name.normalized(QString::NormalizationForm_C) == m_applied.normalized(QString::NormalizationForm_C) || !m_store)
        return;
    m_store->renamePerson(m_applied, name);
    m_applied = name;
    emit appliedNameChanged();
    emit draftNameChanged(); // the preview may read the applied name
    emit renamed(name);
}

void ParticipantSettingsModel::removeFromAllNotes()
{
    if (m_removed)
        return;
    if (m_store)
        m_store->removePersonEverywhere(m_applied);
    // Set before the signals, because dismissing the sheet leads to another commitRename.
    m_removed = true;
    emit deleted();
    emit dismissRequested();
}

void ParticipantSettingsModel::close()
{
    commitRename();
    emit dismissRequested();
}
