import QtQuick
import Velmora.Design
import Velmora.Reference.ExplorationKit

// One tab of the note card: symbol and title, a capsule behind the selected one.
Item {
    id: tab
    property string title
    property string symbol
    property bool selected
    readonly property color tint: selected ? Theme.token("textPrimary", false) : Theme.token("textSecondary", false)
    implicitWidth: tabRow.implicitWidth + 24
    implicitHeight: tabRow.implicitHeight + 14

    ContinuousRectangle {
        anchors.fill: parent
        capsule: true
        color: tab.selected ? Theme.token("chipBackground", false) : "transparent"
    }
    Row {
        id: tabRow
        anchors.centerIn: parent
        spacing: 6
        NotePageSymbol {
            anchors.verticalCenter: parent.verticalCenter
            name: tab.symbol
            size: 12
            weight: Font.Medium
            color: tab.tint
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            textFormat: Text.PlainText
            text: tab.title
            maximumLineCount: 1
            font.pixelSize: 14
            font.weight: tab.selected ? Font.DemiBold : Font.Normal
            color: tab.tint
        }
    }
}
