pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Shapes
import Velmora.Design

// The symbol followed by the name; the letters follow the appearance, the
// symbol stays brand blue.
Item {
    id: root
    // Pins the letters to one appearance; follows Theme otherwise.
    property bool dark: Theme.dark
    implicitWidth: 128
    implicitHeight: 33
    readonly property color letterColor: Theme.adaptive(LogoArtwork.letterLight, LogoArtwork.letterDark, 1, dark)

    Repeater {
        model: LogoArtwork.symbolHalves.length + LogoArtwork.wordmarkLetters.length
        SVGShape {
            required property int index
            readonly property bool symbolPart: index < LogoArtwork.symbolHalves.length
            anchors.fill: parent
            pathData: symbolPart ? LogoArtwork.symbolHalves[index]
                                 : LogoArtwork.wordmarkLetters[index - LogoArtwork.symbolHalves.length]
            viewBox: LogoArtwork.wordmarkViewBox
            fitMode: SVGPath.Fit
            fillColor: symbolPart ? LogoArtwork.symbolColor : root.letterColor
            fillRule: ShapePath.OddEvenFill
        }
    }
}
