import QtQuick
import Velmora.Design

// A soft crescent of `color` turning about its centre: one full turn every
// 360 / `rotationSpeed` seconds, clockwise or not, for as long as it shows.
Item {
    id: glow
    property color color: "white"
    property real rotationSpeed: 90
    property bool clockwise: true
    property bool animating: true

    GlowCrescent {
        id: crescent
        anchors.fill: parent
        color: glow.color
        RotationAnimation on rotation {
            from: 0
            to: glow.clockwise ? 360 : -360
            duration: DecorativeStyle.glowTurnMs(glow.rotationSpeed)
            loops: Animation.Infinite
            running: glow.animating && glow.visible && glow.rotationSpeed > 0
        }
    }
}
