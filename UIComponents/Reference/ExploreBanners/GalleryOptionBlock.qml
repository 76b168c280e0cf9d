import QtQuick
import Velmora.Design

// One option of a gallery page without a card of its own: its title, the
// rationale as written, then the preview.
Column {
    id: block
    property string title
    property string caption
    property real previewTopPadding: 0
    default property alias preview: holder.data

    width: parent ? parent.width : 0
    spacing: 8

    Text {
        objectName: "optionTitle"
        width: block.width
        textFormat: Text.PlainText
        text: block.title
        wrapMode: Text.Wrap
        font.pixelSize: 13
        font.weight: Font.DemiBold
        color: Theme.textPrimary
    }
    Text {
        objectName: "optionCaption"
        width: block.width
        textFormat: Text.PlainText
        text: block.caption
        wrapMode: Text.Wrap
        font.pixelSize: 12
        color: Theme.textSecondary
    }
    Item {
        width: block.width
        height: holder.height + block.previewTopPadding
        Item {
            id: holder
            objectName: "optionPreview"
            y: block.previewTopPadding
            width: parent.width
            height: childrenRect.height
        }
    }
}
