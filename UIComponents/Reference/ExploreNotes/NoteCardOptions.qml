import QtQuick
import Velmora.Design
import Velmora.Reference.ExplorationKit
import Velmora.Reference.Kit

// Two treatments of a dashboard note row, both 460 wide over one sample note.
Column {
    id: root
    objectName: "noteCardOptions"
    spacing: 14

    component IconTile: Item {
        width: 34
        height: 34
        ContinuousRectangle { anchors.fill: parent; radius: 8; color: FolderTileStyle.color("DDDDDD") }
        Icon {
            anchors.centerIn: parent
            name: "doc.text.fill"
            size: 15
            lineWidth: ExplorationGallery.symbolStroke(Font.Normal)
            color: Theme.textSecondary
        }
    }
    component Card: Item {
        id: card
        property real padY: 10
        default property alias content: holder.data
        width: 460
        height: holder.childrenRect.height + 2 * padY
        ContinuousRectangle {
            anchors.fill: parent
            radius: 10
            color: "white"
            borderColor: Theme.cardBorder
            borderWidth: 1
        }
        Item { id: holder; x: 12; y: card.padY; width: card.width - 24; height: childrenRect.height }
    }
    component Title: Text {
        textFormat: Text.PlainText
        text: qsTr("Q3 Strategy Review")
        font.pixelSize: 15
        font.weight: Font.DemiBold
        color: Theme.textPrimary
    }
    component Muted: Text {
        textFormat: Text.PlainText
        font.pixelSize: 12
        color: Theme.textMuted
    }

    ExplorationVariantRow {
        width: root.width
        label: qsTr("Option A — Icon + participants (current)")
        Card {
            objectName: "noteCardRow"
            Item {
                width: parent.width
                height: Math.max(34, people.height)
                IconTile { id: rowTile; anchors.verticalCenter: parent.verticalCenter }
                Column {
                    id: people
                    anchors.verticalCenter: parent.verticalCenter
                    x: rowTile.width + 12
                    // The time keeps at least 12 away.
                    width: Math.min(Math.max(rowTitle.implicitWidth, participants.implicitWidth), parent.width - x - 12 - rowTime.width)
                    spacing: 2
                    Title { id: rowTitle; width: parent.width; elide: Text.ElideRight }
                    Text {
                        id: participants
                        objectName: "participantsLine"
                        width: parent.width
                        elide: Text.ElideRight
                        textFormat: Text.PlainText
                        text: qsTr("Maya, Jonas & 2 others")
                        font.pixelSize: 13
                        color: Theme.textMuted
                    }
                }
                Muted { id: rowTime; objectName: "rowTime"; anchors.right: parent.right; anchors.verticalCenter: parent.verticalCenter; text: qsTr("2:30 PM") }
            }
        }
    }
    ExplorationVariantRow {
        width: root.width
        label: qsTr("Option B — Summary preview")
        Card {
            objectName: "noteCardSummary"
            padY: 12
            Item {
                width: parent.width
                height: Math.max(34, summaryColumn.height)
                IconTile { objectName: "summaryTile" }
                Column {
                    id: summaryColumn
                    x: 34 + 12
                    width: parent.width - x
                    spacing: 4
                    Item {
                        width: parent.width
                        height: Math.max(summaryTitle.height, summaryTime.height)
                        Title { id: summaryTitle; anchors.verticalCenter: parent.verticalCenter; width: Math.min(implicitWidth, parent.width - summaryTime.width - 8); elide: Text.ElideRight }
                        Muted { id: summaryTime; anchors.right: parent.right; anchors.verticalCenter: parent.verticalCenter; text: qsTr("2:30 PM · 47 min") }
                    }
                    Text {
                        objectName: "summaryText"
                        width: parent.width
                        textFormat: Text.PlainText
                        text: qsTr("Discussed quarterly numbers, key wins around enterprise expansion, and the plan for next quarter.")
                        wrapMode: Text.Wrap
                        maximumLineCount: 2
                        elide: Text.ElideRight
                        font.pixelSize: 13
                        color: Theme.textSecondary
                    }
                }
            }
        }
    }
}
