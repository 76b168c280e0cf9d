import QtQuick
import Velmora.ModelDownloadViews
import Velmora.ModelCatalog
import Velmora.Design

// The summary model's download in the main window's top bar: a pill with
// a ring and the percentage, or a pill with the way out (a red Retry after
// a failure, a plain one while offline, Download for a deleted model);
// hovering or clicking it drops a card with the size, the time left and
// pause or resume, or the reason and the same way out.
Item {
    id: chip
    objectName: "summaryDownloadChip"
    required property SummaryDownloadChipModel model
    readonly property color errorRed: "#E5484D"
    // Offline or missing is news with a way out; only a failure is red.
    readonly property color actionTint: chip.model.alarming ? errorRed : Theme.textBody
    readonly property string actionIcon: chip.model.missing ? "arrow.down.circle" : chip.model.offline ? "wifi.slash" : "arrow.clockwise"
    visible: model !== null && model.shown
    implicitWidth: pill.width
    implicitHeight: pill.height

    Rectangle {
        id: pill
        objectName: "summaryDownloadPill"
        width: (chip.model.blocked ? retryRow.implicitWidth + 20 : progressRow.implicitWidth + 15)
        height: 26
        radius: height / 2
        color: chip.model.alarming ? Qt.rgba(chip.errorRed.r, chip.errorRed.g, chip.errorRed.b, 0.1) : Theme.controlSurface
        border.width: 1
        border.color: chip.model.alarming ? Qt.rgba(chip.errorRed.r, chip.errorRed.g, chip.errorRed.b, 0.35) : Theme.border
        Accessible.name: chip.model.pillAccessibleName
        Accessible.ignored: !visible
        Row {
            id: progressRow
            visible: !chip.model.blocked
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
            visible: chip.model.blocked
            x: 9
            anchors.verticalCenter: parent.verticalCenter
            spacing: 6
            Icon { anchors.verticalCenter: parent.verticalCenter; name: chip.actionIcon; size: 11; color: chip.actionTint }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: chip.model.pillText
                textFormat: Text.PlainText
                font.pixelSize: 12
                font.weight: Font.DemiBold
                color: chip.actionTint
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
                        visible: chip.model.alarming
                        anchors.fill: parent
                        radius: 17
                        color: Qt.rgba(chip.errorRed.r, chip.errorRed.g, chip.errorRed.b, 0.14)
                        Icon { anchors.centerIn: parent; name: "exclamationmark.triangle.fill"; size: 14; color: chip.errorRed }
                    }
                    Rectangle {
                        visible: chip.model.blocked && !chip.model.alarming
                        anchors.fill: parent
                        radius: 17
                        color: Theme.chipBackground
                        Icon { anchors.centerIn: parent; name: chip.actionIcon; size: 14; color: Theme.textSecondary }
                    }
                    SummaryProgressRing {
                        visible: !chip.model.blocked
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
                    width: chip.model.blocked ? retryButton.width : 26
                    height: 26
                    Rectangle {
                        id: retryButton
                        objectName: "summaryDownloadAction"
                        visible: chip.model.blocked
                        width: retryText.implicitWidth + 24 + 15
                        height: 26
                        radius: 13
                        color: chip.model.alarming ? chip.errorRed : Theme.velmoraBlue
                        Accessible.role: Accessible.Button
                        Accessible.name: chip.model.actionLabel
                        Accessible.onPressAction: chip.model.missing ? chip.model.download() : chip.model.retry()
                        Accessible.ignored: !visible
                        Row {
                            anchors.centerIn: parent
                            spacing: 5
                            Icon { anchors.verticalCenter: parent.verticalCenter; name: chip.model.missing ? "arrow.down.circle" : "arrow.clockwise"; size: 10; color: "white" }
                            Text { id: retryText; text: chip.model.actionLabel; textFormat: Text.PlainText; font.pixelSize: 12; font.weight: Font.DemiBold; color: "white" }
                        }
                        TapHandler { onTapped: chip.model.missing ? chip.model.download() : chip.model.retry() }
                    }
                    Rectangle {
                        visible: !chip.model.blocked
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
