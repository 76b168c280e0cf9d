import QtQuick
import QtQuick.Controls

// "Check for Updates…": starts a check the user asked for; disabled while the
// updater cannot start one. The host's button style applies.
Button {
    id: root
    required property var updater

    text: "Check for Updates\u2026"
    enabled: root.updater !== null && root.updater.canCheckForUpdates
    onClicked: root.updater.checkForUpdates()
}
