pragma ComponentBehavior: Bound
import QtQuick
import Velmora.Design

// The card rule in two samples: a 12-point continuous outline, a fill and
// a 1-point border inside it, across the whole section.
Column {
    id: section
    objectName: "surfaceCards"
    spacing: 16

    Repeater {
        model: [
            { title: "Card \u00B7 surfaceMuted", caption: "RoundedRectangle(cornerRadius: 12) \u00B7 fill surfaceMuted \u00B7 stroke cardBorder", fill: "surfaceMuted", stroke: "cardBorder" },
            { title: "Card \u00B7 controlSurface", caption: "RoundedRectangle(cornerRadius: 12) \u00B7 fill controlSurface \u00B7 stroke border", fill: "controlSurface", stroke: "border" },
        ]
        delegate: Item {
            id: card
            required property var modelData
            objectName: "surfaceCard_" + modelData.fill
            width: section.width
            height: label.implicitHeight + 40
            ContinuousRectangle {
                anchors.fill: parent
                radius: 12
                color: Theme.token(card.modelData.fill, Theme.dark)
                borderColor: Theme.token(card.modelData.stroke, Theme.dark)
                borderWidth: 1
            }
            Column {
                id: label
                x: 20
                y: 20
                width: parent.width - 40
                spacing: 6
                Text {
                    text: card.modelData.title
                    textFormat: Text.PlainText
                    font.pixelSize: 13
                    font.weight: Font.DemiBold
                    color: Theme.textPrimary
                }
                Text {
                    width: parent.width
                    text: card.modelData.caption
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: AppFonts.monospace(Font.Normal, 12)
                    color: Theme.textSecondary
                }
            }
        }
    }
}
