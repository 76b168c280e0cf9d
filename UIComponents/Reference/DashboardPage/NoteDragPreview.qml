import QtQuick
import Velmora.Design

// What a dragged note looks like under the pointer: the row's document
// tile and texts on a raised card of the control surface, so its texts read
// in both appearances. No time, no controls.
Item {
    id: preview
    property string title: ""
    property string subtitle: ""
    property color folderTint: "transparent"
    readonly property bool hasTint: folderTint.a > 0
    width: 340 + 24
    height: 54 + 24

    ShadowLayer { source: card; blur: 10; offsetY: 4; color: Qt.rgba(0, 0, 0, 0.12) }
    Rectangle {
        id: card
        objectName: "dragPreviewCard"
        x: 12
        y: 8
        width: 340
        height: 54
        radius: 10
        color: Theme.controlSurface
        Rectangle {
            id: tile
            x: 12
            anchors.verticalCenter: parent.verticalCenter
            width: 34
            height: 34
            radius: 8
            color: preview.hasTint ? Qt.rgba(preview.folderTint.r, preview.folderTint.g, preview.folderTint.b, 0.18) : "#E5E7EB"
            Icon {
                anchors.centerIn: parent
                name: "doc.text.fill"
                size: 15
                color: preview.hasTint ? preview.folderTint : Theme.textSecondary
            }
        }
        Column {
            anchors.left: tile.right
            anchors.leftMargin: 12
            anchors.right: parent.right
            anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            spacing: 2
            Text {
                width: parent.width
                text: preview.title
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.pixelSize: 13
                font.weight: Font.DemiBold
                color: Theme.textPrimary
            }
            Text {
                width: parent.width
                visible: preview.subtitle !== ""
                text: preview.subtitle
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.pixelSize: 13
                color: Theme.textMuted
            }
        }
    }
}
