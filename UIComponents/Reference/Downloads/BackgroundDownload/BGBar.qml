import QtQuick
import Velmora.Design
import Velmora.Reference.States

// A download bar: a faint capsule track and a capsule fill of at least 2 %.
Item {
    id: bar
    property real progress: 0
    property color tint: Theme.velmoraBlue
    // The treatments never draw less than 2 %; the real download bar can.
    property bool keepsSliver: true
    property int duration: 200
    implicitHeight: 8
    implicitWidth: 200
    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: Qt.rgba(bar.tint.r, bar.tint.g, bar.tint.b, 0.18)
    }
    Rectangle {
        id: fill
        objectName: "barFill"
        height: parent.height
        radius: height / 2
        color: bar.tint
        width: bar.width * (bar.keepsSliver ? BackgroundDownload.shownFraction(bar.progress)
                                            : Math.max(0, Math.min(1, bar.progress)))
        // Steps forward as the download does and shrinks back smoothly when
        // the simulated cycle wraps: an animation on every step would keep
        // the window redrawing the whole time a treatment shows.
        Behavior on width {
            id: motion
            enabled: motion.targetValue < fill.width
            NumberAnimation { duration: bar.duration; easing.type: Easing.OutQuad }
        }
    }
}
