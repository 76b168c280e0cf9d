import QtQuick
import QtQuick.Shapes
import Velmora.Design

// Holds a live component in a rounded frame: the frame clips it square,
// then its corners outside the rounded outline are painted over in the
// colour behind it (masks need shaders, which the software renderer lacks),
// and an optional border is drawn inside the outline.
Item {
    id: frame
    property real radius: 10
    // What lies behind the frame: the specimen card's fill.
    property color behind: Theme.surfaceMuted
    property color borderColor: "transparent"
    property real borderWidth: 0
    default property alias content: holder.data
    clip: true

    Item {
        id: holder
        anchors.fill: parent
    }
    Shape {
        anchors.fill: parent
        ShapePath {
            strokeColor: "transparent"
            strokeWidth: 0
            fillColor: frame.behind
            fillRule: ShapePath.OddEvenFill
            PathSvg {
                path: frame.width > 0 && frame.height > 0
                      ? "M 0 0 H " + frame.width + " V " + frame.height + " H 0 Z "
                        + SVGPath.continuousRect(Qt.rect(0, 0, frame.width, frame.height), frame.radius, false)
                      : "M 0 0"
            }
        }
    }
    ContinuousRectangle {
        anchors.fill: parent
        radius: frame.radius
        borderColor: frame.borderColor
        borderWidth: frame.borderWidth
    }
}
