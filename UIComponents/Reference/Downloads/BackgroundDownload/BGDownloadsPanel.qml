import QtQuick
import Velmora.Design
import Velmora.Reference.States

// Value 6: a floating "MODELS" panel at the top right.
Item {
    id: panel
    required property real progress
    implicitWidth: 320
    implicitHeight: content.implicitHeight + 28
    ShadowLayer { source: card; blur: 14; offsetY: 5; color: Qt.rgba(0, 0, 0, 0.1) }
    Rectangle {
        id: card
        anchors.fill: parent
        radius: 14
        color: Theme.appBackground
        border.width: 1
        border.color: Theme.cardBorder
    }
    component ModelHeader: Item {
        id: header
        property string symbol
        property color symbolColor
        property string title
        property string trailing
        property color trailingColor
        width: parent.width
        implicitHeight: 20
        Icon { id: glyph; anchors.verticalCenter: parent.verticalCenter; name: header.symbol; size: 16; color: header.symbolColor }
        Text {
            x: glyph.width + 10
            anchors.verticalCenter: parent.verticalCenter
            text: header.title
            textFormat: Text.PlainText
            font.pixelSize: 13; font.weight: Font.Medium
            color: Theme.textPrimary
        }
        Text {
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            text: header.trailing
            textFormat: Text.PlainText
            font.pixelSize: 12; font.weight: Font.Medium
            color: header.trailingColor
        }
    }
    Column {
        id: content
        x: 14; y: 14
        width: parent.width - 28
        Text {
            bottomPadding: 10
            text: qsTr("MODELS")
            textFormat: Text.PlainText
            font.pixelSize: 10; font.weight: Font.Bold; font.letterSpacing: 0.6
            color: Theme.textMuted
        }
        ModelHeader {
            symbol: "checkmark.circle.fill"; symbolColor: "#1FA98A"
            title: qsTr("Transcription model"); trailing: qsTr("Ready"); trailingColor: "#1FA98A"
        }
        Item {
            width: parent.width; height: 21
            Rectangle { anchors.verticalCenter: parent.verticalCenter; width: parent.width; height: 1; color: Theme.border }
        }
        ModelHeader {
            symbol: "arrow.down.circle.fill"; symbolColor: Theme.velmoraBlue
            title: qsTr("Summary model"); trailing: BackgroundDownload.percentLabel(panel.progress)
            trailingColor: Theme.textSecondary
        }
        Column {
            width: parent.width
            topPadding: 6
            spacing: 4
            BGBar { width: parent.width; height: 5; progress: panel.progress }
            Text {
                objectName: "panelDetail"
                text: BackgroundDownload.sizeLabel(panel.progress) + " · " + BackgroundDownload.etaLabel(panel.progress)
                textFormat: Text.PlainText
                font.pixelSize: 11
                color: Theme.textMuted
            }
        }
    }
}
