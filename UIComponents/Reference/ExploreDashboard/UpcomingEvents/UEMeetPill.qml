import QtQuick
import Velmora.Design
import Velmora.Reference.ExplorationKit

// The badge of a meeting with an online call: a camera and "Meet" in green
// on a faint green capsule. A label, not a button.
Item {
    objectName: "ueMeetPill"
    implicitWidth: pillRow.implicitWidth + 14
    implicitHeight: pillRow.implicitHeight + 4

    ContinuousRectangle {
        anchors.fill: parent
        capsule: true
        color: Qt.rgba(Theme.tagAccounting.r, Theme.tagAccounting.g, Theme.tagAccounting.b, 0.12)
    }
    Row {
        id: pillRow
        anchors.centerIn: parent
        spacing: 4
        Icon {
            anchors.verticalCenter: parent.verticalCenter
            name: "video.fill"
            size: 9
            lineWidth: ExplorationGallery.symbolStroke(Font.Normal)
            color: Theme.tagAccounting
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            textFormat: Text.PlainText
            text: qsTr("Meet")
            font.pixelSize: 11
            font.weight: Font.Medium
            color: Theme.tagAccounting
        }
    }
}
