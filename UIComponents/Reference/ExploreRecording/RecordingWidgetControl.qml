import QtQuick
import Velmora.Design
import Velmora.Reference.ExplorationKit

// A square control of side `size`: the symbol centred on a circle, or on a
// rounded square for the stop symbol.
Item {
    id: root
    property string symbol
    property real size: 36
    property color foreground: "white"
    property color background: "transparent"
    width: size
    height: size

    ContinuousRectangle {
        objectName: "controlShape"
        anchors.fill: parent
        radius: NotePageGallery.controlRadius(root.symbol, root.size)
        color: root.background
    }
    Icon {
        anchors.centerIn: parent
        name: root.symbol
        size: root.size * 0.38
        lineWidth: ExplorationGallery.symbolStroke(Font.DemiBold)
        color: root.foreground
    }
}
