import QtQuick
import Velmora.Design
import Velmora.Reference.States

// Value 10: a download row whose pause button works; paused, it holds at 62 %.
Rectangle {
    id: row
    required property real progress
    property bool paused: false
    readonly property real shown: paused ? 0.62 : progress
    implicitWidth: 480
    implicitHeight: 64
    radius: 14
    color: Theme.appBackground
    border.width: 1
    border.color: Theme.cardBorder
    BGGlyphDisc {
        id: disc
        x: 16
        anchors.verticalCenter: parent.verticalCenter
        symbol: row.paused ? "pause.fill" : "arrow.down"
    }
    Column {
        x: disc.x + disc.width + 14
        width: toggle.x - 14 - x
        anchors.verticalCenter: parent.verticalCenter
        spacing: 6
        Item {
            width: parent.width
            height: title.implicitHeight
            Text {
                id: title
                text: qsTr("Summary model")
                textFormat: Text.PlainText
                font.pixelSize: 13; font.weight: Font.DemiBold
                color: Theme.textPrimary
            }
            Text {
                objectName: "pauseStatus"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                text: row.paused ? qsTr("Paused · %1").arg(BackgroundDownload.sizeLabel(row.shown))
                                 : BackgroundDownload.percentLabel(row.shown) + qsTr(" · 2.4 MB/s · ")
                                   + BackgroundDownload.etaLabel(row.shown)
                textFormat: Text.PlainText
                font.pixelSize: 11
                color: Theme.textSecondary
            }
        }
        BGBar {
            width: parent.width; height: 6
            progress: row.shown
            tint: row.paused ? Theme.textMuted : Theme.velmoraBlue
        }
    }
    Rectangle {
        id: toggle
        objectName: "pauseToggle"
        anchors.right: parent.right
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        width: 32; height: 32; radius: 16
        color: Qt.rgba(Theme.velmoraBlue.r, Theme.velmoraBlue.g, Theme.velmoraBlue.b, 0.12)
        Icon { anchors.centerIn: parent; name: row.paused ? "play.fill" : "pause.fill"; size: 12; color: Theme.velmoraBlue }
        PointingHandHover {}
        TapHandler { onTapped: row.paused = !row.paused }
        Accessible.role: Accessible.Button
        Accessible.name: row.paused ? qsTr("Resume") : qsTr("Pause")
    }
}
