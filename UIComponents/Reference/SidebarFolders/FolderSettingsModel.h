#pragma once

#include "States/FolderStore.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

class ReferenceNotesStore;
Q_MOC_INCLUDE("States/ReferenceNotesStore.h")

// The folder settings sheet and its icon picker: a working copy of one
// folder, taken when the folder is set, saved whole to the store after every
// change while its name is not blank; and the delete, which sends the
// folder's notes back to All notes first.
class FolderSettingsModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(FolderStore *folderStore READ folderStore WRITE setFolderStore NOTIFY storesChanged)
    Q_PROPERTY(ReferenceNotesStore *notesStore READ notesStore WRITE setNotesStore NOTIFY storesChanged)
    Q_PROPERTY(QString folderId READ folderId WRITE setFolderId NOTIFY draftChanged)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY draftChanged)
    // Empty text stands for no description.
    Q_PROPERTY(QString details READ details WRITE setDetails NOTIFY draftChanged)
    Q_PROPERTY(QString colorHex READ colorHex NOTIFY draftChanged)
    Q_PROPERTY(QString symbol READ symbol NOTIFY draftChanged)
    Q_PROPERTY(QString emoji READ emoji NOTIFY draftChanged)
    // The symbol cell the picker marks: none while an emoji is set (even an empty one).
    Q_PROPERTY(QString selectedSymbol READ selectedSymbol NOTIFY draftChanged)
public:
    explicit FolderSettingsModel(QObject *parent = nullptr);

    FolderStore *folderStore() const { return m_folders; }
    void setFolderStore(FolderStore *store);
    ReferenceNotesStore *notesStore() const { return m_notes; }
    void setNotesStore(ReferenceNotesStore *store);

    QString folderId() const { return m_draft.id.isNull() ? QString() : m_draft.id.toString(QUuid::WithoutBraces); }
    // Takes a fresh copy of the store's folder; it is not refreshed while the sheet is open.
    void setFolderId(const QString &id);
    const Folder &draft() const { return m_draft; }

    QString name() const { return m_draft.name; }
    void setName(const QString &name);
    QString details() const { return m_draft.details.value_or(QString()); }
    void setDetails(const QString &details);
    QString colorHex() const { return m_draft.colorHex; }
    QString symbol() const { return m_draft.symbol.value_or(QString()); }
    QString emoji() const { return m_draft.emoji.value_or(QString()); }
    QString selectedSymbol() const { return m_draft.emoji ? QString() : m_draft.symbol.value_or(QString()); }

    // The icon picker's picks: a colour keeps the emoji, a symbol removes it, an emoji keeps the symbol.
    Q_INVOKABLE void pickColor(const QString &hex);
    Q_INVOKABLE void pickSymbol(const QString &symbol);
    Q_INVOKABLE void pickEmoji(const QString &glyph);

    // Notes back to All notes, the folder gone and the rest renumbered; then `deleted`, then `dismissRequested`.
    Q_INVOKABLE void performDelete();

signals:
    void storesChanged();
    void draftChanged();
    void deleted();
    void dismissRequested();

private:
    void changed();

    QPointer<FolderStore> m_folders;
    QPointer<ReferenceNotesStore> m_notes;
    Folder m_draft;
};
