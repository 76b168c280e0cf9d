pragma ComponentBehavior: Bound
import QtQuick
import Velmora.Design
import Velmora.Reference.DesignSystem

// The four shared motion tokens, stated from the kit's own parameters.
// Nothing here moves.
Column {
    id: section
    objectName: "motionContent"
    spacing: 14

    MotionContentModel { id: motion }

    Repeater {
        model: motion.groups
        delegate: Column {
            id: group
            required property var modelData
            width: section.width
            spacing: 14
            Text {
                text: group.modelData.caption.toUpperCase()
                textFormat: Text.PlainText
                font.pixelSize: 11
                font.weight: Font.DemiBold
                font.letterSpacing: 0.5
                color: Theme.textMuted
            }
            Column {
                width: parent.width
                spacing: 10
                Repeater {
                    model: group.modelData.rows
                    delegate: Item {
                        id: row
                        required property var modelData
                        objectName: "motionRow_" + modelData.name
                        width: group.width
                        height: Math.max(tokenName.y + tokenName.height, detail.y + detail.height)
                        readonly property real firstBaseline: Math.max(tokenName.baselineOffset, spec.baselineOffset)
                        Text {
                            id: tokenName
                            y: row.firstBaseline - baselineOffset
                            width: 140
                            text: row.modelData.name
                            textFormat: Text.PlainText
                            font: AppFonts.monospace(Font.Normal, 12)
                            color: Theme.textBody
                        }
                        Column {
                            id: detail
                            x: 140 + 16
                            y: row.firstBaseline - spec.baselineOffset
                            width: row.width - x
                            spacing: 2
                            Text {
                                id: spec
                                objectName: "motionSpec"
                                text: row.modelData.spec
                                textFormat: Text.PlainText
                                font.pixelSize: 12
                                font.weight: Font.Medium
                                color: Theme.textPrimary
                            }
                            Text {
                                width: parent.width
                                text: row.modelData.description
                                textFormat: Text.PlainText
                                wrapMode: Text.Wrap
                                font.pixelSize: 12
                                color: Theme.textSecondary
                            }
                        }
                    }
                }
            }
        }
    }
}
