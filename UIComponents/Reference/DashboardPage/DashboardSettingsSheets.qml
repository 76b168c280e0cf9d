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
            folderStore: sheets.environment.folderStore // qmllint disable unqualified
            notesStore: sheets.environment.notesStore // qmllint disable unqualified
            folderId: sheets.environment.mainView.navFolderId // qmllint disable unqualified
            onDeleted: sheets.environment.mainView.showAllNotes() // qmllint disable unqualified
            onDismissed: sheets.folderSheetClosed() // qmllint disable unqualified
        }
    }
    Loader {
        objectName: "personSettingsHost"
        active: sheets.showPersonSettings
        sourceComponent: ParticipantSettingsSheet {
            store: sheets.environment.participantsStore // qmllint disable unqualified
            name: sheets.environment.mainView.navPerson // qmllint disable unqualified
            onRenamed: (name) => sheets.environment.mainView.showPerson(name)
            onDeleted: sheets.environment.mainView.showAllNotes() // qmllint disable unqualified
            onDismissed: sheets.personSheetClosed() // qmllint disable unqualified
        }
    }
}
