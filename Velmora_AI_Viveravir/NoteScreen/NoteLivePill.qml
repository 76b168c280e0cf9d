import QtQuick
import Velmora.Design

// The recording state and clock: a red dot and "Recording 12:04", or grey
// and "Paused 12:04".
Rectangle {
    id: pill
    property string elapsed: "00:00"
    property bool paused: false
    readonly property color recordingRed: "#E5484D"
    readonly property color tint: paused ? Theme.textSecondary : recordingRed
    readonly property color dot: paused ? Theme.textMuted : recordingRed
    readonly property string text: (paused ? qsTr("Paused") : qsTr("Recording")) + " " + elapsed

    implicitWidth: row.implicitWidth + 24
    Accessible.role: Accessible.StaticText
    Accessible.name: pill.text
    implicitHeight: row.implicitHeight + 10
    radius: height / 2
    color: Qt.rgba(background.r, background.g, background.b, 0.10)
    readonly property color background: paused ? Theme.textMuted : recordingRed

    Row {
        id: row
        anchors.centerIn: parent
        spacing: 6
        Rectangle {
            width: 7
            height: 7
            radius: 3.5
            color: pill.dot
            anchors.verticalCenter: parent.verticalCenter
        }
        Text {
            objectName: "livePillText"
            text: pill.text
            textFormat: Text.PlainText
            font.pixelSize: 12
            font.weight: Font.Medium
            color: pill.tint
        }
    }
}
