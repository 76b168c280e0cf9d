import QtQuick
import Velmora.Design

// The upcoming-events card surface of the gallery's options: its blocks 14
// apart (a hidden block takes no room), 18 in from every edge, on the card
// fill with its border inside the edge.
Item {
    id: root
    default property alias content: blocks.data

    objectName: "ueCard"
    width: parent ? parent.width : implicitWidth
    implicitHeight: blocks.height + 36

    ContinuousRectangle {
        anchors.fill: parent
        radius: 16
        color: Theme.calendarCardBackground
        borderColor: Theme.cardBorder
        borderWidth: 1
    }
    Column {
        id: blocks
        x: 18
        y: 18
        width: root.width - 36
        spacing: 14
    }
}
