import QtQuick
import QtQuick.Shapes
import Velmora.Design

// A rectangle with continuous corners (or a capsule), filled with a colour or
// a gradient, with an optional border drawn inside its edge so it never grows
// the item. The border may be a gradient too.
Item {
    id: root
    property real radius: 0
    property bool capsule: false
    property color color: "transparent"
    // Kept as our own properties: the shape's own gradient properties do not
    // notify, so bindings reading them would never update (and say so in the log).
    property ShapeGradient gradient: null
    property color borderColor: "transparent"
    property real borderWidth: 0
    property ShapeGradient borderGradient: null

    readonly property string outline: SVGPath.continuousRect(Qt.rect(0, 0, width, height), radius, capsule)
    readonly property string innerOutline: borderWidth > 0
        ? SVGPath.continuousRect(Qt.rect(borderWidth, borderWidth, width - 2 * borderWidth, height - 2 * borderWidth),
                                 Math.max(0, radius - borderWidth), capsule)
        : ""

    Shape {
        anchors.fill: parent
        layer.enabled: GraphicsInfo.api !== GraphicsInfo.Software
        layer.samples: 4

        ShapePath {
            id: fillPath
            strokeColor: "transparent"
            strokeWidth: 0
            // The geometry renderer skips a clear fill even with a gradient.
            fillGradient: root.gradient
            fillColor: root.gradient ? "white" : root.color
            PathSvg { path: root.outline === "" ? "M 0 0" : root.outline }
        }
        ShapePath {
            id: borderPath
            strokeColor: "transparent"
            strokeWidth: 0
            fillGradient: root.borderGradient
            fillColor: root.borderWidth <= 0 ? "transparent" : root.borderGradient ? "white" : root.borderColor
            fillRule: ShapePath.OddEvenFill
            // An empty path text crashes the path parser of this Qt; "M 0 0" draws nothing.
            PathSvg { path: root.borderWidth > 0 && root.outline !== "" ? root.outline + " " + root.innerOutline : "M 0 0" }
        }
    }
}
