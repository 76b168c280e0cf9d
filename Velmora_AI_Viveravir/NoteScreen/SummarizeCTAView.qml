import QtQuick
import Velmora.ModelDownloadViews
import Velmora.NoteScreen
import Velmora.ModelCatalog
import Velmora.Design

// The Summary tab of a finished note without a summary: an invitation to
// summarise, or the model's download while the model is not on disk.
Item {
    id: cta
    objectName: "summarizeCTA"
    property bool summaryReady: false
    property bool autoSummarize: true
    // The summary model's download in words; none in a bare view.
    property SummaryDownloadChipModel download: null
    signal summarize()
    implicitHeight: stack.implicitHeight
    readonly property bool downloadFailed: download !== null && download.failed
    readonly property bool modelMissing: download !== null && download.missing
    readonly property color errorRed: "#E5484D"

    Column {
        id: stack
        anchors.centerIn: parent
        width: parent.width
        spacing: 16
        Item {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 54; height: cta.summaryReady ? 44 : 54
            Rectangle {
                visible: cta.summaryReady
                anchors.centerIn: parent
                width: 44; height: 44; radius: 22
                color: Qt.rgba(9 / 255, 90 / 255, 233 / 255, 0.1)
                Icon { anchors.centerIn: parent; name: "sparkles"; size: 18; color: "#095AE9" }
            }
            Rectangle {
                objectName: "summaryFailedIcon"
                visible: !cta.summaryReady && cta.downloadFailed
                anchors.centerIn: parent
                width: 54; height: 54; radius: 27
                color: Qt.rgba(cta.errorRed.r, cta.errorRed.g, cta.errorRed.b, 0.14)
                Icon { anchors.centerIn: parent; name: "exclamationmark.triangle.fill"; size: 20; color: cta.errorRed }
            }
            SummaryProgressRing {
                visible: !cta.summaryReady && !cta.downloadFailed
                anchors.centerIn: parent
                progress: cta.download !== null ? cta.download.progress : 0
                size: 54
                line: 4
                tint: Theme.velmoraBlue
                showPercent: true
            }
        }
        Column {
            width: parent.width
            spacing: 5
            Text {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                objectName: "summarizeCTATitle"
                text: cta.summaryReady ? qsTr("Ready to summarize") : (cta.download !== null ? cta.download.ctaTitle : "")
                textFormat: Text.PlainText
                font.pixelSize: 17
                font.weight: Font.DemiBold
                color: Theme.textPrimary
            }
            Text {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                objectName: "summarizeCTASubtitle"
                text: cta.summaryReady ? qsTr("Generate a summary from this transcript") : (cta.download !== null ? cta.download.ctaSubtitle : "")
                textFormat: Text.PlainText
                font.pixelSize: 13
                color: Theme.textSecondary
            }
        }
        PillButton {
            id: summarizeButton
            objectName: "summarizeButton"
            anchors.horizontalCenter: parent.horizontalCenter
            variant: PillButton.Primary
            size: PillButton.Medium
            enabled: cta.summaryReady
            text: qsTr("Summarize")
            Accessible.role: Accessible.Button
            Accessible.name: text
            contentItem: Row {
                spacing: 6
                Icon { anchors.verticalCenter: parent.verticalCenter; name: "sparkles"; size: 12; color: summarizeButton.textColor }
                Text { anchors.verticalCenter: parent.verticalCenter; text: qsTr("Summarize"); textFormat: Text.PlainText; font.family: Theme.brandFamily; font.pixelSize: 13; font.weight: Font.DemiBold; color: summarizeButton.textColor }
            }
            onClicked: cta.summarize()
        }
        // The way out when the model failed or is missing.
        PillButton {
            objectName: "summaryModelAction"
            visible: !cta.summaryReady && (cta.downloadFailed || cta.modelMissing)
            anchors.horizontalCenter: parent.horizontalCenter
            variant: PillButton.Secondary
            size: PillButton.Medium
            text: cta.downloadFailed ? qsTr("Retry download") : qsTr("Download")
            Accessible.role: Accessible.Button
            Accessible.name: text
            onClicked: cta.downloadFailed ? cta.download.retry() : cta.download.download()
        }
        Text {
            visible: cta.summaryReady && !cta.autoSummarize
            width: parent.width
            topPadding: 4
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: qsTr("Summaries are set to manual. Change this in Settings → General.")
            textFormat: Text.PlainText
            font.pixelSize: 11
            color: Theme.textMuted
        }
    }
}
