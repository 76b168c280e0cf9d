import QtQuick
import Velmora.Design
import Velmora.Reference.States
import Velmora.ModelDownloadViews

// Value 4: a floating card at the window's bottom right; its symbols are drawn only.
Item {
    id: toast
    required property real progress
    implicitWidth: 340
    implicitHeight: row.implicitHeight + 24
    ShadowLayer { source: card; blur: 16; offsetY: 6; color: Qt.rgba(0, 0, 0, 0.12) }
    Rectangle {
        id: card
        anchors.fill: parent
        radius: 14
        color: Theme.appBackground
        border.width: 1
        border.color: Theme.cardBorder
    }
    Row {
        id: row
        x: 14
        width: parent.width - 28
        anchors.verticalCenter: parent.verticalCenter
        spacing: 12
        SummaryProgressRing { id: ring; anchors.verticalCenter: parent.verticalCenter; progress: toast.progress; size: 34; line: 3 }
        Column {
            id: texts
            anchors.verticalCenter: parent.verticalCenter
            spacing: 2
            Text {
                text: qsTr("Downloading summary AI")
                textFormat: Text.PlainText
                font.pixelSize: 13; font.weight: Font.DemiBold
                color: Theme.textPrimary
            }
            Text {
                objectName: "toastLine"
                text: BackgroundDownload.percentLabel(toast.progress) + " · " + BackgroundDownload.etaLabel(toast.progress)
                textFormat: Text.PlainText
                font.pixelSize: 11
                color: Theme.textSecondary
            }
        }
        Item { width: Math.max(14, row.width - ring.width - texts.width - 26 - 22 - 4 * 12); height: 1 }
        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            width: 26; height: 26; radius: 13
            color: Theme.chipBackground
            Icon { anchors.centerIn: parent; name: "pause.fill"; size: 11; color: Theme.textSecondary }
        }
        Item {
            anchors.verticalCenter: parent.verticalCenter
            width: 22; height: 22
            Icon { anchors.centerIn: parent; name: "xmark"; size: 10; color: Theme.textMuted }
        }
    }
}
