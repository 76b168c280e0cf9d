import QtQuick
import Velmora.Design
import Velmora.Reference.Kit

// One folder of the Folders section: its tile, its name, the row's menu,
// and notes dropped on it as plain text.
SidebarRow {
    id: folderRow
    property string folderId: ""
    property string colorHex: ""
    property string symbol: ""
    property string emoji: ""
    property bool canMoveUp: false
    property bool canMoveDown: false
    property bool dropPulse: false
    readonly property var growMotion: Theme.springMotion(0.18, 0.45, Theme.reduceMotion)
    readonly property var settleMotion: Theme.springMotion(0.3, 0.6, Theme.reduceMotion)
    signal create()
    signal rename()
    signal moveUp()
    signal moveDown()
    signal deleteRequested()
    signal dropNoteIds(var texts)

    dropTargeted: drop.containsDrag
    leading: Component {
        Item {
            FolderIcon {
                anchors.centerIn: parent
                size: 16
                colorHex: folderRow.colorHex // qmllint disable unqualified
                symbol: folderRow.symbol // qmllint disable unqualified
                emoji: folderRow.emoji // qmllint disable unqualified
                scale: folderRow.dropPulse ? 1.35 : 1 // qmllint disable unqualified
                // A quick springy grow at the drop, a softer settle after it.
                Behavior on scale {
                    NumberAnimation {
                        readonly property var motion: folderRow.dropPulse ? folderRow.growMotion : folderRow.settleMotion // qmllint disable unqualified
                        duration: motion.duration
                        easing.type: Easing.Bezier
                        easing.bezierCurve: motion.bezierCurve
                    }
                }
            }
        }
    }
    menu: SidebarRowMenu {
        SidebarMenuEntry { objectName: "createEntry"; text: qsTr("Create folder"); symbol: "folder.badge.plus"; onTriggered: folderRow.create() }
        SidebarMenuDivider {}
        SidebarMenuEntry { objectName: "renameEntry"; text: qsTr("Rename"); symbol: "pencil"; onTriggered: folderRow.rename() }
        SidebarMenuEntry { objectName: "moveUpEntry"; text: qsTr("Move up"); symbol: "arrow.up"; enabled: folderRow.canMoveUp; onTriggered: folderRow.moveUp() }
        SidebarMenuEntry { objectName: "moveDownEntry"; text: qsTr("Move down"); symbol: "arrow.down"; enabled: folderRow.canMoveDown; onTriggered: folderRow.moveDown() }
        SidebarMenuDivider {}
        SidebarMenuEntry { objectName: "deleteEntry"; text: qsTr("Delete folder"); symbol: "trash"; destructive: true; onTriggered: folderRow.deleteRequested() }
    }

    // Each drop schedules its own settle; one already under way is not lengthened.
    function pulse() {
        dropPulse = true
        settle.start()
    }
    Timer {
        id: settle
        interval: 220
        onTriggered: folderRow.dropPulse = false
    }

    DropArea {
        id: drop
        anchors.fill: parent
        keys: ["text/plain"]
        onDropped: (event) => {
            // A drag from another program carries its text; one from these
            // views names the text on its source.
            const texts = event.hasText ? [event.text]
                        : event.source && event.source.dragText !== undefined ? [event.source.dragText] : []
            folderRow.dropNoteIds(texts)
            folderRow.pulse()
            event.accepted = texts.length > 0
        }
    }
}
