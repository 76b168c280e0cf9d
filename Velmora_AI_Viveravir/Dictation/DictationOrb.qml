import QtQuick
import QtQuick.Shapes
import Velmora.Dictation
import Velmora.Design

// A small glowing orb: its colours turn slowly around a bright core.
Item {
    id: orb
    property orbConfiguration config
    property bool reduceMotion: false
    implicitWidth: 20
    implicitHeight: 20

    // Turns with the configured speed; still under reduced motion.
    property real angle
    NumberAnimation on angle {
        running: !orb.reduceMotion && orb.visible
        from: 0
        to: 360
        duration: Math.max(1000, 360000 / Math.max(1, orb.config.speed * 6))
        loops: Animation.Infinite
    }

    ShadowLayer {
        id: innerShadow
        source: disc
        visible: orb.config.showShadow && innerShadow.available
        color: Qt.rgba(0x64 / 255, 0xD2 / 255, 1, 0.55)
        blur: 4
    }
    ShadowLayer {
        id: halo
        source: disc
        visible: orb.config.showShadow && halo.available
        color: Qt.rgba(orb.config.haloColor.r, orb.config.haloColor.g, orb.config.haloColor.b, 0.3)
        blur: 9
    }

    Shape {
        id: disc
        anchors.fill: parent
        ShapePath {
            strokeWidth: -1
            fillGradient: ConicalGradient {
                centerX: 10; centerY: 10
                angle: orb.angle
                GradientStop { position: 0.0; color: orb.config.backgroundColors.length > 0 ? orb.config.backgroundColors[0] : "white" }
                GradientStop { position: 0.33; color: orb.config.backgroundColors.length > 1 ? orb.config.backgroundColors[1] : "white" }
                GradientStop { position: 0.66; color: orb.config.backgroundColors.length > 2 ? orb.config.backgroundColors[2] : "white" }
                GradientStop { position: 1.0; color: orb.config.backgroundColors.length > 0 ? orb.config.backgroundColors[0] : "white" }
            }
            PathAngleArc { centerX: 10; centerY: 10; radiusX: 10; radiusY: 10; startAngle: 0; sweepAngle: 360 }
        }
        ShapePath {
            strokeWidth: -1
            fillGradient: RadialGradient {
                centerX: 10; centerY: 10; centerRadius: 10
                focalX: 10; focalY: 10; focalRadius: 0
                GradientStop { position: 0.0; color: Qt.rgba(orb.config.glowColor.r, orb.config.glowColor.g, orb.config.glowColor.b, orb.config.coreGlowIntensity) }
                GradientStop { position: 0.55; color: Qt.rgba(orb.config.glowColor.r, orb.config.glowColor.g, orb.config.glowColor.b, orb.config.coreGlowIntensity * 0.25) }
                GradientStop { position: 1.0; color: "transparent" }
            }
            PathAngleArc { centerX: 10; centerY: 10; radiusX: 10; radiusY: 10; startAngle: 0; sweepAngle: 360 }
        }
    }
}
