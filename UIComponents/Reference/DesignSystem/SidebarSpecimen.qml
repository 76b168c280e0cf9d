import QtQuick
import Velmora.Reference.SidebarFolders
import Velmora.Reference.States

// The sidebar as a specimen: a selection of its own, starting at All notes,
// over the window's own notes, folders and people, so a folder made here is
// the folder the main sidebar shows.
SidebarView {
    id: sidebar
    objectName: "sidebarSpecimen"
    required property DesignMockEnvironment environment
    model: SidebarModel {
        notesStore: sidebar.environment.notesStore
        folderStore: sidebar.environment.folderStore
        participantsStore: sidebar.environment.participantsStore
    }
}
