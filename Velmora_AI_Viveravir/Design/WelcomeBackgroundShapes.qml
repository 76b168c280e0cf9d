pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Shapes
import Velmora.Design

// The drifting background of the first onboarding page: three large blurred
// gradient blobs on a 1512 x 982 design canvas, scaled to cover the item and
// clipped to it. Still (phase 0) while motion is reduced.
Item {
    id: root
    enum Palette { Brand, Adaptive }

    property real blurMultiplier: 1
    property real speedMultiplier: 1
    property real motionMultiplier: 1
    property int palette: WelcomeBackgroundShapes.Adaptive
    property bool reduceMotion: Theme.reduceMotion
    property bool dark: Theme.dark
    // Seconds since 2001-01-01 UTC; tests pin it, the timer moves it.
    property real time: Date.now() / 1000 - 978307200

    readonly property real t: reduceMotion ? 0 : time
    readonly property real phase: 2 * Math.PI * t * speedMultiplier
    readonly property real coverScale: Math.max(width / 1512, height / 982)
    readonly property real canvasWidth: 1512 * coverScale
    readonly property real canvasHeight: 982 * coverScale
    readonly property real m: motionMultiplier

    clip: true

    // Drifts for a while each time it comes on screen, then holds still, so
    // a page left alone lets the renderer rest.
    property alias motionDuration: budget.duration
    MotionBudget {
        id: budget
        active: !root.reduceMotion && root.visible && root.speedMultiplier !== 0
                && root.Window.visibility !== Window.Hidden && root.Window.visibility !== Window.Minimized
    }
    Timer {
        interval: 16
        repeat: true
        running: budget.running
        onTriggered: root.time = Date.now() / 1000 - 978307200
    }

    function colour(light, dark, alpha) {
        const hex = (root.palette === WelcomeBackgroundShapes.Brand || !root.dark) ? light : dark
        return Qt.rgba(((hex >> 16) & 255) / 255, ((hex >> 8) & 255) / 255, (hex & 255) / 255, alpha)
    }

    readonly property var blobs: [
        {
            path: "M527.086 -804.846C2114.22 -804.846 3400.85 299.458 3400.85 719.276C3400.85 1221.23 2114.22 2243.4 527.086 2243.4C-1060.05 2243.4 -2346.68 1561.02 -2346.68 719.275C-2346.68 -122.474 -1060.05 -804.846 527.086 -804.846Z",
            stops: [[0, 0x1B5CEC, 0x0A1B4A, 0], [0.233281, 0x0E3FE1, 0x0A2668, 0.5], [1, 0x1B5CEC, 0x123A82, 1]],
            start: [0.325976, 1.49920], end: [0.322157, -0.604179], blur: 70
        },
        {
            path: "M-345.145 464.04C-345.145 215.578 31.1809 -130.911 491.83 -130.911C952.479 -130.911 1385.96 215.578 1385.96 464.04C1385.96 712.503 989.102 804.774 528.172 768.851C-3.13021 727.443 -345.145 712.503 -345.145 464.04Z",
            stops: [[0, 0x1B68EC, 0x113B7E, 0.44], [0.557692, 0x24FDFD, 0x0E6E80, 0.44], [1, 0x2FB7FF, 0x155F9E, 1]],
            start: [0.344183, 0.894429], end: [0.349320, -0.133310], blur: 45
        },
        {
            path: "M51.7014 517.395C51.7014 159.345 246.62 -130.913 520.399 -130.912C794.177 -130.912 989.096 159.345 989.096 517.395C989.096 875.446 779.253 1165.7 520.399 1165.7C261.544 1165.7 51.7013 875.445 51.7014 517.395Z",
            stops: [[0, 0x53FFFF, 0x1A7C8E, 0], [0.412871, 0x20D5F9, 0x125C77, 0.5], [1, 0x74FEFE, 0x2A8C9E, 1]],
            start: [0.344179, 1.01810], end: [0.309139, 0.186135], blur: 60
        }
    ]
    // Per blob: offset divisors and reach, scale and rotation at the phase.
    function offsetX(i) { return [70, -100, 50][i] * m * Math.sin(phase / [22, 14, 18][i]) }
    function offsetY(i) { return [30, 60, 40][i] * m * Math.cos(phase / [26, 11, 24][i]) }
    function blobScale(i) {
        return i === 0 ? 1 + 0.06 * m * Math.sin(phase / 18)
             : i === 1 ? 1 + 0.1 * m * Math.sin(phase / 9)
                       : 1 + 0.05 * m * Math.cos(phase / 15)
    }
    function blobRotation(i) { return i === 2 ? 8 * m * Math.sin(phase / 30) : 0 }
    // How far a blob moves from its place at most, in points of the view.
    function reach(i) { return Math.abs(m) * Math.max([70, 100, 50][i], [30, 60, 40][i]) }

    // The blobs are drawn at a quarter of their size and scaled up: blurred
    // as much as they are they look the same, and their layers (the shape,
    // the blur's steps) take a sixteenth of the memory and of the fill.
    readonly property real drawScale: 0.25
    // The fast blur's radius at the drawn size that blurs as much on screen
    // as `radius` at full size: its reach doubles every 0.2 of its level of
    // detail, sqrt(radius / 64) * 1.2 - 0.2.
    function drawnBlur(radius) {
        const lod = Math.sqrt(Math.min(radius, 64) / 64) * 1.2 - 0.2 - 0.2 * Math.log2(1 / drawScale)
        return lod <= -0.2 ? 0 : 64 * Math.pow((lod + 0.2) / 1.2, 2)
    }
    Item {
        id: canvas
        width: root.canvasWidth * root.drawScale
        height: root.canvasHeight * root.drawScale
        anchors.centerIn: parent
        scale: 1 / root.drawScale

        Repeater {
            model: 3
            Item {
                id: blob
                required property int index
                readonly property var design: root.blobs[index]
                // The blob is drawn that far beyond the canvas on every
                // side, so that moved it brings its outer parts along
                // instead of the hard edge of its layer.
                readonly property real bleed: root.reach(index) * root.drawScale
                x: -bleed
                y: -bleed
                width: canvas.width + 2 * bleed
                height: canvas.height + 2 * bleed
                scale: root.blobScale(index)
                rotation: root.blobRotation(index)
                transform: Translate { x: root.offsetX(blob.index) * root.drawScale; y: root.offsetY(blob.index) * root.drawScale }

                SVGShape {
                    id: shape
                    anchors.fill: parent
                    visible: false
                    pathData: blob.design.path
                    viewBox: Qt.size(1512, 982)
                    fitMode: SVGPath.Fit
                    bleed: blob.bleed
                    fillGradient: LinearGradient {
                        x1: blob.bleed + blob.design.start[0] * canvas.width
                        y1: blob.bleed + blob.design.start[1] * canvas.height
                        x2: blob.bleed + blob.design.end[0] * canvas.width
                        y2: blob.bleed + blob.design.end[1] * canvas.height
                        GradientStop {
                            position: blob.design.stops[0][0]
                            color: root.colour(blob.design.stops[0][1], blob.design.stops[0][2], blob.design.stops[0][3])
                        }
                        GradientStop {
                            position: blob.design.stops[1][0]
                            color: root.colour(blob.design.stops[1][1], blob.design.stops[1][2], blob.design.stops[1][3])
                        }
                        GradientStop {
                            position: blob.design.stops[2][0]
                            color: root.colour(blob.design.stops[2][1], blob.design.stops[2][2], blob.design.stops[2][3])
                        }
                    }
                }
                BlurLayer {
                    anchors.fill: parent
                    source: shape
                    radius: root.drawnBlur(blob.design.blur * root.blurMultiplier)
                    fast: true
                }
            }
        }
    }
}
