import QtQuick
import QtQuick.Layouts
import Velmora.Updates
import Velmora.Design

// Mock-up: the amber card of a required update, with no way to dismiss it.
Item {
    id: root
    objectName: "requiredCardVariant"
    width: parent ? parent.width : 0
    height: row.implicitHeight + 28

    RequiredVariantSurface { anchors.fill: parent; radius: 14 }
    RowLayout {
        id: row
        x: 16
        width: root.width - 32
        anchors.verticalCenter: parent.verticalCenter
        spacing: 12
        UpdateRequiredBadge { size: 34; glyph: 15 }
        Column {
            spacing: 2
            Text {
                textFormat: Text.PlainText
                text: qsTr("Update required")
                font.pixelSize: 13
                font.weight: Font.DemiBold
                color: Theme.textPrimary
            }
            Text {
                textFormat: Text.PlainText
                text: qsTr("Update to keep using Velmora · 84 MB")
                font.pixelSize: 11
                color: UpdatePalette.color(UpdatePalette.Color.amberText, Theme.dark)
            }
        }
        Item { Layout.fillWidth: true; Layout.minimumWidth: 12 }
        UpdateMockPill { text: qsTr("Update now"); fill: UpdatePalette.color(UpdatePalette.Color.amber, Theme.dark) }
    }
}
