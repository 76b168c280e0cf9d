import QtQuick
import Velmora.Design

// A bullet's citation: its number in a 16 by 16 ringed circle.
Item {
    id: chip
    property int number
    objectName: "citationChip"
    implicitWidth: 16
    implicitHeight: 16

    Rectangle {
        anchors.fill: parent
        radius: 8
        color: Theme.token("chipBackground", false)
        border.width: 1
        border.color: Theme.token("cardBorder", false)
    }
    Text {
        anchors.centerIn: parent
        textFormat: Text.PlainText
        text: Number(chip.number).toString()
        font.pixelSize: 10
        font.weight: Font.DemiBold
        color: Theme.token("textSecondary", false)
    }
}
