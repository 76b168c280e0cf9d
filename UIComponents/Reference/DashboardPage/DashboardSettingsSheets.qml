import QtQuick
import Velmora.Reference.SidebarFolders
import Velmora.Reference.States

// The dashboard title's two sheets: the shown folder's settings and the
// shown person's. Kept apart from the page, whose components are bound to
// its own context and so cannot be made by a loader.
Item {
    id: sheets
    required property DesignMockEnvironment environment
    property bool showFolderSettings: false
    property bool showPersonSettings: false
    signal folderSheetClosed()
    signal personSheetClosed()

    Loader {
        objectName: "folderSettingsHost"
        active: sheets.showFolderSettings
        sourceComponent: FolderSettingsSheet {
            folderStore: sheets.environment.folderStore
            notesStore: sheets.environment.notesStore
            folderId: sheets.environment.mainView.navFolderId
            onDeleted: sheets.environment.mainView.showAllNotes()
            onDismissed: sheets.folderSheetClosed()
        }
    }
    Loader {
        objectName: "personSettingsHost"
        active: sheets.showPersonSettings
        sourceComponent: ParticipantSettingsSheet {
            store: sheets.environment.participantsStore
            name: sheets.environment.mainView.navPerson
            onRenamed: (name) => sheets.environment.mainView.showPerson(name)
            onDeleted: sheets.environment.mainView.showAllNotes()
            onDismissed: sheets.personSheetClosed()
        }
    }
}
