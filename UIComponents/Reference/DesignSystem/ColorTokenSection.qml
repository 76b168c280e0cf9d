pragma ComponentBehavior: Bound
import QtQuick
import Velmora.Design
import Velmora.Reference.DesignSystem

// Every colour token of the kit in seven groups: a chip, the token's name,
// the value it has in the current appearance and, when that value is a gray
// primitive, the primitive's name.
Column {
    id: section
    objectName: "colorTokenSection"
    spacing: 24

    ColorTokenSectionModel { id: tokens }

    Repeater {
        model: tokens.groups
        delegate: Column {
            id: group
            required property var modelData
            width: section.width
            spacing: 10
            Text {
                text: group.modelData.caption.toUpperCase()
                textFormat: Text.PlainText
                font.pixelSize: 11
                font.weight: Font.DemiBold
                font.letterSpacing: 0.5
                color: Theme.textMuted
            }
            Grid {
                id: grid
                objectName: "swatchGrid"
                width: group.width
                columns: tokens.columnCount(width)
                columnSpacing: 12
                rowSpacing: 12
                readonly property real cellWidth: tokens.columnWidth(width)
                Repeater {
                    model: group.modelData.entries
                    delegate: Row {
                        id: swatch
                        required property string modelData
                        readonly property string label: tokens.hex(modelData, Theme.dark)
                        readonly property string badge: tokens.badgeFor(modelData, Theme.dark)
                        objectName: "swatch_" + modelData
                        width: grid.cellWidth
                        spacing: 10
                        ContinuousRectangle {
                            anchors.verticalCenter: parent.verticalCenter
                            width: 36
                            height: 36
                            radius: 8
                            color: tokens.color(swatch.modelData, Theme.dark)
                            borderColor: Theme.border
                            borderWidth: 1
                        }
                        Column {
                            anchors.verticalCenter: parent.verticalCenter
                            width: swatch.width - 46
                            spacing: 1
                            Text {
                                width: parent.width
                                text: swatch.modelData
                                textFormat: Text.PlainText
                                elide: Text.ElideMiddle
                                maximumLineCount: 1
                                font: AppFonts.monospace(Font.Normal, 12)
                                color: Theme.textBody
                            }
                            Row {
                                spacing: 6
                                Text {
                                    objectName: "hexLabel"
                                    anchors.verticalCenter: parent.verticalCenter
                                    text: swatch.label
                                    textFormat: Text.PlainText
                                    font: AppFonts.monospace(Font.Normal, 11)
                                    color: Theme.textMuted
                                }
                                Item {
                                    objectName: "grayBadge"
                                    anchors.verticalCenter: parent.verticalCenter
                                    visible: swatch.badge !== ""
                                    width: badgeText.implicitWidth + 10
                                    height: badgeText.implicitHeight + 2
                                    ContinuousRectangle {
                                        anchors.fill: parent
                                        capsule: true
                                        color: Theme.chipBackground
                                    }
                                    Text {
                                        id: badgeText
                                        anchors.centerIn: parent
                                        text: swatch.badge
                                        textFormat: Text.PlainText
                                        font.pixelSize: 10
                                        font.weight: Font.Medium
                                        color: Theme.textSecondary
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
