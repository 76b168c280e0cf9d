#pragma once

#include "States/NavSelection.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <QtQml/qqmlregistration.h>

class FolderStore;
class ParticipantRowsModel;
class ReferenceNotesStore;
class MockParticipantsDirectory;
Q_MOC_INCLUDE("States/FolderStore.h")
Q_MOC_INCLUDE("States/ReferenceNotesStore.h")
Q_MOC_INCLUDE("Mocks/MockParticipantsDirectory.h")
Q_MOC_INCLUDE("Participants/ParticipantRowsModel.h")

// The reference build's sidebar: the counts and the people it lists, the
// selection it writes, and the editing it does through the stores (the
// inline folder and person fields, moves, the delete confirmation, notes
// dropped on a folder, the edit-person sheet's outcome). The view lays out
// and forwards the user's gestures here.
class SidebarModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(ReferenceNotesStore *notesStore READ notesStore WRITE setNotesStore NOTIFY storesChanged)
    Q_PROPERTY(FolderStore *folderStore READ folderStore WRITE setFolderStore NOTIFY storesChanged)
    Q_PROPERTY(MockParticipantsDirectory *participantsStore READ participantsStore WRITE setParticipantsStore NOTIFY storesChanged)

    Q_PROPERTY(NavSelection selection READ selection WRITE setSelection NOTIFY selectionChanged)
    Q_PROPERTY(NavSelectionKind::Kind selectionKind READ selectionKind NOTIFY selectionChanged)
    // The selected folder's id (lower case, no braces), or empty.
    Q_PROPERTY(QString selectedFolderId READ selectedFolderId NOTIFY selectionChanged)
    // The selected person's display name; empty unless a person is selected.
    Q_PROPERTY(QString selectedPerson READ selectedPerson NOTIFY selectionChanged)

    // Moves on at every change of the folders, for labels that read them by id.
    Q_PROPERTY(int folderRevision READ folderRevision NOTIFY foldersChanged)
    Q_PROPERTY(int allNotesCount READ allNotesCount NOTIFY countsChanged)
    Q_PROPERTY(int starredCount READ starredCount NOTIFY countsChanged)

    Q_PROPERTY(ParticipantRowsModel *visiblePeople READ visiblePeople CONSTANT)
    Q_PROPERTY(int peopleCount READ peopleCount NOTIFY peopleChanged)
    Q_PROPERTY(bool showAllPeople READ showAllPeople WRITE setShowAllPeople NOTIFY showAllPeopleChanged)
    Q_PROPERTY(bool showsPeopleToggle READ showsPeopleToggle NOTIFY peopleChanged)
    Q_PROPERTY(bool showsPeopleHint READ showsPeopleHint NOTIFY peopleHintChanged)

    Q_PROPERTY(bool creatingFolder READ creatingFolder NOTIFY folderFieldChanged)
    Q_PROPERTY(QString editingFolderId READ editingFolderId NOTIFY folderFieldChanged)
    Q_PROPERTY(QString draftName READ draftName WRITE setDraftName NOTIFY draftNameChanged)
    Q_PROPERTY(bool addingPerson READ addingPerson NOTIFY personFieldChanged)
    Q_PROPERTY(QString draftPerson READ draftPerson WRITE setDraftPerson NOTIFY draftPersonChanged)

    Q_PROPERTY(bool deleteAlertPresented READ deleteAlertPresented NOTIFY pendingDeleteChanged)
    Q_PROPERTY(QString pendingDeleteName READ pendingDeleteName NOTIFY pendingDeleteChanged)
    // The person whose settings sheet is open; empty when none is.
    Q_PROPERTY(QString editingPerson READ editingPerson NOTIFY editingPersonChanged)

