import QtQuick
import QtQuick.Shapes
import Velmora.Design
import Velmora.Reference.ExplorationKit

// The ask bars' pill: 52 high at whatever width it is given, a row inset 20
// on the leading and 8 on the trailing side, its outline drawn inside the
// edge (plain, a gradient or dashed), an optional inner ring and a shadow.
Item {
    id: root
    property color borderColor: Theme.border
    property real borderWidth: 1
    property ShapeGradient borderGradient: null
    // A dashed outline in this colour instead; transparent for none.
    property color dashColor: "transparent"
    property real dashWidth: 1.4
    property list<real> dashLengths: [5, 4]
    // A second ring 3 inside the edge; transparent for none.
    property color innerRingColor: "transparent"
    property color shadowColor: Qt.rgba(0, 0, 0, 0.08)
    property real shadowBlur: 16
    property real shadowY: 4
    default property alias row: holder.data
    readonly property bool dashed: dashColor.a > 0

    implicitHeight: 52
    height: 52

    ShadowLayer { source: surface; color: root.shadowColor; blur: root.shadowBlur; offsetY: root.shadowY }
    ContinuousRectangle {
        id: surface
        objectName: "pillSurface"
        anchors.fill: parent
        radius: 26
        color: Theme.controlSurface
        borderColor: root.borderColor
        borderWidth: root.dashed ? 0 : root.borderWidth
        borderGradient: root.borderGradient
    }
    Shape {
        objectName: "pillDashes"
        anchors.fill: parent
        visible: root.dashed
        ShapePath {
            strokeColor: root.dashColor
            strokeWidth: root.dashWidth
            fillColor: "transparent"
            strokeStyle: ShapePath.DashLine
            dashPattern: ExplorationGallery.dashPattern(root.dashLengths, root.dashWidth)
            dashOffset: 0
            capStyle: ShapePath.FlatCap
            joinStyle: ShapePath.MiterJoin
            miterLimit: 10
            // Inside the edge: the line's centre half its width in.
            PathSvg {
                path: root.dashed ? SVGPath.continuousRect(Qt.rect(root.dashWidth / 2, root.dashWidth / 2,
                                                                   root.width - root.dashWidth, root.height - root.dashWidth),
                                                           26 - root.dashWidth / 2, false)
                                  : "M 0 0"
            }
        }
    }
    ContinuousRectangle {
        objectName: "pillInnerRing"
        anchors.fill: parent
        anchors.margins: 3
        visible: root.innerRingColor.a > 0
        radius: 22
        borderColor: root.innerRingColor
        borderWidth: 1.5
    }
    Item {
        id: holder
        x: 20
        width: root.width - 28
        height: root.height
    }
}
