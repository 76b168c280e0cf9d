import QtQuick
import Velmora.Design

// A round button of the expanded recording panel: 50 across for pause and
// stop (neutral or inverted), or the 26-point minimize button. Hover fills
// it and, unless it is the minimize button, grows it to 104 %.
Item {
    id: button
    enum Style { Neutral, Inverted, Minimize }
    property int style: PanelCircleButton.Neutral
    property string systemImage: ""
    property string accessibleName: ""
    readonly property bool hovering: hover.hovered
    readonly property bool minimize: style === PanelCircleButton.Minimize
    signal clicked()
    width: minimize ? 26 : 50
    height: width
    scale: hovering && !minimize ? 1.04 : 1
    Behavior on scale { NumberAnimation { duration: Theme.hoverAnimation.duration; easing.type: Easing.Bezier; easing.bezierCurve: Theme.hoverAnimation.bezierCurve } }
    Accessible.role: Accessible.Button
    Accessible.name: accessibleName
    Accessible.onPressAction: button.clicked()

    Rectangle {
        objectName: "panelButtonDisc"
        anchors.fill: parent
        radius: width / 2
        color: button.style === PanelCircleButton.Inverted
               ? Qt.rgba(Theme.textPrimary.r, Theme.textPrimary.g, Theme.textPrimary.b, button.hovering ? 0.88 : 1)
               : button.hovering ? Theme.chipBackground
               : button.minimize ? "transparent" : Theme.controlSurface
        border.width: button.style === PanelCircleButton.Inverted ? 0 : 1
        border.color: Theme.cardBorder
        Behavior on color { ColorAnimation { duration: Theme.hoverAnimation.duration; easing.type: Easing.Bezier; easing.bezierCurve: Theme.hoverAnimation.bezierCurve } }
    }
    Icon {
        anchors.centerIn: parent
        name: button.systemImage
        size: button.minimize ? 12 : 15
        color: button.style === PanelCircleButton.Inverted ? Theme.appBackground
               : button.minimize ? Theme.textSecondary : Theme.textPrimary
    }
    PointingHandHover { id: hover }
    TapHandler { onTapped: button.clicked() }
}
