import QtQuick
import Velmora.Design

// A round 30-point dock button: neutral with an outline, solid brand blue,
// or borderless. It shrinks to 96 % while pressed and takes clicks only
// inside its circle.
Item {
    id: button
    enum Style { NeutralStroked, PrimarySolid, Borderless }
    property int style: DockCircleButton.NeutralStroked
    property string iconSystemName: ""
    property real iconSize: 12
    property string accessibleName: ""
    readonly property bool hovering: hover.hovered
    readonly property bool pressed: tap.pressed
    signal clicked()
    width: 30
    height: 30
    scale: pressed ? 0.96 : 1
    Behavior on scale { NumberAnimation { duration: Theme.pressAnimation.duration; easing.type: Easing.Bezier; easing.bezierCurve: Theme.pressAnimation.bezierCurve } }
    Accessible.role: Accessible.Button
    Accessible.name: accessibleName
    Accessible.onPressAction: button.clicked()

    Rectangle {
        objectName: "dockButtonDisc"
        anchors.fill: parent
        radius: width / 2
        color: button.style === DockCircleButton.PrimarySolid
               ? (button.hovering ? Theme.velmoraBlueHover : Theme.velmoraBlue)
               : (button.hovering ? Theme.chipBackground : "transparent")
        border.width: button.style === DockCircleButton.NeutralStroked ? 1 : 0
        border.color: Theme.cardBorder
        Behavior on color { ColorAnimation { duration: Theme.hoverAnimation.duration; easing.type: Easing.Bezier; easing.bezierCurve: Theme.hoverAnimation.bezierCurve } }
    }
    Icon {
        objectName: "dockButtonIcon"
        anchors.centerIn: parent
        name: button.iconSystemName
        size: button.iconSize
        color: button.style === DockCircleButton.PrimarySolid ? "white" : Theme.textSecondary
    }
    // Only the circle is the button: the corners of the square pass clicks on.
    containmentMask: QtObject {
        function contains(point: point): bool {
            const dx = point.x - button.width / 2
            const dy = point.y - button.height / 2
            return dx * dx + dy * dy <= (button.width / 2) * (button.width / 2)
        }
    }
    PointingHandHover { id: hover }
    TapHandler {
        id: tap
        onTapped: button.clicked()
    }
}
