import QtQuick
import QtQuick.Layouts
import Velmora.Updates
import Velmora.Design

// Mock-up: the amber strip of a required update, with no way to dismiss it.
Item {
    id: root
    objectName: "requiredStripVariant"
    width: parent ? parent.width : 0
    height: row.implicitHeight + 22

    RequiredVariantSurface { anchors.fill: parent; radius: 8 }
    RowLayout {
        id: row
        x: 14
        width: root.width - 28
        anchors.verticalCenter: parent.verticalCenter
        spacing: 12
        UpdateRequiredBadge { size: 22; glyph: 11 }
        Text {
            textFormat: Text.PlainText
            text: qsTr("Update required — this version is no longer supported")
            font.pixelSize: 12
            font.weight: Font.Medium
            color: UpdatePalette.color(UpdatePalette.Color.amberText, Theme.dark)
        }
        Item { Layout.fillWidth: true; Layout.minimumWidth: 12 }
        UpdateMockPill { text: qsTr("Update now"); fill: UpdatePalette.color(UpdatePalette.Color.amber, Theme.dark) }
    }
}
