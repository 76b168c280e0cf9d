import QtQuick
import QtQuick.Controls.Basic
import Velmora.Design

// A chip of the share popover (a grant's role, the link's scope): its label
// on a rounded fill while hovered or pressed, easing out over 0.12 s.
AbstractButton {
    id: chip
    hoverEnabled: true
    leftPadding: 10
    rightPadding: 10
    HoverHandler { cursorShape: Qt.PointingHandCursor }
    background: ContinuousRectangle {
        radius: 8
        color: chip.hovered || chip.pressed ? Theme.chipBackground : "transparent"
        Behavior on color { ColorAnimation { duration: 120; easing.type: Easing.OutCubic } }
    }
}
