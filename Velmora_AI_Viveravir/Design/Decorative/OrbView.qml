pragma ComponentBehavior: Bound
import QtQuick
import Qt5Compat.GraphicalEffects
import Velmora.Design

// The orb: turning glows, two wavy-blob lights, a particle field and soft
// rims, cut to a circle and given a coloured shadow. Each layer but the core
// glows and the rims can be switched off.
Item {
    id: orb
    property orbConfiguration config
    // Off: everything holds still (reduced motion); nothing turns while hidden.
    property bool animating: true
    readonly property real s: Math.min(width, height)

    RealisticShadow {
        objectName: "orbShadow"
        target: disc
        colors: orb.config.showShadow ? orb.config.backgroundColors : ["transparent"]
        radius: 0.08 * orb.s
    }

    Rectangle {
        id: circle
        width: orb.s
        height: orb.s
        radius: width / 2
        visible: false
    }
    // Drawn as one layer cut to the circle: the glows reach past the disc,
    // and a small orb's many pieces then cost the window a single texture.
    Item {
        id: disc
        width: orb.s
        height: orb.s
        anchors.centerIn: parent
        layer.enabled: GraphicsInfo.api !== GraphicsInfo.Software
        layer.effect: OpacityMask { maskSource: circle }

        Rectangle {
            objectName: "orbBackground"
            anchors.fill: parent
            visible: orb.config.showBackground
            radius: width / 2
            gradient: Gradient {
                GradientStop { position: 0; color: orb.config.backgroundColors[orb.config.backgroundColors.length - 1] }
                GradientStop { position: 1; color: orb.config.backgroundColors[0] }
            }
        }
        // The two core glows, always.
        RotatingGlowView {
            anchors.fill: parent
            anchors.margins: 0.03 * orb.s
            rotation: 180
            color: orb.config.glowColor
            animating: orb.animating
            rotationSpeed: 0.75 * orb.config.speed
            clockwise: false
        }
        RotatingGlowView {
            anchors.centerIn: parent
            width: Math.max(0, 0.94 * orb.s - 16)
            height: width
            rotation: 180
            opacity: 0.5
            color: orb.config.glowColor
            animating: orb.animating
            rotationSpeed: 0.25 * orb.config.speed
        }
        // The wavy-blob lights.
        Item {
            objectName: "orbBlobs"
            anchors.fill: parent
            visible: orb.config.showWavyBlobs
            RotatingGlowView {
                anchors.centerIn: parent
                anchors.verticalCenterOffset: 0.31 * orb.s
                width: 0.9 * orb.s
                height: width
                opacity: 0.75
                color: "white"
                animating: orb.animating
                rotationSpeed: 1.5 * orb.config.speed
                WavyBlob { anchors.fill: parent; frozenSeconds: orb.animating ? -1 : 0; color: Qt.rgba(1, 1, 1, 0.25); loopDuration: 60 / Math.max(0.01, orb.config.speed) * 1.75 }
            }
            RotatingGlowView {
                anchors.centerIn: parent
                anchors.verticalCenterOffset: -0.31 * orb.s
                width: 0.8 * orb.s
                height: width
                rotation: 90
                opacity: 0.5
                color: "white"
                animating: orb.animating
                rotationSpeed: 0.75 * orb.config.speed
                clockwise: false
                WavyBlob { anchors.fill: parent; frozenSeconds: orb.animating ? -1 : 0; color: Qt.rgba(1, 1, 1, 0.2); loopDuration: 60 / Math.max(0.01, orb.config.speed) * 2.25 }
            }
        }
        // The two fast glows.
        Item {
            objectName: "orbGlowEffects"
            anchors.fill: parent
            anchors.margins: 0.08 * orb.s
            visible: orb.config.showGlowEffects
            RotatingGlowView { anchors.fill: parent; animating: orb.animating; color: orb.config.glowColor; opacity: orb.config.coreGlowIntensity; rotationSpeed: 3 * orb.config.speed }
            RotatingGlowView { anchors.fill: parent; animating: orb.animating; color: orb.config.glowColor; opacity: orb.config.coreGlowIntensity; rotationSpeed: 2.3 * orb.config.speed }
        }
        Item {
            objectName: "orbParticles"
            anchors.fill: parent
            visible: orb.config.showParticles
            ParticlesView { anchors.fill: parent; color: orb.config.particleColor; speedMin: 10; speedMax: 20; sizeMin: 0.5; sizeMax: 1; particleCount: 10; opacityMin: 0; opacityMax: 0.3 }
            ParticlesView { anchors.fill: parent; color: orb.config.particleColor; speedMin: 20; speedMax: 30; sizeMin: 0.2; sizeMax: 1; particleCount: 10; opacityMin: 0.3; opacityMax: 0.8 }
        }
        // The rims: white at the bottom fading to clear at the top.
        Repeater {
            model: [8, 4, 1]
            delegate: Rectangle {
                required property real modelData
                anchors.fill: parent
                anchors.margins: 1
                radius: width / 2
                color: "transparent"
                border.width: modelData
                border.color: Qt.rgba(1, 1, 1, 0.35)
                opacity: 0.6
            }
        }
    }
}
