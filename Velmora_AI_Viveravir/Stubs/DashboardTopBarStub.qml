import QtQuick
import Velmora
import Velmora.Design

// Stands in for the dashboard's top bar: search, new note and settings.
Rectangle {
    id: bar
    signal openSearch()
    signal newNote()
    signal openSettings()
    property bool recordEnabled: true
    property string recordDisabledHelp: ""
    color: Theme.appBackground

    Row {
        anchors.right: parent.right
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        spacing: 8
        PillButton {
            objectName: "searchButton"
            text: qsTr("Search")
            iconBadge: "magnifyingglass"
            variant: PillButton.Secondary
            onClicked: bar.openSearch()
        }
        PillButton {
            objectName: "newNoteButton"
            text: qsTr("New note")
            enabled: bar.recordEnabled
            onClicked: bar.newNote()
        }
        PillButton {
            objectName: "settingsButton"
            text: qsTr("Settings")
            variant: PillButton.Secondary
            onClicked: bar.openSettings()
        }
    }
}
