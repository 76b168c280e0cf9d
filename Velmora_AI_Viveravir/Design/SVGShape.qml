import QtQuick
import QtQuick.Shapes
import Velmora.Design

// SVG path data drawn from its view box into this item's rectangle, less
// `bleed` on every side: what of the path reaches beyond the view box still
// shows in that margin. Fill it, stroke it, or use it as the source of a
// MaskLayer.
Shape {
    id: root
    property string pathData: ""
    property size viewBox: Qt.size(1, 1)
    property int fitMode: SVGPath.Fit
    property real bleed: 0
    property alias fillColor: shapePath.fillColor
    property alias fillGradient: shapePath.fillGradient
    property alias fillRule: shapePath.fillRule
    property alias strokeColor: shapePath.strokeColor
    property alias strokeWidth: shapePath.strokeWidth

    // The mapped path text; empty when nothing draws.
    readonly property string mappedPath: SVGPath.mapped(pathData, viewBox,
                                                          Qt.rect(bleed, bleed, width - 2 * bleed, height - 2 * bleed),
                                                          fitMode)

    // The geometry renderer needs multisampling for smooth edges.
    layer.enabled: GraphicsInfo.api !== GraphicsInfo.Software
    layer.samples: 4

    ShapePath {
        id: shapePath
        fillColor: "black"
        fillRule: ShapePath.WindingFill
        strokeColor: "transparent"
        strokeWidth: 0
        // An empty path text crashes the path parser of this Qt; "M 0 0" draws nothing.
        PathSvg { path: root.mappedPath === "" ? "M 0 0" : root.mappedPath }
    }
}
