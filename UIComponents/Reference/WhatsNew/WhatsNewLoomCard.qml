import QtQuick
import Velmora.Design
import Velmora.Reference.WhatsNew
import Velmora.Settings

// The first three features as selectable rows beside a "try it" panel; a
// tap highlights a row, the panel stays the same.
WhatsNewCardSurface {
    id: card
    objectName: "whatsNewLoomCard"
    property int selected: 0
    signal close()
    width: 640
    implicitHeight: content.implicitHeight + 48

    Column {
        id: content
        x: 24
        y: 24
        width: card.width - 48
        spacing: 18
        Column {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 4
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: qsTr("New in Velmora 1.4.0")
                textFormat: Text.PlainText
                font.pixelSize: 12
                font.weight: Font.Medium
                color: Theme.textMuted
            }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: qsTr("Do more with every recording")
                textFormat: Text.PlainText
                font.pixelSize: 22
                font.weight: Font.DemiBold
                color: Theme.textPrimary
            }
        }
        Row {
            id: panes
            width: parent.width
            spacing: 16
            Column {
                id: list
                width: 240
                spacing: 10
                Repeater {
                    model: WhatsNewSamples.loomRows
                    Rectangle {
                        id: loomRow
                        required property var modelData
                        required property int index
                        readonly property bool isSelected: index === card.selected // qmllint disable unqualified
                        objectName: "loomRow_" + index
                        width: list.width // qmllint disable unqualified
                        height: rowColumn.implicitHeight + 28
                        radius: 12
                        color: isSelected ? Qt.rgba(Theme.brandTint.r, Theme.brandTint.g, Theme.brandTint.b, 0.5) : Theme.controlSurface
                        border.width: isSelected ? 1.5 : 1
                        border.color: isSelected ? Theme.velmoraBlue : Theme.border
                        Behavior on color { ColorAnimation { duration: 150; easing.type: Easing.OutQuad } }
                        Behavior on border.color { ColorAnimation { duration: 150; easing.type: Easing.OutQuad } }
                        Column {
                            id: rowColumn
                            x: 14
                            y: 14
                            width: parent.width - 28
                            spacing: 6
                            Item {
                                width: 24
                                height: 24
                                // The glyph centres on a 30-point slot that starts at the frame's leading edge.
                                WhatsNewGlyph { x: 15 - width / 2; anchors.verticalCenter: parent.verticalCenter; name: loomRow.modelData.icon; size: 15; color: Theme.velmoraBlue }
                            }
                            WhatsNewFeatureText {
                                width: parent.width
                                spacing: 6
                                title: loomRow.modelData.title
                                subtitle: loomRow.modelData.blurb
                                subtitleSize: 13
                                leading: 0
                            }
                        }
                        TapHandler { onTapped: card.selected = loomRow.index } // qmllint disable unqualified
                    }
                }
            }
            Rectangle {
                objectName: "loomTryIt"
                width: panes.width - list.width - panes.spacing
                height: Math.max(list.height, tryIt.implicitHeight + 32)
                radius: 14
                color: Theme.brandTint
                Column {
                    id: tryIt
                    x: 16
                    y: 16
                    width: parent.width - 32
                    spacing: 14
                    Text {
                        width: parent.width
                        wrapMode: Text.WordWrap
                        textFormat: Text.StyledText
                        text: "<b><font color=\"" + Theme.textPrimary + "\">" + qsTr("Try it: ") + "</font></b><font color=\"" + Theme.textSecondary + "\">"
                              + qsTr("open any note, hit Ask AI, and type a question. Velmora answers from the transcript in seconds.") + "</font>"
                        font.pixelSize: 13
                    }
                    Rectangle {
                        width: parent.width
                        height: 46
                        radius: 10
                        color: Theme.controlSurface
                        Row {
                            x: 10
                            anchors.verticalCenter: parent.verticalCenter
                            spacing: 10
                            Rectangle { width: 40; height: 26; radius: 5; color: Theme.brandTint }
                            Text {
                                anchors.verticalCenter: parent.verticalCenter
                                text: qsTr("Watch a 20s demo")
                                textFormat: Text.PlainText
                                font.pixelSize: 13
                                font.weight: Font.Medium
                                color: Theme.textPrimary
                            }
                        }
                    }
                    WhatsNewPrimaryLabel { width: parent.width; radius: 12; text: qsTr("Ask AI now") }
                }
            }
        }
    }
    WhatsNewLayoutClose {
        bordered: true
        padding: 16
        x: card.width - width
        onClicked: card.close()
    }
}
