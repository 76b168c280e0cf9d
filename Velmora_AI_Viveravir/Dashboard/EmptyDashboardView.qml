import QtQuick
import Velmora
import Velmora.Design

// No notes yet: the welcome heading and three feature cards (full form), or
// a short heading under the upcoming events (compact form).
Item {
    id: empty
    property bool compact: false

    Column {
        visible: !empty.compact
        anchors.centerIn: parent
        spacing: 28
        Column {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 10
            Text {
                objectName: "emptyTitle"
                anchors.horizontalCenter: parent.horizontalCenter
                text: qsTr("Record your first meeting")
                textFormat: Text.PlainText
                font.family: Theme.brandFamily; font.pixelSize: 32; font.weight: Font.Medium
                color: Theme.textPrimary
            }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 460
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: qsTr("Click + New note above to record. Audio stays on your computer; transcript and summary generate automatically when you stop.")
                textFormat: Text.PlainText
                font.pixelSize: 14
                color: Theme.textSecondary
            }
        }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 14
            Repeater {
                model: [
                    { icon: "waveform", title: qsTr("Floating panel"), body: qsTr("Records from any workspace, stays on top.") },
                    { icon: "waveform", title: qsTr("Both sides"), body: qsTr("Mic + system audio, separate tracks.") },
                    { icon: "sparkles", title: qsTr("Auto summary"), body: qsTr("Transcript and notes generate when you stop.") }
                ]
                delegate: Rectangle {
                    required property var modelData
                    width: 232; height: 148; radius: 16
                    color: Theme.dark ? "#202024" : "#F4F6FA"
                    Column {
                        x: 16; y: 16
                        width: 200
                        spacing: 8
                        Rectangle {
                            width: 36; height: 36; radius: 18
                            color: Theme.brandTint
                            Icon { anchors.centerIn: parent; name: modelData.icon; size: 20; color: Theme.dark ? "#93B4FF" : "#1A56DB" }
                        }
                        Text {
                            text: modelData.title
                            textFormat: Text.PlainText
                            font.family: Theme.brandFamily; font.pixelSize: 16; font.weight: Font.Medium
                            color: Theme.textPrimary
                        }
                        Text {
                            width: parent.width
                            wrapMode: Text.Wrap
                            text: modelData.body
                            textFormat: Text.PlainText
                            font.pixelSize: 12; lineHeight: 1.15
                            color: Theme.textSecondary
                        }
                    }
                }
            }
        }
    }
    Column {
        visible: empty.compact
        anchors.centerIn: parent
        spacing: 6
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: qsTr("Record your first meeting")
            textFormat: Text.PlainText
            font.family: Theme.brandFamily; font.pixelSize: 20; font.weight: Font.Medium
            color: Theme.textPrimary
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: qsTr("All meeting notes will be shown here")
            textFormat: Text.PlainText
            font.pixelSize: 13
            color: Theme.textSecondary
        }
    }
}
