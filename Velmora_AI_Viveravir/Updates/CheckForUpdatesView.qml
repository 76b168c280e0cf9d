import QtQuick
import QtQuick.Controls
import Velmora.Updates

// "Check for Updates…": starts a check the user asked for; disabled while the
// updater cannot start one. The host's button style applies.
Button {
    id: root
    required property AppUpdater updater

    text: qsTr("Check for Updates\u2026")
    enabled: root.updater.canCheckForUpdates
    onClicked: root.updater.checkForUpdates()
}
