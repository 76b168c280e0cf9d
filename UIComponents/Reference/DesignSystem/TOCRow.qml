import QtQuick
import Velmora.Design

// One entry of the design-system page's contents: the blue bar and full
// tint when it is the active section, a lighter tint under the pointer.
Item {
    id: row
    property string title: ""
    property bool active: false
    readonly property bool hovering: hover.hovered
    signal tapped()
    implicitHeight: label.implicitHeight + 12
    Accessible.role: Accessible.Button
    Accessible.name: title

    ContinuousRectangle {
        objectName: "tocRowFill"
        anchors.fill: parent
        radius: 6
        color: Theme.chipBackground
        opacity: row.active ? 1 : (row.hovering ? 0.55 : 0)
        Behavior on opacity {
            NumberAnimation {
                duration: Theme.hoverAnimation.duration
                easing.type: Easing.Bezier
                easing.bezierCurve: Theme.hoverAnimation.bezierCurve
            }
        }
    }
    Row {
        x: 8
        anchors.verticalCenter: parent.verticalCenter
        spacing: 8
        ContinuousRectangle {
            objectName: "tocIndicator"
            anchors.verticalCenter: parent.verticalCenter
            width: 3
            height: 14
            radius: 2
            color: Theme.velmoraBlue
            opacity: row.active ? 1 : 0
            Behavior on opacity {
                NumberAnimation {
                    duration: Theme.hoverAnimation.duration
                    easing.type: Easing.Bezier
                    easing.bezierCurve: Theme.hoverAnimation.bezierCurve
                }
            }
        }
        Text {
            id: label
            anchors.verticalCenter: parent.verticalCenter
            width: row.width - 8 - 3 - 8 - 8
            text: row.title
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font.pixelSize: 12
            font.weight: row.active ? Font.DemiBold : Font.Normal
            color: row.active ? Theme.textPrimary : Theme.textBody
        }
    }
    PointingHandHover { id: hover }
    TapHandler { onTapped: row.tapped() }
}
