import QtQuick
import Velmora.Dashboard
import Velmora.Design

// The 48-point strip over the dashboard: the search pill centred, then the
// "New note" button and the settings circle at the trailing edge.
Rectangle {
    id: bar
    objectName: "dashboardTopBar"
    property bool recordEnabled: true
    property bool isStarting: false
    property bool showSettingsButton: true
    // Placed first and second among the trailing controls when given.
    property Component updateAccessory: null
    property Component downloadAccessory: null
    signal openSearch()
    signal newNote()
    signal openSettings()
    height: 48
    color: Theme.appBackground

    Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: Theme.border }

    Rectangle {
        id: pill
        objectName: "searchPill"
        anchors.centerIn: parent
        width: 380; height: 32; radius: 16
        color: pillHover.hovered ? Theme.chipBackground : Theme.surfaceMuted
        border.width: 1
        border.color: Theme.pillBorder
        Behavior on color { ColorAnimation { duration: Theme.hoverAnimation.duration } }
        HoverHandler { id: pillHover; cursorShape: Qt.PointingHandCursor }
        TapHandler { onTapped: bar.openSearch() }
        Row {
            anchors.left: parent.left; anchors.leftMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            spacing: 10
            Icon { anchors.verticalCenter: parent.verticalCenter; name: "magnifyingglass"; size: 13; color: Theme.textBadge }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr("Search")
                textFormat: Text.PlainText
                font.pixelSize: 14
                color: Theme.textMuted
            }
        }
        Rectangle {
            anchors.right: parent.right; anchors.rightMargin: 6
            anchors.verticalCenter: parent.verticalCenter
            width: hint.implicitWidth + 16; height: 26; radius: 13
            color: Theme.controlSurface
            border.width: 1
            border.color: Theme.pillBorder
            Row {
                id: hint
                anchors.centerIn: parent
                spacing: 4
                Text {
                    text: qsTr("Ctrl")
                    textFormat: Text.PlainText
                    font.pixelSize: 10; font.weight: Font.Medium
                    color: Theme.textBody
                    anchors.verticalCenter: parent.verticalCenter
                }
                Text {
                    text: "K"
                    textFormat: Text.PlainText
                    font.pixelSize: 13
                    color: Theme.textMuted
                    anchors.verticalCenter: parent.verticalCenter
                }
            }
        }
    }

    Row {
        anchors.right: parent.right; anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        spacing: 8
        Loader {
            objectName: "updateAccessory"
            anchors.verticalCenter: parent.verticalCenter
            active: bar.updateAccessory !== null
            visible: active
            sourceComponent: bar.updateAccessory
        }
        Loader {
            objectName: "downloadAccessory"
            anchors.verticalCenter: parent.verticalCenter
            active: bar.downloadAccessory !== null
            visible: active
            sourceComponent: bar.downloadAccessory
        }
        PillButton {
            objectName: "newNoteButton"
            height: 32
            text: bar.isStarting ? qsTr("Starting…") : qsTr("New note")
            enabled: bar.recordEnabled && !bar.isStarting
            onClicked: bar.newNote()
        }
        Rectangle {
            objectName: "settingsButton"
            visible: bar.showSettingsButton
            width: 32; height: 32; radius: 16
            color: settingsHover.hovered ? Theme.chipBackground : "transparent"
            border.width: 1
            border.color: Theme.pillBorder
            Icon { anchors.centerIn: parent; name: "gearshape"; size: 14; color: Theme.textSecondary }
            HoverHandler { id: settingsHover; cursorShape: Qt.PointingHandCursor }
            TapHandler { onTapped: bar.openSettings() }
            Accessible.name: qsTr("Settings")
        }
    }
}
