import QtQuick
import Velmora.Design

// The meeting's large title: typed straight into the owner's draft, or
// shown as text. Saving is the owner's business.
Item {
    id: field
    property string text: ""
    property bool isEditable: true
    property int fontSize: 32
    signal edited(string text)
    // Return, or the field lost the keyboard.
    signal committed(string text)
    implicitHeight: (isEditable ? input.implicitHeight : label.implicitHeight) + 32

    TextInput {
        id: input
        objectName: "titleFieldInput"
        Accessible.role: Accessible.EditableText
        Accessible.name: qsTr("Title")
        Accessible.description: text
        visible: field.isEditable
        y: 16
        width: field.width
        text: field.text
        font: AppFonts.font(Font.Medium, field.fontSize)
        color: Theme.textPrimary
        selectByMouse: true
        clip: true
        onTextEdited: field.edited(text)
        onEditingFinished: field.committed(text)
        Text {
            visible: input.text === ""
            text: qsTr("Untitled meeting")
            textFormat: Text.PlainText
            font: input.font
            color: Theme.textPlaceholder
        }
    }
    Text {
        id: label
        objectName: "titleFieldLabel"
        Accessible.role: Accessible.Heading
        Accessible.name: text
        visible: !field.isEditable
        y: 16
        width: field.width
        text: field.text === "" ? "Untitled meeting" : field.text
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font: AppFonts.font(Font.Medium, field.fontSize)
        lineHeightMode: Text.FixedHeight
        lineHeight: font.pixelSize * 1.2 + 2
        color: Theme.textPrimary
    }
}
