import QtQuick
import DazidozeRizova.Editor

// The copy button over one code block: its language in capitals and a copy
// symbol, in the block's top-trailing corner.
Item {
    id: button
    required property CodeBlockSelectionModel style
    property rect blockRect
    property string label
    signal copy()

    x: blockRect.x
    y: blockRect.y
    width: blockRect.width
    height: blockRect.height

    Rectangle {
        id: chip
        objectName: "codeBlockCopyButton"
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.topMargin: button.style.topInset
        anchors.rightMargin: button.style.trailingInset
        width: row.implicitWidth + 2 * button.style.labelHorizontalPadding
        height: row.implicitHeight + 2 * button.style.labelVerticalPadding
        radius: button.style.labelCornerRadius
        color: button.style.labelBackground

        Row {
            id: row
            anchors.centerIn: parent
            spacing: button.style.labelSpacing
            Text {
                visible: button.label.length > 0
                text: button.label
                textFormat: Text.PlainText
                font.pixelSize: button.style.labelFontSize
                font.weight: Font.Medium
                color: button.style.labelColor
                anchors.verticalCenter: parent.verticalCenter
            }
            // Two overlapping sheets: the copy symbol.
            Item {
                width: button.style.labelFontSize
                height: button.style.labelFontSize
                anchors.verticalCenter: parent.verticalCenter
                Rectangle {
                    x: 0; y: 0
                    width: parent.width * 0.7; height: parent.height * 0.7
                    radius: 1.5; color: "transparent"
                    border.color: button.style.labelColor; border.width: 1
                }
                Rectangle {
                    x: parent.width * 0.3; y: parent.height * 0.3
                    width: parent.width * 0.7; height: parent.height * 0.7
                    radius: 1.5; color: button.style.labelBackground
                    border.color: button.style.labelColor; border.width: 1
                }
            }
        }
        TapHandler { onTapped: button.copy() }
    }
}
