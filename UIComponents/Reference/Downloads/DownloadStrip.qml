import QtQuick
import Velmora.Design
import Velmora.Reference.Downloads

// The blue download strip under the top bar: a disc, a title over a status
// line, a 200-point bar, a note that gives way first, and "Hide".
Rectangle {
    id: banner
    property real progress: 0
    property string title
    property string status
    property string note
    property bool keepsSliver: true
    property int barDuration: 200
    // Only a working strip's Hide reacts.
    property bool hideWorks: false
    signal hideRequested()
    implicitHeight: row.implicitHeight + 24
    implicitWidth: 720
    color: Theme.dark ? "#16213A" : "#EBF5FF"

    Row {
        id: row
        x: 18
        width: parent.width - 36
        anchors.verticalCenter: parent.verticalCenter
        spacing: 14
        BGGlyphDisc { id: disc; anchors.verticalCenter: parent.verticalCenter; symbol: "arrow.down" }
        Column {
            id: texts
            anchors.verticalCenter: parent.verticalCenter
            spacing: 2
            Text {
                text: banner.title
                textFormat: Text.PlainText
                font.pixelSize: 13; font.weight: Font.DemiBold
                color: Theme.textPrimary
            }
            Text {
                objectName: "stripStatus"
                text: banner.status
                textFormat: Text.PlainText
                font.pixelSize: 11
                color: Theme.textSecondary
            }
        }
        // The bar keeps its 200 points; the note beside it gives way first.
        Item {
            width: Math.max(16, row.width - disc.width - texts.width - 200 - note.implicitWidth - hide.width - 5 * 14)
            height: 1
        }
        BGBar {
            anchors.verticalCenter: parent.verticalCenter
            width: 200; height: 8
            progress: banner.progress
            keepsSliver: banner.keepsSliver
            duration: banner.barDuration
        }
        Text {
            id: note
            objectName: "stripNote"
            anchors.verticalCenter: parent.verticalCenter
            width: Math.max(0, Math.min(implicitWidth, row.width - disc.width - texts.width - 200 - 16 - hide.width - 5 * 14))
            text: banner.note
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font.pixelSize: 11
            color: Theme.textSecondary
        }
        Row {
            id: hide
            objectName: "stripHide"
            anchors.verticalCenter: parent.verticalCenter
            leftPadding: 4
            spacing: 4
            Text {
                text: qsTr("Hide")
                textFormat: Text.PlainText
                font.pixelSize: 12; font.weight: Font.Medium
                color: Theme.textSecondary
            }
            Icon { anchors.verticalCenter: parent.verticalCenter; name: "chevron.up"; size: 9; color: Theme.textSecondary }
            PointingHandHover { enabled: banner.hideWorks }
            TapHandler { enabled: banner.hideWorks; onTapped: banner.hideRequested() }
            Accessible.role: banner.hideWorks ? Accessible.Button : Accessible.StaticText
            Accessible.name: qsTr("Hide download banner")
        }
    }
    Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: Theme.border }
}
