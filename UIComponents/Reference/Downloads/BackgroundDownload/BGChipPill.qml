import QtQuick
import Velmora.Design
import Velmora.Reference.States
import Velmora.ModelDownloadViews

// Value 2: a small pill among the top bar's controls.
Rectangle {
    id: chip
    required property real progress
    implicitWidth: row.implicitWidth + 20
    implicitHeight: row.implicitHeight + 10
    radius: height / 2
    color: Theme.controlSurface
    border.width: 1
    border.color: Theme.border
    Row {
        id: row
        anchors.centerIn: parent
        spacing: 7
        SummaryProgressRing { anchors.verticalCenter: parent.verticalCenter; progress: chip.progress; size: 16; line: 2 }
        Text {
            objectName: "chipText"
            anchors.verticalCenter: parent.verticalCenter
            text: qsTr("Setting up AI · %1").arg(BackgroundDownload.percentLabel(chip.progress))
            textFormat: Text.PlainText
            font.pixelSize: 12; font.weight: Font.Medium
            color: Theme.textBody
        }
    }
}
