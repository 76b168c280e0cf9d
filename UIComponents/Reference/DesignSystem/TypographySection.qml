pragma ComponentBehavior: Bound
import QtQuick
import Velmora.Design
import Velmora.Reference.DesignSystem

// The type scale: each style's name and recipe at the left, a live sample
// on the same first baseline beside it; a divider parts the headings from
// the body styles.
Column {
    id: section
    objectName: "typographySection"
    spacing: 18

    TypographySectionModel { id: scale }

    Repeater {
        model: scale.rows
        delegate: Column {
            id: entry
            required property var modelData
            width: section.width
            spacing: 18
            Rectangle {
                visible: entry.modelData.dividerBefore
                width: parent.width
                height: 1
                color: Theme.border
            }
            Item {
                objectName: "typeRow_" + entry.modelData.name
                width: parent.width
                height: Math.max(labels.y + labels.height, sample.y + sample.height)
                // The first baselines meet: whichever line sits lower sets both.
                readonly property real firstBaseline: Math.max(styleName.baselineOffset, sample.baselineOffset)
                Column {
                    id: labels
                    y: parent.firstBaseline - styleName.baselineOffset
                    width: 140
                    spacing: 2
                    Text {
                        id: styleName
                        text: entry.modelData.name
                        textFormat: Text.PlainText
                        font.pixelSize: 12
                        font.weight: Font.DemiBold
                        color: Theme.textPrimary
                    }
                    Text {
                        width: parent.width
                        text: entry.modelData.recipe
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font.pixelSize: 11
                        color: Theme.textMuted
                    }
                }
                Text {
                    id: sample
                    objectName: "typeSample"
                    x: 140 + 16
                    y: parent.firstBaseline - baselineOffset
                    width: parent.width - x
                    text: entry.modelData.sample
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: entry.modelData.font
                    color: entry.modelData.tone === TypographySectionModel.Tone.secondary ? Theme.textSecondary
                         : entry.modelData.tone === TypographySectionModel.Tone.muted ? Theme.textMuted : Theme.textBody
                }
            }
        }
    }
}
