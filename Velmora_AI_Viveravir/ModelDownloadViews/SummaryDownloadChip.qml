import QtQuick
import Velmora
import Velmora.ModelCatalog
import Velmora.Design

// The summary model's download in the main window's top bar: a pill with
// a ring and the percentage, or a red retry pill; hovering or clicking it
// drops a card with the size, the time left and pause or resume.
Item {
    id: chip
    objectName: "summaryDownloadChip"
    required property DownloadProgress downloads
    readonly property alias model: chipModel
    readonly property color errorRed: "#E5484D"
    visible: chipModel.shown
    implicitWidth: pill.width
    implicitHeight: pill.height

    SummaryDownloadChipModel {
        id: chipModel
        downloads: chip.downloads
    }

    Rectangle {
        id: pill
        objectName: "summaryDownloadPill"
        width: (chipModel.failed ? retryRow.implicitWidth + 20 : progressRow.implicitWidth + 15)
        height: 26
        radius: height / 2
        color: chipModel.failed ? Qt.rgba(chip.errorRed.r, chip.errorRed.g, chip.errorRed.b, 0.1) : Theme.controlSurface
        border.width: 1
        border.color: chipModel.failed ? Qt.rgba(chip.errorRed.r, chip.errorRed.g, chip.errorRed.b, 0.35) : Theme.border
        Accessible.name: chipModel.pillAccessibleName
        Row {
            id: progressRow
            visible: !chipModel.failed
            x: 5
            anchors.verticalCenter: parent.verticalCenter
            spacing: 7
            SummaryProgressRing {
                anchors.verticalCenter: parent.verticalCenter
                progress: chipModel.progress
                size: 16
                line: 2
                tint: chipModel.paused ? Theme.textMuted : Theme.velmoraBlue
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: chipModel.pillText
                textFormat: Text.PlainText
                font.pixelSize: 12
                font.weight: Font.Medium
                color: Theme.textBody
            }
        }
        Row {
            id: retryRow
            visible: chipModel.failed
            x: 9
            anchors.verticalCenter: parent.verticalCenter
            spacing: 6
            Icon { anchors.verticalCenter: parent.verticalCenter; name: "arrow.clockwise"; size: 11; color: chip.errorRed }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: chipModel.pillText
                textFormat: Text.PlainText
                font.pixelSize: 12
                font.weight: Font.DemiBold
                color: chip.errorRed
            }
        }
        HoverHandler { onHoveredChanged: chipModel.setPillHover(hovered) }
        TapHandler { onTapped: chipModel.pillClicked() }
    }

    // The card, hung from the pill's right edge; its top strip bridges the pointer.
    Item {
        id: cardArea
        objectName: "summaryDownloadCard"
        visible: chipModel.cardShown
        x: pill.width - width
        y: 26
        width: 344
        height: card.height + 10
        z: 10
        HoverHandler { onHoveredChanged: chipModel.setCardHover(hovered) }
        Rectangle {
            id: card
            y: 10
            width: 344
            height: cardRow.implicitHeight + 24
            radius: 14
            color: Theme.appBackground
            border.width: 1
            border.color: Theme.cardBorder
            Row {
                id: cardRow
                x: 14
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - 28
                spacing: 12
                Item {
                    width: 34; height: 34
                    anchors.verticalCenter: parent.verticalCenter
                    Rectangle {
                        visible: chipModel.failed
                        anchors.fill: parent
                        radius: 17
                        color: Qt.rgba(chip.errorRed.r, chip.errorRed.g, chip.errorRed.b, 0.14)
                        Icon { anchors.centerIn: parent; name: "exclamationmark.triangle.fill"; size: 14; color: chip.errorRed }
                    }
                    SummaryProgressRing {
                        visible: !chipModel.failed
                        progress: chipModel.progress
                        size: 34
                        line: 3
                        tint: chipModel.paused ? Theme.textMuted : Theme.velmoraBlue
                    }
                }
                Column {
                    anchors.verticalCenter: parent.verticalCenter
                    width: cardRow.width - 34 - action.width - 2 * cardRow.spacing - 14
                    spacing: 2
                    Text { text: chipModel.cardTitle; textFormat: Text.PlainText; font.pixelSize: 13; font.weight: Font.DemiBold; color: Theme.textPrimary }
                    Text {
                        width: parent.width
                        text: chipModel.cardSubtitle
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font.pixelSize: 11
                        color: Theme.textSecondary
                    }
                }
                Item { width: 14; height: 1 }
                Item {
                    id: action
                    anchors.verticalCenter: parent.verticalCenter
                    width: chipModel.failed ? retryButton.width : 26
                    height: 26
                    Rectangle {
                        id: retryButton
                        visible: chipModel.failed
                        width: retryText.implicitWidth + 24 + 15
                        height: 26
                        radius: 13
                        color: chip.errorRed
                        Row {
                            anchors.centerIn: parent
                            spacing: 5
                            Icon { anchors.verticalCenter: parent.verticalCenter; name: "arrow.clockwise"; size: 10; color: "white" }
                            Text { id: retryText; text: qsTr("Retry"); textFormat: Text.PlainText; font.pixelSize: 12; font.weight: Font.DemiBold; color: "white" }
                        }
                        TapHandler { onTapped: chipModel.retry() }
                    }
                    Rectangle {
                        visible: !chipModel.failed
                        width: 26; height: 26; radius: 13
                        color: Theme.chipBackground
                        Accessible.name: chipModel.pauseButtonLabel
                        Icon { anchors.centerIn: parent; name: chipModel.paused ? "play.fill" : "pause.fill"; size: 11; color: Theme.textSecondary }
                        TapHandler { onTapped: chipModel.pauseOrResume() }
                    }
                }
            }
        }
    }
}
