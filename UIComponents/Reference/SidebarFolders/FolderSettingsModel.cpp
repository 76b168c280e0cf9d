/*
 * Edits a draft copy of one folder and writes it to the folder store. setFolderId fills the draft;
 * the setters and picks alter it and pass through changed, which emits draftChanged and then
 * saves. Setting a value the draft already holds causes neither a signal nor a save.
 */
#include "SidebarFolders/FolderSettingsModel.h"

#include "States/ReferenceNotesStore.h"

FolderSettingsModel::FolderSettingsModel(QObject *parent) : QObject(parent) {}

void FolderSettingsModel::setFolderStore(FolderStore *store)
{
    if (m_folders == store)
        return;
    m_folders = store;
    emit storesChanged();
    // The id may have come first.
    if (!m_draft.id.isNull())
        setFolderId(folderId());
}

void FolderSettingsModel::setNotesStore(ReferenceNotesStore *store)
{
    if (m_notes == store)
        return;
    m_notes = store;
    emit storesChanged();
}

void FolderSettingsModel::setFolderId(const QString &id)
{
    const QUuid uuid = QUuid::fromString(id);
    const auto folder = m_folders && !uuid.isNull() ? m_folders->folder(uuid) : std::nullopt;
    // An id that is not found still goes into the draft, with the default colour and otherwise
    // empty values, so setFolderStore can look it up again later.
    m_draft = folder.value_or(Folder{uuid, {}, 0, {}, QString::fromLatin1(FolderStore::defaultColorHex), {}, {}, {}});
    emit draftChanged();
}

void FolderSettingsModel::changed()
{
    emit draftChanged();
    // A blank name saves nothing; the next change with a name saves the whole draft.
    if (m_folders && !m_draft.name.trimmed().isEmpty())
        m_folders->updateFolder(m_draft);
}

void FolderSettingsModel::setName(const QString &name)
{
    if (m_draft.name == name)
        return;
    m_draft.name = name;
    changed();
}

void FolderSettingsModel::setDetails(const QString &details)
{
    const std::optional<QString> value = details.isEmpty() ? std::nullopt : std::optional<QString>(details);
    if (m_draft.details == value)
        return;
    m_draft.details = value;
    changed();
}

void FolderSettingsModel::pickColor(const QString &hex)
{
    if (m_draft.colorHex == hex)
        return;
    m_draft.colorHex = hex;
    changed();
}

void FolderSettingsModel::pickSymbol(const QString &symbol)
{
    // Picking the symbol already held still counts as a change while an emoji is set, since the
    // emoji has to go.
    if (m_draft.symbol == symbol && !m_draft.emoji)
        return;
    m_draft.symbol = symbol;
    m_draft.emoji.reset();
    changed();
}

void FolderSettingsModel::pickEmoji(const QString &glyph)
{
    if (m_draft.emoji == glyph)
        return;
    m_draft.emoji = glyph;
    changed();
}

void FolderSettingsModel::performDelete()
{
    // Detached first, so no note is left pointing at a folder that is gone.
    if (m_notes)
        m_notes->detachFolder(m_draft.id);
    if (m_folders)
        m_folders->deleteFolder(m_draft.id);
    emit deleted();
    emit dismissRequested();
}
