import QtQuick
import Velmora.Design
import Velmora.Reference.ExplorationKit

// The ready card's drawn "Copy link" split control on its rounded chip.
Item {
    implicitWidth: copyRow.implicitWidth
    implicitHeight: copyRow.implicitHeight

    ContinuousRectangle { anchors.fill: parent; radius: 9; color: Theme.token("chipBackground", false) }
    Row {
        id: copyRow
        Row {
            anchors.verticalCenter: parent.verticalCenter
            leftPadding: 12
            rightPadding: 12
            topPadding: 8
            bottomPadding: 8
            spacing: 6
            NotePageSymbol { anchors.verticalCenter: parent.verticalCenter; name: "link"; size: 12; color: Theme.token("textBody", false) }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                textFormat: Text.PlainText
                text: "Copy link"
                font.pixelSize: 14
                font.weight: Font.Medium
                color: Theme.token("textBody", false)
            }
        }
        Rectangle { anchors.verticalCenter: parent.verticalCenter; width: 1; height: 20; color: Theme.token("cardBorder", false) }
        Item {
            anchors.verticalCenter: parent.verticalCenter
            width: 11 + 18
            height: 11 + 16
            NotePageSymbol {
                anchors.centerIn: parent
                name: "chevron.down"
                size: 11
                weight: Font.DemiBold
                color: Theme.token("textSecondary", false)
            }
        }
    }
}
