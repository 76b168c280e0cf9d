import QtQuick
import Velmora.Design

// A tinted disc with a white symbol at 42 % of its size.
Rectangle {
    property alias symbol: glyph.name
    property real size: 32
    property color tint: Theme.velmoraBlue
    width: size
    height: size
    radius: size / 2
    color: tint
    Icon { id: glyph; anchors.centerIn: parent; size: parent.size * 0.42; color: "white" }
}
