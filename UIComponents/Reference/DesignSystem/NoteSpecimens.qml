import QtQuick
import Velmora.NoteScreen
import Velmora.Reference.DashboardPage
import Velmora.Reference.NotePage
import Velmora.Reference.SidebarFolders
import Velmora.Reference.States

// The notes section: the note card at both densities and the tag chips,
// the read-only notes canvas, the options menu, the selection checkbox and
// bar, and the folder picker over the window's own folders.
Column {
    id: section
    objectName: "noteSpecimens"
    required property DesignMockEnvironment environment
    readonly property DesignSystemSamples samples: section.environment.designSamples
    spacing: 20

    Specimen {
        id: listCard
        width: section.width
        name: "NoteCard \u00B7 list"
        file: "Views/Dashboard"
        ReferenceNoteCard {
            objectName: "noteCardListSpecimen"
            width: listCard.contentWidth
            title: section.samples.noteTitle
            time: section.samples.noteTime
            duration: section.samples.noteDuration
            summary: section.samples.noteSummary
            noteStarred: section.samples.noteStarred
        }
    }
    Specimen {
        width: section.width
        name: "NoteCard \u00B7 compact (grid)"
        file: "Views/Dashboard"
        ReferenceNoteCard {
            objectName: "noteCardGridSpecimen"
            width: 320
            compact: true
            title: section.samples.noteTitle
            time: section.samples.noteTime
            duration: section.samples.noteDuration
            summary: section.samples.noteSummary
            noteStarred: section.samples.noteStarred
        }
    }
    Specimen {
        width: section.width
        name: "TagChip"
        file: "Views/Dashboard"
        Row {
            objectName: "tagChipSpecimens"
            spacing: 8
            Repeater {
                model: section.samples.tagLabels
                TagChip {
                    required property string modelData
                    anchors.verticalCenter: parent.verticalCenter
                    label: modelData
                }
            }
        }
    }
    Specimen {
        id: canvas
        width: section.width
        name: "BorderlessNotesCanvas"
        file: "Views/Note/BorderlessNotesCanvas"
        BorderlessNotesCanvas {
            objectName: "notesCanvasSpecimen"
            width: canvas.contentWidth
            height: 120
            text: "Kicked off the Q3 review \u2014 enterprise expansion is the headline."
            isEditable: false
        }
    }
    Specimen {
        width: section.width
        name: "NoteOptionsMenu"
        file: "Views/NoteOptionsMenu"
        NoteOptionsMenu {
            objectName: "optionsMenuSpecimen"
            isStarred: true
            hasMoveToFolder: false
            hasNoteTools: true
        }
    }
    Specimen {
        width: section.width
        name: "NoteSelectCheckbox"
        file: "Views/NoteSelection"
        Row {
            spacing: 18
            NoteSelectCheckbox { objectName: "checkboxOn"; anchors.verticalCenter: parent.verticalCenter; isOn: true; shown: true }
            NoteSelectCheckbox { objectName: "checkboxOff"; anchors.verticalCenter: parent.verticalCenter; isOn: false; shown: true }
        }
    }
    Specimen {
        width: section.width
        name: "NoteSelectionBar"
        file: "Views/NoteSelection"
        NoteSelectionBar {
            objectName: "selectionBarSpecimen"
            selection: section.samples.selection
            folderStore: section.environment.folderStore
        }
    }
    Specimen {
        width: section.width
        name: "FolderPickerPopover"
        file: "Views/Note/FolderPickerPopover"
        FolderPickerPopover {
            objectName: "folderPickerSpecimen"
            folderStore: section.environment.folderStore
            currentFolderId: ""
        }
    }
}
