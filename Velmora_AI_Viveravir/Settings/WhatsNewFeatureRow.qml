import QtQuick
import Velmora.Design
import Velmora.Settings

// One feature of a release: its icon on a tinted tile, its title and its
// sentence, which wraps and is never cut. `feature` is {icon, title,
// subtitle, sparkle}; the sizes default to the what's-new modal's.
Row {
    id: row
    property var feature: ({})
    property real tileSize: 38
    property real tileRadius: 10
    property real glyphSize: 17
    property real titleSize: 15
    property real subtitleSize: 13
    property real textSpacing: 4
    // Extra space between the sentence's lines.
    property real subtitleLeading: 3
    spacing: 14
    Accessible.role: Accessible.StaticText
    Accessible.name: (feature.title ?? "") + ". " + (feature.subtitle ?? "")

    Rectangle {
        width: row.tileSize
        height: row.tileSize
        radius: row.tileRadius
        color: Theme.brandTint
        Accessible.ignored: true
        WhatsNewGlyph {
            anchors.centerIn: parent
            name: row.feature.icon ?? ""
            sparkle: row.feature.sparkle === true
            size: row.glyphSize
        }
    }
    Column {
        width: row.width - row.tileSize - row.spacing
        spacing: row.textSpacing
        Text {
            width: parent.width
            wrapMode: Text.WordWrap
            text: row.feature.title ?? ""
            textFormat: Text.PlainText
            font.pixelSize: row.titleSize
            font.weight: Font.DemiBold
            color: Theme.textPrimary
        }
        Text {
            width: parent.width
            wrapMode: Text.WordWrap
            text: row.feature.subtitle ?? ""
            textFormat: Text.PlainText
            font.pixelSize: row.subtitleSize
            lineHeightMode: Text.FixedHeight
            lineHeight: row.subtitleSize * 1.25 + row.subtitleLeading
            color: Theme.textSecondary
        }
    }
}
