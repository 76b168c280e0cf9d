import QtQuick
import Velmora.Updates
import Velmora.Design

// The amber circle with the warning glyph that marks a required update.
Rectangle {
    id: badge
    property real size: 22
    property real glyph: 11
    width: size
    height: size
    radius: size / 2
    color: UpdatePalette.color(UpdatePalette.Color.amber, false)
    Accessible.ignored: true
    Icon {
        anchors.centerIn: parent
        name: "exclamationmark.triangle.fill"
        size: badge.glyph
        color: "white"
    }
}
