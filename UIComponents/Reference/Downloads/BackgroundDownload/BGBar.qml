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
        // Whole pixels, stepping both ways with the download: the fill's
        // node changes (and the window redraws) only when its drawn width
        // does, and no animation keeps redrawing it between steps, nor when
        // the simulated cycle wraps back to its start.
        width: Math.round(bar.width * (bar.keepsSliver ? BackgroundDownload.shownFraction(bar.progress)
                                                       : Math.max(0, Math.min(1, bar.progress))))
    }
}
