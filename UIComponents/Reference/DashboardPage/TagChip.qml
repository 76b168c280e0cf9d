import QtQuick
import Velmora.Design
import Velmora.Reference.DashboardPage

// One tag in a small capsule, after a dot in the tag's colour.
Rectangle {
    id: chip
    objectName: "tagChip"
    property string label: ""
    readonly property color dotColor: Theme.token(NoteCardStyle.tagToken(label), Theme.dark)
    implicitWidth: row.implicitWidth + 16
    implicitHeight: row.implicitHeight + 4
    radius: height / 2
    color: Theme.chipBackground
    Row {
        id: row
        anchors.centerIn: parent
        spacing: 4
        Rectangle {
            objectName: "tagChipDot"
            anchors.verticalCenter: parent.verticalCenter
            width: 6; height: 6; radius: 3
            color: chip.dotColor
        }
        Text {
            text: chip.label
            textFormat: Text.PlainText
            font.pixelSize: 11
            color: Theme.textSecondary
        }
    }
}
