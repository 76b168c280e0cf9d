#pragma once

#include "States/FolderStore.h"
#include "States/SampleNotes.h"
#include "Shortcuts/ShortcutCommand.h"
#include "NoteData/Participant.h"

#include <QAbstractListModel>
#include <QList>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <chrono>
#include <memory>
#include <vector>

class DelayScheduler;
class KeyboardShortcutStore;
class ReferenceNotesStore;
class MockParticipantsDirectory;
class ScheduledCall;

// The reference window's command-K palette: one flat, keyboard-navigable
// list of the registered commands, the folders, the people met in notes and
// the notes, all matched live against the query; choosing an entry runs the
// command or hands the folder, person or note back and closes the palette.
class ReferenceSearchPaletteModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The mock environment makes it")
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY queryChanged)
    Q_PROPERTY(int selectedIndex READ selectedIndex WRITE setSelectedIndex NOTIFY selectedIndexChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    Q_PROPERTY(QString emptyMessage READ emptyMessage NOTIFY queryChanged)
public:
    enum class Kind { command, folder, person, note };
    Q_ENUM(Kind)
    enum Role { KindRole = Qt::UserRole + 1, ItemIdRole, TitleRole, SubtitleRole, SnippetRunsRole, TrailingRole,
                GroupTitleRole, FolderColorRole, FolderSymbolRole, FolderEmojiRole };

    struct Item
    {
        Kind kind = Kind::command;
        ShortcutCommand command = ShortcutCommand::newNote;
        Folder folder;
        QString person;
        ReferenceSample::Note note;
    };

    // Until that many characters precede the match, a snippet is the whole text.
    static constexpr int snippetLead = 25;
    static constexpr int recentNotes = 6;

    ReferenceSearchPaletteModel(ReferenceNotesStore &notes, FolderStore &folders, MockParticipantsDirectory &participants,
                                KeyboardShortcutStore &shortcuts, DelayScheduler &scheduler,
                                std::chrono::milliseconds closeDelay, QObject *parent = nullptr);
    ~ReferenceSearchPaletteModel() override;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    QString query() const { return m_query; }
    void setQuery(const QString &query);
    QString trimmedQuery() const { return m_query.trimmed(); }
    int selectedIndex() const { return m_selectedIndex; }
    void setSelectedIndex(int index);
    int count() const { return int(m_items.size()); }
    QString emptyMessage() const;

    // The groups, as the list shows them.
    QList<ShortcutCommand> searchCommands() const;
    QList<Folder> searchFolders() const;
    QStringList allPeople() const;
    QStringList searchPeople() const;
    QList<ReferenceSample::Note> searchNotes() const;
    bool noteMatches(const ReferenceSample::Note &note) const;
    const QList<Item> &items() const { return m_items; }
    static QString searchItemID(const Item &item);
    // The first participant of that name in any note, else a fresh one.
    Participant participant(const QString &name) const;
    // A note's subtitle: the matching summary or notes text, cut before the match.
    std::optional<QString> noteSnippet(const ReferenceSample::Note &note) const;
    static QString snippet(const QString &source, const QString &query);

    // A new opening: empty query, first entry selected.
    Q_INVOKABLE void begin();
    // Up (-1) or Down (+1), wrapping; asks the list to centre the new row.
    Q_INVOKABLE void moveSelection(int delta);
    Q_INVOKABLE void activateSelected();
    Q_INVOKABLE void choose(int index);
    // Animates out; `closed` follows after the close animation's length.
    Q_INVOKABLE void close();

signals:
    void queryChanged();
    void selectedIndexChanged();
    void countChanged();
    void scrollToRowRequested(int row);
    void folderChosen(const QString &folderId);
    void personChosen(const QString &name);
    void noteChosen(const QString &noteId, const QString &dateGroup);
    void closingStarted();
    void closed();

private:
    bool matches(const QString &text) const;
    void refresh();

    ReferenceNotesStore &m_notes;
    FolderStore &m_folders;
    MockParticipantsDirectory &m_participants;
    KeyboardShortcutStore &m_shortcuts;
    DelayScheduler &m_scheduler;
    std::chrono::milliseconds m_closeDelay;
    QString m_query;
    QList<Item> m_items;
    int m_selectedIndex = 0;
    bool m_keyboardNav = false;
    std::vector<std::unique_ptr<ScheduledCall>> m_closing;
};
