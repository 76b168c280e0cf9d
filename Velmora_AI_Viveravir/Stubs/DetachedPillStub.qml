import QtQuick
import Velmora
import Velmora.Design

// Stands in for the detached recording pill shown while browsing away from
// a running recording: its title, open and stop.
Rectangle {
    id: pill
    property string title: ""
    property bool paused: false
    property real maxTitleWidth: 220
    signal open()
    signal stop()
    implicitWidth: row.implicitWidth + 24
    implicitHeight: 40
    radius: height / 2
    color: Theme.textPrimary

    Row {
        id: row
        anchors.centerIn: parent
        spacing: 10
        Text {
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, pill.maxTitleWidth)
            elide: Text.ElideRight
            text: pill.paused ? qsTr("Paused · %1").arg(pill.title) : pill.title
            textFormat: Text.PlainText
            font.pixelSize: 13
            color: Theme.appBackground
            MouseArea {
                anchors.fill: parent
                onClicked: pill.open()
            }
        }
        PillButton {
            objectName: "pillStop"
            text: qsTr("Stop")
            variant: PillButton.Destructive
            onClicked: pill.stop()
        }
    }
}
