import QtQuick
import QtQuick.Controls.Basic
import Velmora.Design
import Velmora.Reference.Kit
import Velmora.Reference.SidebarFolders

// A folder's look: a colour and a symbol, or an emoji found by keyword.
// Every pick is written to the folder at once; the picker never closes itself.
Rectangle {
    id: picker
    objectName: "folderIconPicker"
    required property FolderSettingsModel folder
    property bool emojiTab: false
    property string emojiQuery: ""
    implicitWidth: 320
    implicitHeight: content.implicitHeight + 28
    color: Theme.appBackground

    // Presses between the controls stop here, short of what lies under the popover.
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
        onWheel: (wheel) => wheel.accepted = true
    }

    component Tab: Item {
        id: tab
        property alias title: tabTitle.text
        property bool selected: false
        signal chosen()
        width: tabTitle.implicitWidth
        height: tabTitle.implicitHeight + 6
        Text {
            id: tabTitle
            textFormat: Text.PlainText
            font.pixelSize: 13
            font.weight: Font.Medium
            color: tab.selected ? Theme.textPrimary : Theme.textMuted
        }
        Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 2; color: tab.selected ? Theme.textPrimary : "transparent" }
        PointingHandHover {}
        // Mouse areas rather than tap handlers: they take the click, so what
        // lies under the popover does not see it too.
        MouseArea { anchors.fill: parent; onClicked: tab.chosen() }
    }

    Column {
        id: content
        x: 14
        y: 14
        width: parent.width - 28
        spacing: 12
        Row {
            spacing: 16
            Tab { objectName: "iconsTab"; title: qsTr("Icons"); selected: !picker.emojiTab; onChosen: picker.emojiTab = false }
            Tab { objectName: "emojisTab"; title: qsTr("Emojis"); selected: picker.emojiTab; onChosen: picker.emojiTab = true }
        }
        Row {
            visible: !picker.emojiTab
            spacing: 10
            bottomPadding: 2
            Repeater {
                model: FolderTileStyle.colorChoices()
                delegate: Item {
                    id: swatch
                    required property string modelData
                    objectName: "color" + modelData
                    width: 24
                    height: 24
                    Rectangle { anchors.fill: parent; radius: 12; color: FolderTileStyle.color(swatch.modelData) }
                    Rectangle {
                        anchors.centerIn: parent
                        width: 30
                        height: 30
                        radius: 15
                        color: "transparent"
                        border.width: 2
                        border.color: picker.folder.colorHex === swatch.modelData // qmllint disable unqualified
                                      ? Qt.rgba(Theme.textPrimary.r, Theme.textPrimary.g, Theme.textPrimary.b, 0.5) : "transparent"
                    }
                    PointingHandHover {}
                    MouseArea { anchors.fill: parent; onClicked: picker.folder.pickColor(swatch.modelData) } // qmllint disable unqualified
                }
            }
        }
        Rectangle {
            visible: picker.emojiTab
            width: parent.width
            height: 30
            radius: 8
            color: Theme.surfaceMuted
            border.width: 1
            border.color: Theme.pillBorder
            Icon { x: 10; anchors.verticalCenter: parent.verticalCenter; name: "magnifyingglass"; size: 12; color: Theme.textMuted }
            TextField {
                objectName: "emojiSearch"
                x: 30
                width: parent.width - 40
                anchors.verticalCenter: parent.verticalCenter
                padding: 0
                background: null
                placeholderText: qsTr("Search emoji…")
                placeholderTextColor: Theme.textPlaceholder
                color: Theme.textPrimary
                font.pixelSize: 13
                text: picker.emojiQuery
                onTextEdited: picker.emojiQuery = text
            }
        }
        Rectangle { width: parent.width; height: 1; color: Theme.border }
        GridView {
            id: grid
            objectName: picker.emojiTab ? "emojiGrid" : "symbolGrid"
            width: parent.width
            height: 200
            clip: true
            cellWidth: width / 8
            cellHeight: 38
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }
            model: picker.emojiTab ? FolderTileStyle.emojiChoices(picker.emojiQuery) : FolderTileStyle.symbolChoices()
            delegate: Item {
                id: cell
                required property string modelData
                readonly property bool selected: picker.emojiTab ? picker.folder.emoji === modelData // qmllint disable unqualified
                                                                 : picker.folder.selectedSymbol === modelData
                width: grid.cellWidth // qmllint disable unqualified
                height: grid.cellHeight // qmllint disable unqualified
                Rectangle {
                    anchors.centerIn: parent
                    width: 28
                    height: 28
                    radius: 6
                    readonly property color tint: picker.emojiTab ? Theme.textPrimary : FolderTileStyle.color(picker.folder.colorHex) // qmllint disable unqualified
                    color: cell.selected ? Qt.rgba(tint.r, tint.g, tint.b, picker.emojiTab ? 0.10 : 0.15) : "transparent" // qmllint disable unqualified
                }
                Icon {
                    visible: !picker.emojiTab // qmllint disable unqualified
                    anchors.centerIn: parent
                    name: picker.emojiTab ? "" : cell.modelData // qmllint disable unqualified
                    size: 15
                    color: FolderTileStyle.color(picker.folder.colorHex) // qmllint disable unqualified
                }
                Text {
                    visible: picker.emojiTab // qmllint disable unqualified
                    anchors.centerIn: parent
                    text: cell.modelData
                    textFormat: Text.PlainText
                    font.pixelSize: 18
                }
                PointingHandHover {}
                MouseArea {
                    anchors.fill: parent
                    onClicked: picker.emojiTab ? picker.folder.pickEmoji(cell.modelData) : picker.folder.pickSymbol(cell.modelData) // qmllint disable unqualified
                }
            }
        }
    }
}
