import QtQuick
import Velmora.Updates
import Velmora.Design
import Velmora.Reference.States

// The toolbar's update chip over the reference update state: shown only for
// a wanted notice in the chip style; Later in its popover puts an optional
// update away, and the chip leaves with a fade and a slight shrink.
Item {
    id: host
    objectName: "appUpdateToolbarChip"
    required property AppUpdateState appUpdate
    property bool dark: Theme.dark
    readonly property bool shown: appUpdate.showsChip
    property alias showPopover: chip.showPopover

    // No room in the toolbar's row once it has faded out.
    implicitWidth: shown || opacity > 0 ? chip.implicitWidth : 0
    implicitHeight: chip.implicitHeight
    visible: opacity > 0
    opacity: shown ? 1 : 0
    scale: shown ? 1 : 0.9
    Behavior on opacity { NumberAnimation { duration: 250; easing.type: Easing.OutQuad } }
    Behavior on scale { NumberAnimation { duration: 250; easing.type: Easing.OutQuad } }

    UpdateChip {
        id: chip
        objectName: "updateChip"
        enabled: host.shown
        dark: host.dark
        hoverTint: true
        required: host.appUpdate.isRequired
        version: host.appUpdate.availableVersion
        currentVersion: host.appUpdate.currentVersion
        downloadSize: host.appUpdate.downloadText
        summary: host.appUpdate.headline
        HoverTip {
            // The open popover covers where the tip would hang.
            active: !chip.showPopover
            text: chip.required ? qsTr("Update required to keep using Velmora") : qsTr("A new version of Velmora is available")
        }
        onLater: host.appUpdate.dismiss()
    }
}
