import QtQuick
import QtQuick.Controls.Basic
import Velmora.Design

// The layout cards' close control: a muted cross in a 28-point square,
// bordered or bare, with `padding` around it on every side.
AbstractButton {
    id: button
    property bool bordered: false
    objectName: "layoutClose"
    padding: 14
    implicitWidth: 28 + 2 * padding
    implicitHeight: 28 + 2 * padding
    Accessible.name: qsTr("Close")
    background: null
    contentItem: Item {
        Rectangle {
            anchors.fill: parent
            visible: button.bordered
            radius: 8
            color: "transparent"
            border.width: 1
            border.color: Theme.border
        }
        Icon {
            anchors.centerIn: parent
            name: "xmark"
            size: 13
            lineWidth: 2.2
            color: Theme.textMuted
        }
    }
    PointingHandHover {}
}
