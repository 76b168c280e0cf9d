import QtQuick
import Velmora.Design
import Velmora.Reference.ExplorationKit

// The instructions preset of the card footers: "Auto" and a chevron on a capsule.
Item {
    implicitWidth: presetRow.implicitWidth + 16
    implicitHeight: presetRow.implicitHeight + 8

    ContinuousRectangle { anchors.fill: parent; capsule: true; color: Theme.token("chipBackground", false) }
    Row {
        id: presetRow
        anchors.centerIn: parent
        spacing: 3
        Text {
            anchors.verticalCenter: parent.verticalCenter
            textFormat: Text.PlainText
            text: "Auto"
            font.pixelSize: 13
            font.weight: Font.Medium
            color: Theme.token("textBody", false)
        }
        NotePageSymbol {
            anchors.verticalCenter: parent.verticalCenter
            name: "chevron.down"
            size: 9
            weight: Font.DemiBold
            color: Theme.token("textSecondary", false)
        }
    }
}
