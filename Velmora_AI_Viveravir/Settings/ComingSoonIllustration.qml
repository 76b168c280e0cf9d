pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Shapes
import Velmora.Design
import Velmora.Settings

// The coming-soon drawing, square, each path filled by the even-odd rule in
// its colour for the current appearance. Blank when the file gave nothing.
Item {
    id: art
    objectName: "comingSoonIllustration"
    implicitWidth: 200
    implicitHeight: 200
    Accessible.ignored: true

    readonly property real side: Math.min(width, height)

    Repeater {
        model: ComingSoonIllustrationPaths.paths
        delegate: SVGShape {
            required property var modelData
            x: (art.width - art.side) / 2
            y: (art.height - art.side) / 2
            width: art.side
            height: art.side
            pathData: modelData.d
            viewBox: Qt.size(ComingSoonIllustrationPaths.viewBoxSide, ComingSoonIllustrationPaths.viewBoxSide)
            fitMode: SVGPath.Fit
            fillRule: ShapePath.OddEvenFill
            fillColor: Theme.dark ? modelData.dark : modelData.light
        }
    }
}
