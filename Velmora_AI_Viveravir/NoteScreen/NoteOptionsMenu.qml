import QtQuick
import QtQuick.Controls.Basic
import Velmora.Design

// The ellipsis button of a note, with Rename, Star or Unstar, and Move to
// Trash; a list row adds Open, a page may add Move to folder and the note
// tools. Every entry calls back; its owner does the work.
Item {
    id: menuButton
    property bool isStarred: false
    property bool hasOpen: false
    property bool hasRename: true
    property bool hasMoveToFolder: false
    // Copy transcript, show the audio, regenerate the summary.
    property bool hasNoteTools: false
    signal openNote()
    signal rename()
    signal toggleStar()
    signal moveToFolder()
    signal copyTranscript()
    signal revealAudio()
    signal regenerateSummary()
    signal deleteNote()
    implicitWidth: 26
    implicitHeight: 26
    Accessible.role: Accessible.ButtonMenu
    Accessible.name: qsTr("Note options")
    Accessible.onPressAction: menu.open()

    Rectangle {
        anchors.fill: parent
        radius: 6
        color: hover.hovered ? Theme.chipBackground : "transparent"
        Behavior on color { ColorAnimation { duration: Theme.hoverAnimation.duration; easing.type: Easing.OutCubic } }
    }
    Icon {
        anchors.centerIn: parent
        name: "ellipsis"
        size: 14
        color: hover.hovered ? Theme.textPrimary : Theme.textSecondary
    }
    PointingHandHover { id: hover }
    TapHandler { onTapped: menu.open() }

    // One entry: its symbol and title in the brand face, a soft highlight
    // under the pointer, red for the destructive one.
    component OptionEntry: MenuItem {
        id: entry
        property string symbol: ""
        property bool destructive: false
        readonly property color tint: destructive ? Theme.dangerText : Theme.textPrimary
        implicitWidth: Math.max(180, entryRow.implicitWidth + leftPadding + rightPadding)
        implicitHeight: 30
        // A hidden entry takes no room in the menu.
        height: visible ? implicitHeight : 0
        leftPadding: 10
        rightPadding: 14
        // Reached by id, so it is built at once.
        contentItem: Row { // qmllint disable deferred-property-id
            id: entryRow
            spacing: 8
            Icon {
                anchors.verticalCenter: parent.verticalCenter
                name: entry.symbol
                size: 14
                color: entry.tint
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: entry.text
                textFormat: Text.PlainText
                font.family: Theme.brandFamily
                font.pixelSize: 13
                color: entry.tint
            }
        }
        background: Rectangle {
            radius: 6
            color: entry.highlighted ? (entry.destructive ? Theme.dangerBackground : Theme.chipBackground) : "transparent"
        }
    }

    component OptionSeparator: MenuSeparator {
        height: visible ? implicitHeight : 0
        topPadding: 4
        bottomPadding: 4
        contentItem: Rectangle { implicitHeight: 1; color: Theme.border }
    }

    Menu {
        id: menu
        objectName: "noteOptionsMenu"
        y: menuButton.height + 4
        x: menuButton.width - width
        padding: 5
        // As wide as its widest shown entry: the list inside has no width
        // of its own, so a long title would be cut at the background's.
        contentWidth: {
            let widest = 0
            for (let i = 0; i < count; ++i) {
                const entry = itemAt(i)
                if (entry && entry.visible)
                    widest = Math.max(widest, entry.implicitWidth)
            }
            return widest
        }
        background: Rectangle {
            implicitWidth: 190
            radius: 10
            color: Theme.appBackground
            border.width: 1
            border.color: Theme.cardBorder
        }
        OptionEntry {
            objectName: "openEntry"
            visible: menuButton.hasOpen
            text: qsTr("Open")
            symbol: "doc.text"
            onTriggered: menuButton.openNote()
        }
        OptionEntry {
            objectName: "renameEntry"
            visible: menuButton.hasRename
            text: qsTr("Rename")
            symbol: "pencil"
            onTriggered: menuButton.rename()
        }
        OptionEntry {
            objectName: "starEntry"
            text: menuButton.isStarred ? qsTr("Unstar") : qsTr("Star")
            symbol: menuButton.isStarred ? "star.slash" : "star"
            onTriggered: menuButton.toggleStar()
        }
        OptionEntry {
            objectName: "moveEntry"
            visible: menuButton.hasMoveToFolder
            text: qsTr("Move to folder\u2026")
            symbol: "folder"
            onTriggered: menuButton.moveToFolder()
        }
        OptionSeparator {}
        OptionEntry {
            objectName: "copyTranscriptEntry"
            visible: menuButton.hasNoteTools
            text: qsTr("Copy transcript as plain text")
            symbol: "text.alignleft"
            onTriggered: menuButton.copyTranscript()
        }
        OptionEntry {
            objectName: "revealAudioEntry"
            visible: menuButton.hasNoteTools
            text: qsTr("Show audio in file manager")
            symbol: "folder"
            onTriggered: menuButton.revealAudio()
        }
        OptionEntry {
            objectName: "regenerateEntry"
            visible: menuButton.hasNoteTools
            text: qsTr("Regenerate summary")
            symbol: "arrow.clockwise"
            onTriggered: menuButton.regenerateSummary()
        }
        OptionSeparator { visible: menuButton.hasNoteTools }
        OptionEntry {
            objectName: "trashEntry"
            text: qsTr("Move to Trash")
            symbol: "trash"
            destructive: true
            onTriggered: menuButton.deleteNote()
        }
    }
}
