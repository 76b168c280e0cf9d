import QtQuick
import Velmora.Design

// A labelled preview: the label above a framed box with the preview centred in it.
Column {
    id: root
    property string label
    default property alias preview: holder.data

    spacing: 8

    Text {
        objectName: "variantLabel"
        textFormat: Text.PlainText
        text: root.label
        font.pixelSize: 12
        font.weight: Font.Medium
        color: Theme.textBody
    }
    Item {
        objectName: "variantBox"
        width: root.width
        height: holder.height + 56
        ContinuousRectangle {
            anchors.fill: parent
            radius: 14
            color: Theme.calendarCardBackground
            borderColor: Theme.cardBorder
            borderWidth: 1
        }
        Item {
            id: holder
            objectName: "variantPreview"
            y: 28
            anchors.horizontalCenter: parent.horizontalCenter
            width: childrenRect.width
            height: childrenRect.height
        }
    }
}
