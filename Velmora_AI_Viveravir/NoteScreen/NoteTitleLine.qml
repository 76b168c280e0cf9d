import QtQuick
import Velmora.NoteScreen
import Velmora.Design

// The title and date of a phase body. The title edits the page's draft
// where the phase lets the user type it.
Column {
    id: line
    required property NotePageModel model
    property bool editable: true
    spacing: 4

    TextInput {
        id: field
        objectName: "noteTitleField"
        Accessible.role: line.editable ? Accessible.EditableText : Accessible.StaticText
        Accessible.name: qsTr("Title")
        Accessible.description: text
        width: line.width
        readOnly: !line.editable
        text: line.editable ? line.model.titleDraft : line.model.title
        font.family: Theme.brandFamily
        font.pixelSize: 26
        font.weight: Font.DemiBold
        color: Theme.textPrimary
        selectByMouse: true
        clip: true
        onTextEdited: line.model.titleDraft = text
        Text {
            visible: field.text === ""
            text: qsTr("Untitled meeting")
            textFormat: Text.PlainText
            font: field.font
            color: Theme.textPlaceholder
        }
    }
    Text {
        objectName: "noteDateLabel"
        Accessible.role: Accessible.StaticText
        Accessible.name: text
        text: line.model.dateLabel
        textFormat: Text.PlainText
        font.pixelSize: 13
        color: Theme.textSecondary
    }
}
