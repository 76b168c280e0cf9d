import QtQuick
import Velmora.Design
import Velmora.NoteData

// The note page's "Share" button and the share popover below it; each
// opening starts a fresh popover over the note's people.
Item {
    id: control
    property ParticipantsDirectory store: null
    property string noteId: ""
    readonly property Item popoverItem: content.item as Item
    readonly property bool open: popover.opened
    implicitWidth: button.implicitWidth
    implicitHeight: button.implicitHeight
    width: implicitWidth
    height: implicitHeight

    ShareButton {
        id: button
        onClicked: popover.opened ? popover.close() : popover.open()
    }
    ArrowPopover {
        id: popover
        objectName: "sharePopover"
        anchorItem: button
        arrowEdge: Qt.TopEdge
        // One point in, so the card's outline shows around the popover.
        Loader {
            id: content
            x: 1
            y: 1
            active: popover.visible
            sourceComponent: ShareNotesPopover {
                store: control.store // qmllint disable unqualified
                noteId: control.noteId // qmllint disable unqualified
            }
        }
    }
}
