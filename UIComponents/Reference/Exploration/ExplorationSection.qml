import QtQuick
import Velmora.Design

// One titled section of the exploration hub: the topic's name as a small
// upper-case kicker, what the section compares, then its page.
Column {
    id: root
    property string title
    property string subtitle
    default property alias content: contentColumn.data

    spacing: 14

    Column {
        width: root.width
        spacing: 2
        Text {
            objectName: "sectionKicker"
            width: parent.width
            textFormat: Text.PlainText
            text: root.title
            font.pixelSize: 11
            font.weight: Font.DemiBold
            font.letterSpacing: 0.6
            font.capitalization: Font.AllUppercase
            color: Theme.textMuted
        }
        Text {
            objectName: "sectionSubtitle"
            width: parent.width
            textFormat: Text.PlainText
            text: root.subtitle
            wrapMode: Text.Wrap
            font.pixelSize: 13
            color: Theme.textSecondary
        }
    }
    Column {
        id: contentColumn
        objectName: "sectionContent"
        width: root.width
    }
}
