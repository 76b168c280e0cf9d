import QtQuick
import QtQuick.Controls.Basic
import Velmora
import Velmora.Design
import Velmora.NoteData

// Stands in for the home dashboard: the live row while a recording runs in
// the background, then every note, newest first.
Rectangle {
    id: dashboard
    objectName: "dashboardStub"
    required property NotesListModel notes
    property bool showLiveRow: false
    property string liveRowTitle: ""
    property bool liveRowPaused: false
    signal openLiveNote()
    signal selectNote(string noteId, string date)
    color: Theme.appBackground

    Column {
        anchors.fill: parent
        anchors.margins: 32
        spacing: 12

        Text {
            text: qsTr("All notes")
            textFormat: Text.PlainText
            font.family: Theme.brandFamily
            font.pixelSize: 22
            font.weight: Font.DemiBold
            color: Theme.textPrimary
        }
        Rectangle {
            objectName: "liveRow"
            visible: dashboard.showLiveRow
            width: parent.width
            height: 44
            radius: 10
            color: Theme.brandTint
            Text {
                anchors.verticalCenter: parent.verticalCenter
                anchors.left: parent.left
                anchors.leftMargin: 14
                text: (dashboard.liveRowPaused ? qsTr("Paused · %1") : qsTr("Recording · %1")).arg(dashboard.liveRowTitle)
                textFormat: Text.PlainText
                font.pixelSize: 13
                color: Theme.textPrimary
            }
            MouseArea {
                anchors.fill: parent
                onClicked: dashboard.openLiveNote()
            }
        }
        Text {
            visible: dashboard.notes.count === 0
            text: qsTr("No notes yet. Start a new note to record a meeting.")
            textFormat: Text.PlainText
            font.pixelSize: 14
            color: Theme.textSecondary
        }
        ListView {
            objectName: "notesList"
            width: parent.width
            height: parent.height - y
            clip: true
            spacing: 6
            model: dashboard.notes
            delegate: Rectangle {
                required property string noteId
                required property string title
                required property string time
                width: ListView.view.width
                height: 52
                radius: 10
                color: rowArea.containsMouse ? Theme.surfaceMuted : "transparent"
                border.width: 1
                border.color: Theme.border
                Column {
                    anchors.verticalCenter: parent.verticalCenter
                    anchors.left: parent.left
                    anchors.leftMargin: 14
                    Text {
                        text: title
                        textFormat: Text.PlainText
                        font.pixelSize: 14
                        font.weight: Font.Medium
                        color: Theme.textPrimary
                    }
                    Text {
                        text: time
                        textFormat: Text.PlainText
                        font.pixelSize: 12
                        color: Theme.textSecondary
                    }
                }
                MouseArea {
                    id: rowArea
                    anchors.fill: parent
                    hoverEnabled: true
                    onClicked: dashboard.selectNote(noteId, time)
                }
            }
        }
    }
}
