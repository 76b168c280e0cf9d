pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Velmora.Design
import Velmora.ModelCatalog
import Velmora.Onboarding

// Setting up the on-device models: one row per model with its status,
// progress, size and speed; Pause/Resume and Retry. Showing the page starts
// the downloads; it moves on by itself once its gate opens.
Rectangle {
    id: page
    objectName: "modelDownloadPage"
    required property DownloadProgress downloads
    property bool gatedDownload: false
    property bool showsTimeLeft: true
    property bool offersContinueWithoutSummaries: true
    signal completed()
    signal continueWithoutSummaries()

    readonly property color doneGreen: "#22C55E"
    readonly property color failureRed: "#EF4444"
    readonly property alias model: downloadModel

    color: Theme.appBackground
    opacity: downloadModel.fadingToNextScreen ? 0 : 1
    Behavior on opacity { NumberAnimation { duration: 250; easing.type: Easing.OutQuad } }

    ModelDownloadPageModel {
        id: downloadModel
        progress: page.downloads
        gatedDownload: page.gatedDownload
        showsTimeLeft: page.showsTimeLeft
        offersContinueWithoutSummaries: page.offersContinueWithoutSummaries
        onCompleted: page.completed()
        onContinueWithoutSummaries: page.continueWithoutSummaries()
    }
    Component.onCompleted: downloadModel.pageShown()

    Column {
        id: column
        width: 480
        anchors.centerIn: parent
        spacing: 20

        Text {
            objectName: "downloadTitle"
            text: qsTr("Setting up Velmora")
            textFormat: Text.PlainText
            font: AppFonts.font(Font.Medium, 28)
            color: Theme.textPrimary
        }
        Column {
            spacing: 4
            Text {
                text: qsTr("Downloading the AI to your computer. One time.")
                textFormat: Text.PlainText
                font.pixelSize: 13
                color: Theme.textSecondary
            }
            Text {
                text: qsTr("Everything runs locally after this.")
                textFormat: Text.PlainText
                font.pixelSize: 13
                color: Theme.textSecondary
            }
        }
        Column {
            width: column.width
            spacing: 8
            topPadding: 10
            Text {
                text: qsTr("What's downloading").toUpperCase()
                textFormat: Text.PlainText
                font.pixelSize: 11
                font.weight: Font.DemiBold
                font.letterSpacing: 0.5
                color: Theme.textSecondary
            }
            Repeater {
                model: downloadModel
                delegate: EngineRow { width: column.width }
            }
            Row {
                objectName: "optionalNote"
                visible: downloadModel.showsOptionalNote
                leftPadding: 4
                rightPadding: 4
                topPadding: 2
                spacing: 6
                Icon { y: 1; name: "info.circle"; size: 10; color: Theme.textMuted }
                Text {
                    width: column.width - 24
                    text: qsTr("The summary engine is optional — you can start recording as soon as the transcription engine is ready. It keeps downloading in the background.")
                    textFormat: Text.PlainText
                    wrapMode: Text.WordWrap
                    font.pixelSize: 11
                    color: Theme.textSecondary
                }
            }
        }
        Rectangle {
            objectName: "failureBox"
            visible: downloadModel.hasFailure
            width: column.width
            height: failureRow.implicitHeight + 20
            radius: 8
            // Offline is news with a way out; any other failure is red.
            color: downloadModel.failureIsOffline ? Theme.chipBackground : Qt.rgba(page.failureRed.r, page.failureRed.g, page.failureRed.b, 0.1)
            Row {
                id: failureRow
                x: 10
                y: 10
                width: parent.width - 20
                spacing: 10
                Icon {
                    y: 1
                    name: downloadModel.failureIsOffline ? "wifi.slash" : "exclamationmark.triangle.fill"
                    size: 13
                    color: downloadModel.failureIsOffline ? Theme.textSecondary : page.failureRed
                }
                Text {
                    objectName: "failureMessage"
                    width: parent.width - 23 - retryButton.width - 28
                    text: downloadModel.failureMessage
                    textFormat: Text.PlainText
                    wrapMode: Text.WordWrap
                    font.pixelSize: 12
                    color: Theme.textPrimary
                }
                Item { width: 8; height: 1 }
                PillButton {
                    id: retryButton
                    objectName: "retryDownload"
                    text: qsTr("Retry")
                    variant: PillButton.Secondary
                    onClicked: downloadModel.retry()
                }
            }
        }
        Item {
            width: column.width
            height: controls.implicitHeight + 4
            Row {
                id: controls
                y: 4
                spacing: 8
                PillButton {
                    objectName: "pauseDownload"
                    text: downloadModel.pauseTitle
                    variant: PillButton.Secondary
                    enabled: downloadModel.pauseEnabled
                    onClicked: downloadModel.togglePause()
                }
                PillButton {
                    objectName: "continueWithoutSummaries"
                    visible: downloadModel.canContinueWithoutSummaries
                    text: qsTr("Continue without summaries")
                    variant: PillButton.Secondary
                    onClicked: downloadModel.continueWithoutSummaries()
                }
            }
            Text {
                anchors.right: parent.right
                anchors.verticalCenter: controls.verticalCenter
                text: qsTr("Resumes if you quit")
                textFormat: Text.PlainText
                font.pixelSize: 12
                color: Theme.textMuted
            }
        }
    }

    component EngineRow: Rectangle {
        id: row
        required property int index
        required property string name
        required property string engineDescription
        required property int status
        required property string statusText
        required property string statusIcon
        required property bool preparing
        required property bool showsProgress
        required property real fraction
        required property string byteText

        objectName: "engineRow" + index
        height: rowColumn.implicitHeight + 16
        radius: 8
        color: Theme.surfaceMuted

        Column {
            id: rowColumn
            x: 12
            y: 8
            width: parent.width - 24
            spacing: 6
            Item {
                width: parent.width
                height: 18
                Icon {
                    id: statusGlyph
                    anchors.verticalCenter: parent.verticalCenter
                    x: 1
                    name: row.statusIcon
                    size: 16
                    color: {
                        switch (row.status) {
                        case ModelDownloadState.EngineStatus.downloading: return Theme.velmoraBlue
                        case ModelDownloadState.EngineStatus.paused: return Theme.textMuted
                        case ModelDownloadState.EngineStatus.complete: return page.doneGreen
                        case ModelDownloadState.EngineStatus.failed: return downloadModel.failureIsOffline ? Theme.textMuted : page.failureRed
                        default: return Theme.icon
                        }
                    }
                }
                Text {
                    x: 28
                    anchors.verticalCenter: parent.verticalCenter
                    text: row.name
                    textFormat: Text.PlainText
                    font.pixelSize: 13
                    font.weight: Font.Medium
                    color: Theme.textPrimary
                }
                Text {
                    objectName: "statusText"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    text: row.statusText
                    textFormat: Text.PlainText
                    font.pixelSize: 11
                    color: Theme.textMuted
                }
            }
            Text {
                x: 28
                width: parent.width - 28
                text: row.engineDescription
                textFormat: Text.PlainText
                wrapMode: Text.WordWrap
                font.pixelSize: 11
                color: Theme.textSecondary
            }
            ProgressBar {
                id: bar
                visible: row.showsProgress
                x: 28
                width: parent.width - 28
                height: 4
                indeterminate: row.preparing
                from: 0
                to: 1
                value: row.fraction
                background: Rectangle { radius: 2; color: Theme.cardBorder }
                contentItem: Item {
                    clip: true
                    readonly property color fill: Qt.rgba(Theme.velmoraBlue.r, Theme.velmoraBlue.g, Theme.velmoraBlue.b, 0.7)
                    Rectangle {
                        visible: !bar.indeterminate
                        width: bar.visualPosition * parent.width
                        height: parent.height
                        radius: 2
                        color: parent.fill
                    }
                    // Indeterminate: a short band sweeping across.
                    Rectangle {
                        visible: bar.indeterminate
                        width: parent.width * 0.3
                        height: parent.height
                        radius: 2
                        color: parent.fill
                        NumberAnimation on x {
                            running: bar.indeterminate && bar.visible
                            from: -bar.width * 0.3
                            to: bar.width
                            duration: 1200
                            loops: Animation.Infinite
                        }
                    }
                }
            }
            Text {
                objectName: "byteText"
                visible: row.showsProgress && !row.preparing
                x: 28
                text: row.byteText
                textFormat: Text.PlainText
                font.pixelSize: 10
                color: Theme.textMuted
            }
        }
    }
}
