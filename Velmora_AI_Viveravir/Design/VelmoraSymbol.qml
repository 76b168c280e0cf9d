pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Shapes
import Velmora.Design

// The brand symbol, kept at its 22 : 33 proportion and centred in any frame.
Item {
    id: root
    // Both halves take the tint; without one the symbol is the brand blue.
    property color tint: LogoArtwork.symbolColor
    implicitWidth: 22
    implicitHeight: 33

    Repeater {
        model: LogoArtwork.symbolHalves
        SVGShape {
            required property string modelData
            anchors.fill: parent
            pathData: modelData
            viewBox: LogoArtwork.symbolViewBox
            fitMode: SVGPath.Fit
            fillColor: root.tint
            fillRule: ShapePath.OddEvenFill
        }
    }
}
