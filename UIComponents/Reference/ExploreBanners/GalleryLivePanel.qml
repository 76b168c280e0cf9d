import QtQuick
import Velmora.Design

// The "Live preview" panel at the head of a gallery page whose controls act
// on the real thing: at most 540 wide at the leading edge.
Item {
    id: panel
    property string description
    default property alias controls: column.data

    width: Math.min(540, parent ? parent.width : 540)
    height: column.height + 32

    ContinuousRectangle {
        anchors.fill: parent
        radius: 12
        color: Theme.controlSurface
        borderColor: Theme.cardBorder
        borderWidth: 1
    }
    Column {
        id: column
        x: 16
        y: 16
        width: panel.width - 32
        spacing: 12
        Text {
            textFormat: Text.PlainText
            text: qsTr("Live preview")
            font.pixelSize: 13
            font.weight: Font.DemiBold
            color: Theme.textPrimary
        }
        Text {
            objectName: "livePanelDescription"
            width: parent.width
            textFormat: Text.PlainText
            text: panel.description
            wrapMode: Text.Wrap
            font.pixelSize: 12
            color: Theme.textSecondary
        }
    }
}
