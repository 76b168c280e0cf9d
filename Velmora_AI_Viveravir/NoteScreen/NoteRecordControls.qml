import QtQuick
import Velmora.Design

// Pause or resume, and stop: two round buttons of `diameter`.
Row {
    id: controls
    property bool paused: false
    property real diameter: 28
    // The pause button's face; the reference page draws it flat grey.
    property color pauseFill: Theme.chipBackground
    property bool pauseOutlined: true
    // A host that fixes the fill fixes the glyph with it, so it stays readable.
    property color pauseGlyph: Theme.textBody
    signal pauseResume()
    signal stop()
    spacing: 7

    Rectangle {
        id: pauseButton
        objectName: "pauseResumeButton"
        width: controls.diameter
        height: controls.diameter
        radius: width / 2
        color: controls.pauseFill
        border.width: controls.pauseOutlined ? 1 : 0
        border.color: Theme.cardBorder
        Accessible.role: Accessible.Button
        Accessible.name: controls.paused ? qsTr("Resume recording") : qsTr("Pause recording")
        Icon {
            anchors.centerIn: parent
            name: controls.paused ? "play.fill" : "pause.fill"
            size: 11
            color: controls.pauseGlyph
        }
        TapHandler { onTapped: controls.pauseResume() }
        PointingHandHover {}
    }
    Rectangle {
        objectName: "stopButton"
        width: controls.diameter
        height: controls.diameter
        radius: width / 2
        color: "#2F6BFF" // the stop blue, outside the token table
        Accessible.role: Accessible.Button
        Accessible.name: qsTr("Stop recording")
        Icon {
            anchors.centerIn: parent
            name: "stop.fill"
            size: 10
            color: "#FFFFFF"
        }
        TapHandler { onTapped: controls.stop() }
        PointingHandHover {}
    }
}
