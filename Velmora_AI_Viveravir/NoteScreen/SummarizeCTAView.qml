import QtQuick
import Velmora
import Velmora.ModelCatalog
import Velmora.Design

// The Summary tab of a finished note without a summary: an invitation to
// summarise, or the model's download while the model is not on disk.
Item {
    id: cta
    objectName: "summarizeCTA"
    property bool summaryReady: false
    property bool autoSummarize: true
    property ModelDownloadState downloads: null
    signal summarize()
    implicitHeight: stack.implicitHeight

    SummaryDownloadChipModel { id: progress; downloads: cta.downloads }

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
            SummaryProgressRing {
                visible: !cta.summaryReady
                anchors.centerIn: parent
                progress: progress.progress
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
                text: cta.summaryReady ? qsTr("Ready to summarize") : qsTr("Downloading AI summary model…")
                textFormat: Text.PlainText
                font.pixelSize: 17
                font.weight: Font.DemiBold
                color: Theme.textPrimary
            }
            Text {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: cta.summaryReady ? qsTr("Generate a summary from this transcript") : qsTr("You can summarize once it's done")
                textFormat: Text.PlainText
                font.pixelSize: 13
                color: Theme.textSecondary
            }
        }
        PillButton {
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
                Icon { anchors.verticalCenter: parent.verticalCenter; name: "sparkles"; size: 12; color: parent.parent.textColor }
                Text { anchors.verticalCenter: parent.verticalCenter; text: qsTr("Summarize"); textFormat: Text.PlainText; font.pixelSize: 13; font.weight: Font.DemiBold; color: parent.parent.textColor }
            }
            onClicked: cta.summarize()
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
