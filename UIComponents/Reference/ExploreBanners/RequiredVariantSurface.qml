import QtQuick
import Velmora.Updates
import Velmora.Design

// The amber wash of the required mock-ups with a 2-point amber bar along
// the top, which follows the rounded top corners.
Item {
    id: root
    property real radius: 8
    readonly property color amber: UpdatePalette.color(UpdatePalette.Color.amber, Theme.dark)

    ContinuousRectangle {
        anchors.fill: parent
        radius: root.radius
        color: UpdatePalette.color(UpdatePalette.Color.amberTint, Theme.dark)
    }
    // The wash's shape filled amber, shown only in its top 2 points.
    Item {
        width: parent.width
        height: 2
        clip: true
        ContinuousRectangle {
            width: root.width
            height: root.height
            radius: root.radius
            color: root.amber
        }
    }
}
