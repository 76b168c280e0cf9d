import QtQuick
import Velmora.Design

// A layout card's feature text: the title over its wrapping sentence.
Column {
    id: text
    property string title
    property string subtitle
    property real titleSize: 15
    property real subtitleSize: 13.5
    property real leading: 2
    spacing: 2
    Text {
        width: text.width
        wrapMode: Text.WordWrap
        text: text.title
        textFormat: Text.PlainText
        font.pixelSize: text.titleSize
        font.weight: Font.DemiBold
        color: Theme.textPrimary
    }
    Text {
        width: text.width
        wrapMode: Text.WordWrap
        text: text.subtitle
        textFormat: Text.PlainText
        font.pixelSize: text.subtitleSize
        lineHeightMode: Text.FixedHeight
        lineHeight: text.subtitleSize * 1.25 + text.leading
        color: Theme.textSecondary
    }
}
