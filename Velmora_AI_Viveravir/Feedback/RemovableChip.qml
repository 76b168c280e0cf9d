import QtQuick
import QtQuick.Controls.Basic
import Velmora.Design

// A capsule with an icon, a short text and a small remove button; only the
// button answers the pointer.
Rectangle {
    id: chip
    property string icon: ""
    property string text: ""
    signal remove()

    implicitWidth: row.implicitWidth + 20
    implicitHeight: row.implicitHeight + 12
    radius: height / 2
    color: Theme.chipBackground
    border.width: 1
    border.color: Theme.cardBorder
    Accessible.role: Accessible.Button
    Accessible.name: chip.text
    Accessible.description: qsTr("Double-tap to remove")
    Accessible.onPressAction: chip.remove()

    Row {
        id: row
        anchors.centerIn: parent
        spacing: 6
        Icon {
            anchors.verticalCenter: parent.verticalCenter
            name: chip.icon
            size: 11
            color: Theme.textSecondary
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, 200)
            text: chip.text
            textFormat: Text.PlainText
            elide: Text.ElideMiddle
            font.pixelSize: 12
            color: Theme.textBody
        }
        AbstractButton {
            id: removeButton
            objectName: "chipRemove"
            anchors.verticalCenter: parent.verticalCenter
            implicitWidth: 12
            implicitHeight: 12
            hoverEnabled: true
            Accessible.ignored: true
            contentItem: Item {
                Icon {
                    anchors.centerIn: parent
                    name: "xmark"
                    size: 9
                    lineWidth: 3
                    color: removeHover.hovered ? Theme.textPrimary : Theme.textMuted
                }
            }
            onClicked: chip.remove()
            PointingHandHover { id: removeHover }
        }
    }
}
