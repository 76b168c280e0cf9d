import QtQuick
import QtQuick.Controls
import Velmora.Updates
import Velmora.Design

// The "Update" pill in the dashboard's top bar, with its popover.
UpdatePillButton {
    id: chip
    property string version
    property string downloadSize
    property string summary
    property bool required: false
    // The running version; when given, the popover shows "v1.0 → v1.4 · 84 MB".
    property string currentVersion
    property bool showPopover: false
    signal updateRequested()
    signal later()

    text: required ? qsTr("Update required") : qsTr("Update")
    variant: required ? "required" : "tinted"
    iconBadge: required ? "" : "arrow.up"
    symbol: required ? "exclamationmark.triangle.fill" : ""
    implicitHeight: 32
    Accessible.name: required ? qsTr("Update required to keep using Velmora") : qsTr("Update available")
    onClicked: showPopover = true

    Popup {
        id: popover
        objectName: "updatePopover"
        visible: chip.showPopover
        y: chip.height + 8
        x: (chip.width - width) / 2
        // Shifted or flipped to stay inside the window.
        margins: 8
        padding: 0
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
        onClosed: chip.showPopover = false
        background: Rectangle {
            radius: 12
            color: Theme.token("appBackground", chip.dark)
            border.color: Theme.token("cardBorder", chip.dark)
        }
        contentItem: UpdatePopoverContent {
            version: chip.version
            downloadSize: chip.downloadSize
            summary: chip.summary
            required: chip.required
            currentVersion: chip.currentVersion
            dark: chip.dark
            onUpdateRequested: { chip.showPopover = false; chip.updateRequested() }
            onLater: { chip.showPopover = false; chip.later() }
        }
    }
}
