import QtQuick
import Velmora.Design

// Its content cut to a rounded rectangle with continuous corners. Without
// shader effects (the software renderer) it falls back to a square clip.
Item {
    id: root
    property real radius
    default property alias content: holder.data

    clip: !mask.available

    Item {
        id: holder
        anchors.fill: parent
        visible: !mask.available
    }
    ContinuousRectangle {
        id: shape
        anchors.fill: parent
        radius: root.radius
        color: "black"
        visible: false
    }
    MaskLayer {
        id: mask
        anchors.fill: parent
        source: holder
        maskSource: shape
    }
}
