import QtQuick
import QtQuick.Layouts
import Velmora.Design

// Mock-up: a top bar with a small "Update" pill beside the settings glyph.
Item {
    id: root
    objectName: "toolbarChipVariant"
    width: parent ? parent.width : 0
    height: row.implicitHeight + 24

    ContinuousRectangle {
        anchors.fill: parent
        radius: 12
        color: Theme.controlSurface
        borderColor: Theme.cardBorder
        borderWidth: 1
    }
    RowLayout {
        id: row
        x: 16
        width: root.width - 32
        anchors.verticalCenter: parent.verticalCenter
        spacing: 10
        ContinuousRectangle {
            Layout.preferredWidth: 220
            Layout.minimumWidth: 220
            Layout.preferredHeight: 28
            radius: 8
            color: Theme.chipBackground
        }
        Item { Layout.fillWidth: true; Layout.minimumWidth: 8 }
        Item {
            Layout.preferredWidth: chipRow.implicitWidth + 22
            Layout.preferredHeight: chipRow.implicitHeight + 10
            ContinuousRectangle { anchors.fill: parent; capsule: true; color: Theme.brandTint }
            Row {
                id: chipRow
                anchors.centerIn: parent
                spacing: 5
                Icon { anchors.verticalCenter: parent.verticalCenter; name: "arrow.up.circle.fill"; size: 13; color: Theme.velmoraBlue }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    textFormat: Text.PlainText
                    text: qsTr("Update")
                    font.pixelSize: 12
                    font.weight: Font.Medium
                    color: Theme.velmoraBlue
                }
            }
        }
        Icon { name: "gearshape"; size: 16; color: Theme.icon }
    }
}
