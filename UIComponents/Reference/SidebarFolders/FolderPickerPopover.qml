import QtQuick
import QtQuick.Controls.Basic
import Velmora.Design
import Velmora.Reference.Kit
import Velmora.Reference.SidebarFolders

// The content of the popover that files an item into a folder: a search
// field that also names a new folder, the folders (the current one first,
// with a checkmark), show more, create, and the empty store's hint. It only
// reports: `selected` (a folder id, or empty for no folder), then `closeRequested`.
Rectangle {
    id: popover
    objectName: "folderPickerPopover"
    property alias folderStore: picker.folderStore
    property alias currentFolderId: picker.currentFolderId
    readonly property FolderPickerModel picker: picker
    signal selected(string folderId)
    signal closeRequested()
    implicitWidth: 264
    implicitHeight: column.implicitHeight
    color: Theme.appBackground

    // Presses between the controls stop here, short of what lies under the popover.
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
        onWheel: (wheel) => wheel.accepted = true
    }

    FolderPickerModel {
        id: picker
        onSelected: (folderId) => popover.selected(folderId)
        onCloseRequested: popover.closeRequested()
        onSearchFocusRequested: search.forceActiveFocus()
    }
    Keys.onEscapePressed: picker.close()

    // The rows' shared look: a soft fill and the pointing hand under the pointer.
    component PickerRow: Item {
        id: pickerRow
        signal activated()
        default property alias content: rowContent.data
        width: parent ? parent.width : 0
        height: 28
        Rectangle {
            anchors.fill: parent
            radius: 6
            color: rowHover.hovered ? Theme.chipBackground : "transparent"
            Behavior on color { ColorAnimation { duration: Theme.hoverAnimation.duration; easing.type: Easing.OutCubic } }
        }
        Row {
            id: rowContent
            x: 8
            width: parent.width - 16
            anchors.verticalCenter: parent.verticalCenter
            spacing: 8
        }
        PointingHandHover { id: rowHover }
        // A mouse area rather than a tap handler: it takes the click, so the
        // list under the popover does not see it too.
        MouseArea { anchors.fill: parent; onClicked: pickerRow.activated() }
    }

    Column {
        id: column
        width: parent.width
        Item {
            width: parent.width
            height: 10 + 30 + 8
            Rectangle {
                x: 10
                y: 10
                width: parent.width - 20
                height: 30
                radius: 8
                color: Theme.surfaceMuted
                border.width: 1
                border.color: Theme.cardBorder
                Icon { x: 10; anchors.verticalCenter: parent.verticalCenter; name: "magnifyingglass"; size: 11; color: Theme.textMuted }
                TextField {
                    id: search
                    objectName: "folderSearch"
                    x: 29
                    width: parent.width - 39
                    anchors.verticalCenter: parent.verticalCenter
                    padding: 0
                    background: null
                    placeholderText: qsTr("Search or create folder…")
                    placeholderTextColor: Theme.textPlaceholder
                    color: Theme.textPrimary
                    font.pixelSize: 13
                    text: picker.query
                    onTextEdited: picker.query = text
                    onAccepted: picker.create()
                    Keys.onEscapePressed: picker.close()
                }
            }
        }
        Rectangle { width: parent.width; height: 1; color: Theme.border }
        Flickable {
            id: list
            width: parent.width
            height: Math.min(280, rows.implicitHeight)
            contentHeight: rows.implicitHeight
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }
            Column {
                id: rows
                x: 6
                width: list.width - 12
                topPadding: 6
                bottomPadding: 6
                Repeater {
                    model: picker
                    delegate: PickerRow {
                        id: folderChoice
                        required property string folderId
                        required property string name
                        required property string colorHex
                        required property string symbol
                        required property string emoji
                        readonly property bool current: folderId === picker.currentFolderId // qmllint disable unqualified
                        objectName: "pickerFolder_" + name
                        onActivated: picker.choose(folderId) // qmllint disable unqualified
                        FolderIcon {
                            anchors.verticalCenter: parent.verticalCenter
                            size: 16
                            colorHex: folderChoice.colorHex
                            symbol: folderChoice.symbol
                            emoji: folderChoice.emoji
                        }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            width: Math.min(implicitWidth, folderChoice.width - 16 - 16 - 8 - 12 - 20)
                            text: folderChoice.name
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            font.pixelSize: 13
                            color: Theme.textPrimary
                        }
                        Item { width: 12; height: 1 }
                        Icon {
                            visible: folderChoice.current
                            anchors.verticalCenter: parent.verticalCenter
                            name: "checkmark"
                            size: 11
                            lineWidth: 2.6
                            color: Theme.velmoraBlue
                        }
                    }
                }
                PickerRow {
                    objectName: "pickerShowMore"
                    visible: picker.showsMoreRow
                    height: visible ? 28 : 0
                    onActivated: picker.toggleExpanded()
                    Icon {
                        anchors.verticalCenter: parent.verticalCenter
                        width: 16
                        name: picker.expanded ? "chevron.up" : "chevron.down"
                        size: 10
                        color: Theme.textMuted
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: picker.expanded ? qsTr("Show less") : qsTr("Show %1 more").arg(picker.hiddenCount)
                        textFormat: Text.PlainText
                        font.pixelSize: 13
                        color: Theme.textSecondary
                    }
                }
                PickerRow {
                    objectName: "pickerCreate"
                    visible: picker.createCandidate !== ""
                    height: visible ? 28 : 0
                    onActivated: picker.create()
                    Icon { anchors.verticalCenter: parent.verticalCenter; width: 16; name: "folder.badge.plus"; size: 13; color: Theme.velmoraBlue }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        width: Math.min(implicitWidth, rows.width - 40)
                        text: qsTr("Create “%1”").arg(picker.createCandidate)
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font.pixelSize: 13
                        color: Theme.velmoraBlue
                    }
                }
                Text {
                    objectName: "pickerEmptyHint"
                    visible: picker.showsEmptyHint
                    leftPadding: 8
                    topPadding: 6
                    bottomPadding: 6
                    text: qsTr("No folders yet")
                    textFormat: Text.PlainText
                    font.pixelSize: 13
                    color: Theme.textMuted
                }
            }
        }
        Column {
            width: parent.width
            visible: picker.showsEmptyHint
            Rectangle { width: parent.width; height: 1; color: Theme.border }
            Item {
                objectName: "pickerNewFolder"
                width: parent.width
                height: 40
                Row {
                    x: 14
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 8
                    Icon { anchors.verticalCenter: parent.verticalCenter; width: 16; name: "folder.badge.plus"; size: 13; color: Theme.velmoraBlue }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: qsTr("New folder")
                        textFormat: Text.PlainText
                        font.pixelSize: 13
                        font.weight: Font.Medium
                        color: Theme.velmoraBlue
                    }
                }
                MouseArea { anchors.fill: parent; onClicked: picker.startNewFolder() }
            }
        }
    }
}
