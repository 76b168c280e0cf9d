import QtQuick
import Velmora.Design
import Velmora.Reference.Kit

// Value 9: a red-tinted "Download failed" banner; "Retry" is drawn only.
Rectangle {
    id: banner
    property color red: FolderTileStyle.color("E5484D")
    implicitWidth: 720
    implicitHeight: row.implicitHeight + 24
    color: Theme.dark ? "#3A1B1B" : "#FEF2F2"
    Row {
        id: row
        x: 18
        width: parent.width - 36
        anchors.verticalCenter: parent.verticalCenter
        spacing: 14
        Rectangle {
            id: badge
            anchors.verticalCenter: parent.verticalCenter
            width: 32; height: 32; radius: 16
            color: Qt.rgba(banner.red.r, banner.red.g, banner.red.b, 0.14)
            Icon { anchors.centerIn: parent; name: "exclamationmark.triangle.fill"; size: 14; color: banner.red }
        }
        Column {
            anchors.verticalCenter: parent.verticalCenter
            width: row.width - badge.width - retry.width - 16 - 3 * 14
            spacing: 2
            Text {
                text: qsTr("Download failed")
                textFormat: Text.PlainText
                font.pixelSize: 13; font.weight: Font.DemiBold
                color: Theme.textPrimary
            }
            Text {
                width: parent.width
                text: qsTr("Something went wrong with the file.")
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.pixelSize: 11
                color: Theme.textSecondary
            }
        }
        Item { width: 16; height: 1 }
        Rectangle {
            id: retry
            anchors.verticalCenter: parent.verticalCenter
            width: retryRow.implicitWidth + 28
            height: retryRow.implicitHeight + 14
            radius: height / 2
            color: banner.red
            Row {
                id: retryRow
                anchors.centerIn: parent
                spacing: 5
                Icon { anchors.verticalCenter: parent.verticalCenter; name: "arrow.clockwise"; size: 11; color: "white" }
                Text {
                    text: qsTr("Retry")
                    textFormat: Text.PlainText
                    font.pixelSize: 13; font.weight: Font.DemiBold
                    color: "white"
                }
            }
        }
    }
    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width; height: 1
        color: Qt.rgba(banner.red.r, banner.red.g, banner.red.b, 0.3)
    }
}
