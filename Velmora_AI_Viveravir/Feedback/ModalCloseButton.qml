import QtQuick
import QtQuick.Controls.Basic
import Velmora.Design

// The round "xmark" in the corner of a modal card.
AbstractButton {
    id: control
    implicitWidth: 28
    implicitHeight: 28
    hoverEnabled: true
    Accessible.name: qsTr("Close")
    readonly property bool hover: hoverHandler.hovered

    background: Rectangle {
        radius: width / 2
        color: control.hover ? Theme.surfaceMuted : "transparent"
        Behavior on color { ColorAnimation { duration: Theme.hoverAnimation.duration } }
    }
    contentItem: Item {
        Icon {
            anchors.centerIn: parent
            name: "xmark"
            size: 13
            lineWidth: 2.2
            color: control.hover ? Theme.textPrimary : Theme.textMuted
        }
    }
    PointingHandHover { id: hoverHandler }
}
