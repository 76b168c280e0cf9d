import QtQuick
import Velmora.Design

// The calendar event of a prepared note is under way.
Rectangle {
    id: chip
    objectName: "inProgressChip"
    readonly property color green: "#22C55E"
    implicitWidth: row.implicitWidth + 24
    implicitHeight: row.implicitHeight + 10
    radius: height / 2
    Accessible.role: Accessible.StaticText
    Accessible.name: qsTr("In progress")
    color: Qt.rgba(green.r, green.g, green.b, 0.12)
    border.width: 1
    border.color: Qt.rgba(green.r, green.g, green.b, 0.35)
    Row {
        id: row
        anchors.centerIn: parent
        spacing: 6
        Rectangle { anchors.verticalCenter: parent.verticalCenter; width: 7; height: 7; radius: 3.5; color: chip.green }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: qsTr("In progress")
            textFormat: Text.PlainText
            font.pixelSize: 12
            font.weight: Font.Medium
            color: Theme.textPrimary
        }
    }
}
