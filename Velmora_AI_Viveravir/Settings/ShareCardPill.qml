import QtQuick
import QtQuick.Controls.Basic
import Velmora.Design

// One of the share card's two capsules: white bold label on its fill,
// dimmed while pressed, no hover look.
AbstractButton {
    id: control
    property color fill: "white"
    property color fg: "white"
    topPadding: 12
    bottomPadding: 12
    opacity: down ? 0.8 : 1
    background: Rectangle { radius: height / 2; color: control.fill }
    // Its parts refer to each other by id, so it is built at once.
    contentItem: Item { // qmllint disable deferred-property-id
        implicitHeight: label.implicitHeight
        Row {
            anchors.centerIn: parent
            spacing: 7
            Icon {
                anchors.verticalCenter: parent.verticalCenter
                visible: control.icon.name !== ""
                name: control.icon.name
                size: 14
                lineWidth: 2.2
                color: control.fg
            }
            Text {
                id: label
                anchors.verticalCenter: parent.verticalCenter
                text: control.text
                textFormat: Text.PlainText
                font.pixelSize: 14
                font.bold: true
                color: control.fg
            }
        }
    }
    PointingHandHover {}
}
