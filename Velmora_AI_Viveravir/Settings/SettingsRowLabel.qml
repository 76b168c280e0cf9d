import QtQuick
import Velmora.Design
import Velmora.Settings

// A row's title (with its help dot) and optional subtitle.
Column {
    id: label
    property string title: ""
    property string subtitle: ""
    property string help: ""
    spacing: 4

    Row {
        spacing: 6
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: label.title
            textFormat: Text.PlainText
            font.pixelSize: 13
            font.weight: Font.DemiBold
            color: Theme.textPrimary
        }
        SettingsHelpDot {
            anchors.verticalCenter: parent.verticalCenter
            visible: label.help.length > 0
            text: label.help
        }
    }
    Text {
        width: label.width
        visible: label.subtitle.length > 0
        text: label.subtitle
        textFormat: Text.PlainText
        wrapMode: Text.WordWrap
        font.pixelSize: 12
        color: Theme.textSecondary
    }
}
