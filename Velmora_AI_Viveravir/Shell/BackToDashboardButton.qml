import QtQuick
import QtQuick.Controls.Basic
import Velmora.Shell
import Velmora.Design

// The settings header's way back: a chevron in a 32-point circle.
Button {
    id: control
    // Hidden, it leaves the accessibility tree.
    Accessible.ignored: !visible
    implicitWidth: 32
    implicitHeight: 32
    hoverEnabled: true
    Accessible.name: qsTr("Back to dashboard")
    background: Rectangle {
        radius: 16
        color: control.hovered ? Theme.surfaceMuted : "transparent"
        border.width: 1
        border.color: Theme.border
        Behavior on color { ColorAnimation { duration: 140; easing.type: Easing.OutQuad } }
    }
    contentItem: Item {
        Icon {
            anchors.centerIn: parent
            name: "chevron.left"
            size: 13
            color: Theme.icon
        }
    }
    PointingHandHover {}
}
