import QtQuick
import Velmora.Design
import Velmora.Settings

// A captioned group of a settings page; the caption is shown in capitals.
Column {
    id: section
    property string label: ""
    property real itemSpacing: 12
    default property alias content: items.data
    width: parent ? parent.width : implicitWidth
    spacing: 10

    Text {
        text: section.label.toUpperCase()
        textFormat: Text.PlainText
        font.pixelSize: 10
        font.weight: Font.DemiBold
        font.letterSpacing: 0.6
        color: Theme.textMuted
    }
    Column {
        id: items
        width: parent.width
        spacing: section.itemSpacing
    }
}
