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
    property bool showPopover: false
    signal updateRequested()
    signal later()

    text: qsTr("Update")
    variant: "tinted"
    iconBadge: "arrow.up"
    implicitHeight: 32
    Accessible.name: qsTr("Update available")
    onClicked: showPopover = true

    Popup {
        id: popover
        objectName: "updatePopover"
        visible: chip.showPopover
        y: chip.height + 8
        x: (chip.width - width) / 2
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
            dark: chip.dark
            onUpdateRequested: { chip.showPopover = false; chip.updateRequested() }
            onLater: { chip.showPopover = false; chip.later() }
        }
    }
}