public:
    // One row of the People section: the name lower-cased, the name as first
    // met, and how many note entries carry it (0 for one only added by hand).
    struct PersonEntry
    {
        QString id;
        QString name;
        int count = 0;
        bool operator==(const PersonEntry &) const = default;
    };
    static constexpr int collapsedPeople = 5;

    explicit SidebarModel(QObject *parent = nullptr);
    ~SidebarModel() override;

    ReferenceNotesStore *notesStore() const { return m_notes; }
    void setNotesStore(ReferenceNotesStore *store);
    FolderStore *folderStore() const { return m_folders; }
    void setFolderStore(FolderStore *store);
    MockParticipantsDirectory *participantsStore() const { return m_participants; }
    void setParticipantsStore(MockParticipantsDirectory *store);

    NavSelection selection() const { return m_selection; }
    void setSelection(const NavSelection &selection);
    NavSelection::Kind selectionKind() const { return m_selection.kind; }
    QString selectedFolderId() const { return m_selection.folderIdText(); }
    QString selectedPerson() const { return m_selection.kind == NavSelection::Kind::person ? m_selection.person : QString(); }
    Q_INVOKABLE void select(NavSelectionKind::Kind kind);
    Q_INVOKABLE void selectFolder(const QString &folderId);
    Q_INVOKABLE void selectPerson(const QString &name);

    int folderRevision() const { return m_folderRevision; }
    int allNotesCount() const;
    int starredCount() const;

    // Recomputed from the stores on every call.
    QList<PersonEntry> people() const;
    ParticipantRowsModel *visiblePeople() const { return m_visiblePeople; }
    int peopleCount() const { return int(m_people.size()); }
    bool showAllPeople() const { return m_showAllPeople; }
    void setShowAllPeople(bool show);
    Q_INVOKABLE void togglePeople() { setShowAllPeople(!m_showAllPeople); }
    bool showsPeopleToggle() const { return peopleCount() > collapsedPeople; }
    bool showsPeopleHint() const { return m_people.isEmpty() && !m_addingPerson; }

    // The folder field.
    bool creatingFolder() const { return m_creatingFolder; }
    QString editingFolderId() const;
    QString draftName() const { return m_draftName; }
    void setDraftName(const QString &text);
    Q_INVOKABLE void beginCreatingFolder();
    Q_INVOKABLE void beginRenaming(const QString &folderId);
    Q_INVOKABLE void commitFolderField();
    Q_INVOKABLE void cancelFolderField();
    // Losing focus commits while the field is open; a closed field ignores it.
    Q_INVOKABLE void folderFieldFocusLost();

    // The new-person field.
    bool addingPerson() const { return m_addingPerson; }
    QString draftPerson() const { return m_draftPerson; }
    void setDraftPerson(const QString &text);
    Q_INVOKABLE void beginAddingPerson();
    Q_INVOKABLE void commitNewPerson();
    Q_INVOKABLE void cancelNewPerson();

    // Folder rows. Moving the first folder up or the last down does nothing.
    Q_INVOKABLE bool canMoveUp(const QString &folderId) const;
    Q_INVOKABLE bool canMoveDown(const QString &folderId) const;
    Q_INVOKABLE void moveFolderUp(const QString &folderId);
    Q_INVOKABLE void moveFolderDown(const QString &folderId);
    Q_INVOKABLE void requestDelete(const QString &folderId);
    bool deleteAlertPresented() const { return !m_pendingDelete.isNull(); }
    QString pendingDeleteName() const { return m_pendingDeleteName; }
    Q_INVOKABLE void confirmDelete();
    Q_INVOKABLE void dismissDeleteAlert();
    // Files every dropped text that names a known note (any letter case,
    // braces or not; several per text, one a line) into the folder; the
    // rest are skipped. Returns how many notes were filed.
    Q_INVOKABLE int fileNotes(const QStringList &dropped, const QString &folderId);

    // A folder's name by id, empty for none (the stand-in note list's labels).
    Q_INVOKABLE QString folderName(const QString &folderId) const;

    // Person rows and the edit-person sheet.
    Q_INVOKABLE void deletePerson(const QString &name);
    Q_INVOKABLE void editPerson(const QString &name);
    QString editingPerson() const { return m_editingPerson; }
    Q_INVOKABLE void personRenamed(const QString &name);
    Q_INVOKABLE void personRemoved();
    Q_INVOKABLE void closePersonSheet();

    // The People rows from the stores, by the sidebar's rules.
    static QList<PersonEntry> peopleFrom(const ReferenceNotesStore &notes, const MockParticipantsDirectory &participants);
    static std::optional<QUuid> noteIdFrom(const QString &text);

signals:
    void storesChanged();
    void selectionChanged();
    void countsChanged();
    void foldersChanged();
    void peopleChanged();
    void showAllPeopleChanged();
    void peopleHintChanged();
    void folderFieldChanged();
    void draftNameChanged();
    void personFieldChanged();
    void draftPersonChanged();
    void pendingDeleteChanged();
    void editingPersonChanged();
    // The view gives the open field keyboard focus.
    void folderFieldFocusRequested();
    void personFieldFocusRequested();

private:
    void reconnect();
    void refreshPeople();
    void closeFolderField();
    int folderIndex(const QUuid &id) const;

    QPointer<ReferenceNotesStore> m_notes;
    QPointer<FolderStore> m_folders;
    QPointer<MockParticipantsDirectory> m_participants;
    QList<QMetaObject::Connection> m_connections;

    int m_folderRevision = 0;
    NavSelection m_selection;
    QList<PersonEntry> m_people;
    ParticipantRowsModel *m_visiblePeople;
    bool m_showAllPeople = false;

    bool m_creatingFolder = false;
    QUuid m_editingFolder;
    QString m_draftName;
    bool m_addingPerson = false;
    QString m_draftPerson;
    QUuid m_pendingDelete;
    QString m_pendingDeleteName;
    QString m_editingPerson;
};

// The look of a sidebar row from its state: a drag over a folder row wins,
// then the active row, then the hovered one.
class SidebarRowStyle : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    enum class Fill { clear, hovered, active, dropTarget };
    Q_ENUM(Fill)
    using QObject::QObject;
    Q_INVOKABLE static Fill fill(bool dropTargeted, bool active, bool hovering);
    // The fill's opacity over its colour (the row's text colour, or the brand blue under a drag).
    Q_INVOKABLE static double fillOpacity(Fill fill);
};
