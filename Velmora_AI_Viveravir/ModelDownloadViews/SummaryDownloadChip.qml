import QtQuick
import Velmora.ModelDownloadViews
import Velmora.ModelCatalog
import Velmora.Design

// The summary model's download in the main window's top bar: a pill with
// a ring and the percentage, or a red retry pill; hovering or clicking it
// drops a card with the size, the time left and pause or resume.
Item {
    id: chip
    objectName: "summaryDownloadChip"
    required property SummaryDownloadChipModel model
    readonly property color errorRed: "#E5484D"
    visible: model !== null && model.shown
    implicitWidth: pill.width
    implicitHeight: pill.height

    Rectangle {
        id: pill
        objectName: "summaryDownloadPill"
        width: (chip.model.failed ? retryRow.implicitWidth + 20 : progressRow.implicitWidth + 15)
        height: 26
        radius: height / 2
        color: chip.model.failed ? Qt.rgba(chip.errorRed.r, chip.errorRed.g, chip.errorRed.b, 0.1) : Theme.controlSurface
        border.width: 1
        border.color: chip.model.failed ? Qt.rgba(chip.errorRed.r, chip.errorRed.g, chip.errorRed.b, 0.35) : Theme.border
        Accessible.name: chip.model.pillAccessibleName
        Accessible.ignored: !visible
        Row {
            id: progressRow
            visible: !chip.model.failed
            x: 5
            anchors.verticalCenter: parent.verticalCenter
            spacing: 7
            SummaryProgressRing {
                anchors.verticalCenter: parent.verticalCenter
                progress: chip.model.progress
                size: 16
                line: 2
                tint: chip.model.paused ? Theme.textMuted : Theme.velmoraBlue
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: chip.model.pillText
                textFormat: Text.PlainText
                font.pixelSize: 12
                font.weight: Font.Medium
                color: Theme.textBody
            }
        }
        Row {
            id: retryRow
            visible: chip.model.failed
            x: 9
            anchors.verticalCenter: parent.verticalCenter
            spacing: 6
            Icon { anchors.verticalCenter: parent.verticalCenter; name: "arrow.clockwise"; size: 11; color: chip.errorRed }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: chip.model.pillText
                textFormat: Text.PlainText
                font.pixelSize: 12
                font.weight: Font.DemiBold
                color: chip.errorRed
            }
        }
        HoverHandler { onHoveredChanged: chip.model.setPillHover(hovered) }
        TapHandler { onTapped: chip.model.pillClicked() }
    }

    // The card, hung from the pill's right edge; its top strip bridges the pointer.
    Item {
        id: cardArea
        objectName: "summaryDownloadCard"
        visible: chip.model.cardShown
        x: pill.width - width
        y: 26
        width: 344
        height: card.height + 10
        z: 10
        HoverHandler { onHoveredChanged: chip.model.setCardHover(hovered) }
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
                        visible: chip.model.failed
                        anchors.fill: parent
                        radius: 17
                        color: Qt.rgba(chip.errorRed.r, chip.errorRed.g, chip.errorRed.b, 0.14)
                        Icon { anchors.centerIn: parent; name: "exclamationmark.triangle.fill"; size: 14; color: chip.errorRed }
                    }
                    SummaryProgressRing {
                        visible: !chip.model.failed
                        progress: chip.model.progress
                        size: 34
                        line: 3
                        tint: chip.model.paused ? Theme.textMuted : Theme.velmoraBlue
                    }
                }
                Column {
                    anchors.verticalCenter: parent.verticalCenter
                    width: cardRow.width - 34 - action.width - 2 * cardRow.spacing - 14
                    spacing: 2
                    Text { text: chip.model.cardTitle; textFormat: Text.PlainText; font.pixelSize: 13; font.weight: Font.DemiBold; color: Theme.textPrimary }
                    Text {
                        width: parent.width
                        text: chip.model.cardSubtitle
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
                    width: chip.model.failed ? retryButton.width : 26
                    height: 26
                    Rectangle {
                        id: retryButton
                        visible: chip.model.failed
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
                        TapHandler { onTapped: chip.model.retry() }
                    }
                    Rectangle {
                        visible: !chip.model.failed
                        width: 26; height: 26; radius: 13
                        color: Theme.chipBackground
                        Accessible.role: Accessible.Button
                        Accessible.name: chip.model.pauseButtonLabel
                        Accessible.onPressAction: chip.model.pauseOrResume()
                        Accessible.ignored: !visible
                        Icon { anchors.centerIn: parent; name: chip.model.paused ? "play.fill" : "pause.fill"; size: 11; color: Theme.textSecondary }
                        TapHandler { onTapped: chip.model.pauseOrResume() }
                    }
                }
            }
        }
    }
}
