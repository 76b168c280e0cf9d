import QtQuick
import Velmora.Design

// The toast card: a symbol in a faint circle, a title and an optional second
// line on a dark rounded card, at most 320 wide.
Item {
    id: root
    property string icon: ""
    property string title: ""
    property string subtitle: ""
    property bool hasSubtitle: false
    // The width the host offers; the card takes up to 320 of it.
    property real availableWidth: 320

    width: Math.min(320, availableWidth)
    height: row.height + 20

    // A picture of the card's shape rather than an effect: the first toast
    // would otherwise compile the blur's shaders, and the compiler keeps its
    // tables for the rest of the run.
    RoundedShadow {
        objectName: "toastShadow"
        anchors.fill: card
        radius: card.radius
        continuous: true
        color: Qt.rgba(0, 0, 0, 0.28)
        blur: 22
        offsetY: 8
    }

    ContinuousRectangle {
        id: card
        anchors.fill: parent
        radius: 12
        color: "#18181B"
        borderColor: Qt.rgba(1, 1, 1, 0.08)
        borderWidth: 1

        Row {
            id: row
            x: 12
            y: 10
            width: parent.width - 24
            spacing: 10

            Rectangle {
                id: iconCircle
                width: 28
                height: 28
                radius: 14
                color: Qt.rgba(1, 1, 1, 0.12)
                anchors.verticalCenter: parent.verticalCenter
                Icon {
                    anchors.centerIn: parent
                    name: root.icon
                    size: 14
                    color: "#FFFFFF"
                    lineWidth: 2.25
                }
            }
            Column {
                anchors.verticalCenter: parent.verticalCenter
                width: row.width - iconCircle.width - row.spacing
                spacing: 1
                Text {
                    objectName: "toastTitle"
                    width: parent.width
                    text: root.title
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font.pixelSize: 13
                    font.weight: Font.DemiBold
                    color: "#FFFFFF"
                }
                Text {
                    objectName: "toastSubtitle"
                    visible: root.hasSubtitle
                    width: parent.width
                    text: root.subtitle
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font.pixelSize: 11
                    color: Qt.rgba(1, 1, 1, 0.7)
                }
            }
        }
    }
}
