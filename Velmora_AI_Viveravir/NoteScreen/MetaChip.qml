import QtQuick
import Velmora.Design

// A small capsule of a symbol and a plain text: the date, the duration,
// "Not started".
Rectangle {
    id: chip
    property string icon: "calendar"
    property string label: ""
    implicitWidth: row.implicitWidth + 24
    implicitHeight: row.implicitHeight + 10
    radius: height / 2
    Accessible.role: Accessible.StaticText
    Accessible.name: chip.label
    color: Theme.calendarCardBackground
    border.width: 1
    border.color: Theme.cardBorder
    Row {
        id: row
        anchors.centerIn: parent
        spacing: 6
        Icon { anchors.verticalCenter: parent.verticalCenter; name: chip.icon; size: 11; color: Theme.textSecondary }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: chip.label
            textFormat: Text.PlainText
            font.pixelSize: 12
            color: Theme.textSecondary
        }
    }
}
