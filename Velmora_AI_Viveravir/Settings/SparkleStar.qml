import QtQuick
import QtQuick.Shapes

// A four-pointed star whose sides curve in towards the centre, square and
// centred in any rectangle.
Shape {
    id: star
    property color strokeColor: "black"
    property real lineWidth: 1.6
    readonly property real r: Math.min(width, height) / 2
    readonly property real cx: width / 2
    readonly property real cy: height / 2
    Accessible.ignored: true
    layer.enabled: GraphicsInfo.api !== GraphicsInfo.Software
    layer.samples: 4

    ShapePath {
        fillColor: "transparent"
        strokeColor: star.strokeColor
        strokeWidth: star.lineWidth
        capStyle: ShapePath.FlatCap
        joinStyle: ShapePath.RoundJoin
        startX: star.cx; startY: star.cy - star.r
        PathQuad { x: star.cx + star.r; y: star.cy; controlX: star.cx; controlY: star.cy }
        PathQuad { x: star.cx; y: star.cy + star.r; controlX: star.cx; controlY: star.cy }
        PathQuad { x: star.cx - star.r; y: star.cy; controlX: star.cx; controlY: star.cy }
        PathQuad { x: star.cx; y: star.cy - star.r; controlX: star.cx; controlY: star.cy }
    }
}
