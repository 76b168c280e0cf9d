import QtQuick
import Velmora.Design

// A named live component: its name and source path over a muted card that
// holds it at the leading edge.
Column {
    id: specimen
    property string name: ""
    property string file: ""
    default property alias content: holder.data
    // The width the content may take inside the card's padding.
    readonly property real contentWidth: width - 40
    spacing: 8

    Row {
        spacing: 8
        Text {
            objectName: "specimenName"
            anchors.verticalCenter: parent.verticalCenter
            text: specimen.name
            textFormat: Text.PlainText
            font.pixelSize: 12
            font.weight: Font.DemiBold
            color: Theme.textPrimary
        }
        Text {
            objectName: "specimenFile"
            anchors.verticalCenter: parent.verticalCenter
            text: specimen.file
            textFormat: Text.PlainText
            font: AppFonts.monospace(Font.Normal, 11)
            color: Theme.textMuted
        }
    }
    Item {
        objectName: "specimenCard"
        width: specimen.width
        height: holder.childrenRect.height + 40
        ContinuousRectangle {
            anchors.fill: parent
            radius: 12
            color: Theme.surfaceMuted
            borderColor: Theme.cardBorder
            borderWidth: 1
        }
        Item {
            id: holder
            x: 20
            y: 20
            width: specimen.contentWidth
            height: childrenRect.height
        }
    }
}
