import QtQuick
import Velmora.Design
import Velmora.Reference

// Stands for the reference top bar: the search button and New note, which
// is disabled with its reason while a recording cannot start.
Rectangle {
    id: bar
    required property ReferenceMainViewModel model
    signal openSearch()
    signal newNote()
    implicitHeight: 52
    color: Theme.appBackground

    Rectangle {
        objectName: "openSearchButton"
        x: 16
        anchors.verticalCenter: parent.verticalCenter
        width: Math.min(320, parent.width - newNote.width - 48)
        height: 30
        radius: 8
        color: Theme.controlSurface
        border.width: 1
        border.color: Theme.pillBorder
        Icon { x: 10; anchors.verticalCenter: parent.verticalCenter; name: "magnifyingglass"; size: 13; color: Theme.textMuted }
        Text {
            x: 30
            anchors.verticalCenter: parent.verticalCenter
            text: qsTr("Search  ·  Ctrl+K")
            textFormat: Text.PlainText
            font.pixelSize: 13
            color: Theme.textMuted
        }
        TapHandler { onTapped: bar.openSearch() }
    }
    Column {
        anchors.right: parent.right
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        KitPillButton {
            id: newNote
            objectName: "newNoteButton"
            anchors.right: parent.right
            iconBadge: "plus"
            text: bar.model.isStarting ? qsTr("Starting…") : qsTr("New note")
            enabled: bar.model.canStartRecording
            onClicked: bar.newNote()
        }
    }
    Text {
        objectName: "recordDisabledHelp"
        anchors.right: parent.right
        anchors.rightMargin: 16
        anchors.bottom: parent.bottom
        visible: !bar.model.canStartRecording
        text: bar.model.startRecordingDisabledReason
        textFormat: Text.PlainText
        font.pixelSize: 10
        color: Theme.textMuted
    }
    Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: Theme.border }
}
