import QtQuick
import Velmora.Design

// The round icon button of the note's top bar.
Item {
    id: button
    property string systemImage: "chevron.left"
    // What a screen reader says for the icon.
    property string accessibleName: ""
    signal clicked()
    implicitWidth: 32
    implicitHeight: 32
    Accessible.role: Accessible.Button
    Accessible.name: button.accessibleName
    Accessible.onPressAction: button.clicked()

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: hover.hovered ? Theme.chipBackground : "transparent"
        border.width: 1
        border.color: Theme.pillBorder
        Behavior on color { ColorAnimation { duration: Theme.hoverAnimation.duration; easing.type: Easing.OutCubic } }
    }
    Icon {
        anchors.centerIn: parent
        name: button.systemImage
        size: 13
        color: Theme.textSecondary
    }
    PointingHandHover { id: hover }
    TapHandler { onTapped: button.clicked() }
}
