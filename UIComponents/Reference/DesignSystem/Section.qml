import QtQuick
import Velmora.Design

// A titled section of the design-system page: the title in the brand face,
// the description under it when there is one, then the section's content.
Column {
    id: section
    property string title: ""
    property string subtitle: ""
    spacing: 16

    Column {
        width: section.width
        spacing: 4
        Text {
            objectName: "sectionTitle"
            width: parent.width
            text: section.title
            textFormat: Text.PlainText
            font: AppFonts.font(Font.DemiBold, 18)
            color: Theme.textPrimary
        }
        Text {
            objectName: "sectionSubtitle"
            width: parent.width
            visible: section.subtitle !== ""
            text: section.subtitle
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: 12
            color: Theme.textSecondary
        }
    }
}
