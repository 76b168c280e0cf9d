import QtQuick
import Velmora.Design
import Velmora.Settings

// One muted application, with its remove button.
Item {
    id: chip
    property string name: ""
    property string iconSource: ""
    signal remove()
    implicitWidth: row.implicitWidth + 20
    implicitHeight: row.implicitHeight + 12
    Accessible.name: chip.name + qsTr(", muted")
    Accessible.description: qsTr("Double-tap to un-mute")

    ContinuousRectangle {
        anchors.fill: parent
        capsule: true
        color: Theme.chipBackground
        borderColor: Theme.cardBorder
        borderWidth: 1
    }
    Row {
        id: row
        anchors.centerIn: parent
        spacing: 6
        Image {
            anchors.verticalCenter: parent.verticalCenter
            visible: chip.iconSource.length > 0
            source: chip.iconSource
            sourceSize.width: 14
            sourceSize.height: 14
            width: 14
            height: 14
        }
        Icon {
            anchors.verticalCenter: parent.verticalCenter
            visible: chip.iconSource.length === 0
            name: "app.dashed"
            size: 11
            color: Theme.textSecondary
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(200, implicitWidth)
            text: chip.name
            textFormat: Text.PlainText
            elide: Text.ElideMiddle
            font.pixelSize: 12
            color: Theme.textBody
        }
        Item {
            objectName: "removeChip"
            anchors.verticalCenter: parent.verticalCenter
            width: 12
            height: 12
            Icon {
                anchors.centerIn: parent
                name: "xmark"
                size: 9
                color: removeHover.hovered ? Theme.textPrimary : Theme.textMuted
            }
            PointingHandHover { id: removeHover }
            TapHandler { onTapped: chip.remove() }
        }
    }
}
