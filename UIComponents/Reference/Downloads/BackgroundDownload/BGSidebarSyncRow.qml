import QtQuick
import Velmora.Design
import Velmora.Reference.States
import Velmora.ModelDownloadViews

// Value 3: the sidebar's foot row; its host adds padding and background.
Item {
    id: syncRow
    required property real progress
    implicitWidth: 200
    implicitHeight: Math.max(22, texts.implicitHeight)
    SummaryProgressRing {
        id: ring
        anchors.verticalCenter: parent.verticalCenter
        progress: syncRow.progress; size: 22; line: 2.5
    }
    Column {
        id: texts
        x: ring.width + 10
        width: parent.width - x - 10 - percent.width
        anchors.verticalCenter: parent.verticalCenter
        spacing: 4
        Text {
            width: parent.width
            text: qsTr("Downloading summary AI")
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font.pixelSize: 12; font.weight: Font.Medium
            color: Theme.textBody
        }
        BGBar { width: parent.width; height: 4; progress: syncRow.progress }
    }
    Text {
        id: percent
        objectName: "syncPercent"
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        text: BackgroundDownload.percentLabel(syncRow.progress)
        textFormat: Text.PlainText
        font.pixelSize: 11; font.weight: Font.Medium
        color: Theme.textMuted
    }
}
