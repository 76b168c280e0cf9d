import QtQuick
import QtQuick.Layouts
import Velmora.Design

// Mock-up: one muted line with a brand dot, a plain message, a text link and a close glyph.
Item {
    id: root
    objectName: "thinStripVariant"
    width: parent ? parent.width : 0
    height: row.implicitHeight + 18

    // The bottom line lies under the border, which draws it.
    ContinuousRectangle {
        anchors.fill: parent
        radius: 8
        color: Theme.surfaceMuted
        borderColor: Theme.border
        borderWidth: 1
    }
    RowLayout {
        id: row
        x: 14
        width: root.width - 28
        anchors.verticalCenter: parent.verticalCenter
        spacing: 10
        Rectangle { width: 7; height: 7; radius: 3.5; color: Theme.velmoraBlue }
        Text {
            textFormat: Text.PlainText
            text: qsTr("A new version of Velmora is available")
            font.pixelSize: 12
            color: Theme.textBody
        }
        Item { Layout.fillWidth: true; Layout.minimumWidth: 12 }
        Text {
            textFormat: Text.PlainText
            text: qsTr("Update now")
            font.pixelSize: 12
            font.weight: Font.Medium
            color: Theme.velmoraBlue
        }
        Icon { objectName: "variantClose"; name: "xmark"; size: 11; color: Theme.icon }
    }
}
