import QtQuick
import Velmora.Design
import Velmora.Reference.WhatsNew
import Velmora.Settings

// The short features as one run of text each, "Title — blurb", with
// dividers between the rows.
WhatsNewLayoutFrame {
    id: card
    objectName: "whatsNewCompactListCard"
    width: 440
    bottomPadding: 14
    headerGap: 18

    Column {
        width: parent.width
        Repeater {
            model: WhatsNewSamples.compactRows
            Column {
                id: entry
                required property var modelData
                required property int index
                width: parent.width
                Rectangle {
                    objectName: "compactDivider"
                    visible: entry.index > 0
                    width: parent.width
                    height: 1
                    color: Qt.rgba(Theme.border.r, Theme.border.g, Theme.border.b, 0.6)
                }
                Row {
                    width: parent.width
                    topPadding: 12
                    bottomPadding: 12
                    spacing: 12
                    Item {
                        width: 20
                        height: 20
                        WhatsNewGlyph { anchors.centerIn: parent; name: entry.modelData.icon; size: 16; color: Theme.velmoraBlue }
                    }
                    Text {
                        objectName: "compactLine"
                        width: parent.width - 32
                        wrapMode: Text.WordWrap
                        // The two runs differ in weight and colour only; the texts are escaped.
                        textFormat: Text.StyledText
                        text: "<b><font color=\"" + Theme.textPrimary + "\">" + escaped(entry.modelData.title) + "</font></b>"
                              + "<font color=\"" + Theme.textSecondary + "\"> \u2014 " + escaped(entry.modelData.blurb) + "</font>"
                        font.pixelSize: 14
                        function escaped(s) { return s.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;") }
                    }
                }
            }
        }
    }
}
