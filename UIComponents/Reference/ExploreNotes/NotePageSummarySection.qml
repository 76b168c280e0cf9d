pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Velmora.Design

// One section of a mock summary: "#" and the title, then its bullets, each
// wrapping with 3 of extra line spacing and followed by its citation chip
// (none when the citation is 0). `bullets` holds [text, citation].
ColumnLayout {
    id: section
    property string title
    property var bullets: []
    objectName: "summarySection"
    Layout.fillWidth: true
    spacing: 10

    Row {
        spacing: 8
        Text { textFormat: Text.PlainText; text: "#"; font.pixelSize: 16; color: Theme.token("textMuted", false) }
        Text {
            textFormat: Text.PlainText
            text: section.title
            font.pixelSize: 16
            font.bold: true
            color: Theme.token("textPrimary", false)
        }
    }
    ColumnLayout {
        Layout.fillWidth: true
        spacing: 8
        Repeater {
            model: section.bullets
            RowLayout {
                id: bullet
                required property var modelData
                Layout.fillWidth: true
                spacing: 12
                Rectangle {
                    Layout.alignment: Qt.AlignTop
                    Layout.topMargin: 8
                    implicitWidth: 5
                    implicitHeight: 5
                    radius: 2.5
                    color: Theme.token("textBody", false)
                }
                RowLayout {
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignTop
                    spacing: 6
                    Text {
                        id: bulletText
                        Layout.fillWidth: true
                        Layout.maximumWidth: implicitWidth
                        textFormat: Text.PlainText
                        text: bullet.modelData[0]
                        wrapMode: Text.Wrap
                        lineHeightMode: Text.FixedHeight
                        lineHeight: fontMetrics.height + 3
                        font.pixelSize: 15
                        color: Theme.token("textBody", false)
                        FontMetrics { id: fontMetrics; font: bulletText.font }
                    }
                    NotePageCitationChip {
                        Layout.alignment: Qt.AlignTop
                        Layout.topMargin: Math.max(0, (fontMetrics.height + 3 - 16) / 2)
                        visible: bullet.modelData[1] > 0
                        number: bullet.modelData[1]
                    }
                    Item { Layout.fillWidth: true }
                }
            }
        }
    }
}
