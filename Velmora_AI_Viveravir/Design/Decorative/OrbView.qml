import QtQuick
import Velmora.Design

// The orb: turning glows, two wavy-blob lights, a particle field and soft
// rims, cut to a circle and given a coloured shadow. Each layer but the core
// glows and the rims can be switched off.
Item {
    id: orb
    property color glowColor: "#60A5FA"
    property list<color> backgroundColors: ["#1E3A8A", "#3B82F6"]
    property color particleColor: "white"
    property bool showBackground: true
    property bool showWavyBlobs: true
    property bool showParticles: true
    property bool showGlowEffects: true
    property bool showShadow: true
    property real coreGlowIntensity: 0.8
    property real speed: 20
    readonly property real s: Math.min(width, height)

    RealisticShadow {
        objectName: "orbShadow"
        target: disc
        colors: orb.showShadow ? orb.backgroundColors : ["transparent"]
        radius: 0.08 * orb.s
    }

    Item {
        id: disc
        width: orb.s
        height: orb.s
        anchors.centerIn: parent

        Rectangle {
            objectName: "orbBackground"
            anchors.fill: parent
            visible: orb.showBackground
            radius: width / 2
            gradient: Gradient {
                GradientStop { position: 0; color: orb.backgroundColors[orb.backgroundColors.length - 1] }
                GradientStop { position: 1; color: orb.backgroundColors[0] }
            }
        }
        // The two core glows, always.
        RotatingGlowView {
            anchors.fill: parent
            anchors.margins: 0.03 * orb.s
            rotation: 180
            color: orb.glowColor
            rotationSpeed: 0.75 * orb.speed
            clockwise: false
        }
        RotatingGlowView {
            anchors.centerIn: parent
            width: 0.94 * orb.s - 16
            height: width
            rotation: 180
            opacity: 0.5
            color: orb.glowColor
            rotationSpeed: 0.25 * orb.speed
        }
        // The wavy-blob lights.
        Item {
            objectName: "orbBlobs"
            anchors.fill: parent
            visible: orb.showWavyBlobs
            RotatingGlowView {
                anchors.centerIn: parent
                anchors.verticalCenterOffset: 0.31 * orb.s
                width: 0.9 * orb.s
                height: width
                opacity: 0.75
                color: "white"
                rotationSpeed: 1.5 * orb.speed
                WavyBlob { anchors.fill: parent; color: Qt.rgba(1, 1, 1, 0.25); loopDuration: 60 / Math.max(0.01, orb.speed) * 1.75 }
            }
            RotatingGlowView {
                anchors.centerIn: parent
                anchors.verticalCenterOffset: -0.31 * orb.s
                width: 0.8 * orb.s
                height: width
                rotation: 90
                opacity: 0.5
                color: "white"
                rotationSpeed: 0.75 * orb.speed
                clockwise: false
                WavyBlob { anchors.fill: parent; color: Qt.rgba(1, 1, 1, 0.2); loopDuration: 60 / Math.max(0.01, orb.speed) * 2.25 }
            }
        }
        // The two fast glows.
        Item {
            objectName: "orbGlowEffects"
            anchors.fill: parent
            anchors.margins: 0.08 * orb.s
            visible: orb.showGlowEffects
            RotatingGlowView { anchors.fill: parent; color: orb.glowColor; opacity: orb.coreGlowIntensity; rotationSpeed: 3 * orb.speed }
            RotatingGlowView { anchors.fill: parent; color: orb.glowColor; opacity: orb.coreGlowIntensity; rotationSpeed: 2.3 * orb.speed }
        }
        Item {
            objectName: "orbParticles"
            anchors.fill: parent
            visible: orb.showParticles
            ParticlesView { anchors.fill: parent; color: orb.particleColor; speedMin: 10; speedMax: 20; sizeMin: 0.5; sizeMax: 1; particleCount: 10; opacityMin: 0; opacityMax: 0.3 }
            ParticlesView { anchors.fill: parent; color: orb.particleColor; speedMin: 20; speedMax: 30; sizeMin: 0.2; sizeMax: 1; particleCount: 10; opacityMin: 0.3; opacityMax: 0.8 }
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
