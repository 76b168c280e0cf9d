import QtQuick
import Velmora.Design

// The plain notes editor: borderless text on a binding, "Write notes" while
// empty. Any editor that offers the same surface stands in for it:
//   properties text, placeholder, documentId, attachmentsDirectory, isEditable
//   signals edited(string text) on every change, typed() on the first keystroke.
Item {
    id: canvas
    objectName: "notesCanvas"
    property string text: ""
    property string placeholder: qsTr("Write notes")
    property string documentId: ""
    property string attachmentsDirectory: ""
    property bool isEditable: true
    property int fontSize: 14
    signal edited(string text)
    signal typed()
    implicitHeight: Math.max(220, edit.implicitHeight)
    property bool sawTyping: false
    readonly property bool editorFocused: edit.activeFocus
    // For a host that spaces the lines or scrolls the caret into view.
    property alias textDocument: edit.textDocument
    property alias cursorRectangle: edit.cursorRectangle
    // Focuses the editor when it can be edited.
    function focusEditor() {
        if (isEditable)
            edit.forceActiveFocus()
    }

    TextEdit {
        id: edit
        objectName: "notesCanvasEdit"
        Accessible.role: Accessible.EditableText
        Accessible.name: qsTr("Notes")
        width: canvas.width
        height: Math.max(canvas.height, implicitHeight)
        readOnly: !canvas.isEditable
        textFormat: TextEdit.PlainText
        wrapMode: TextEdit.Wrap
        selectByMouse: true
        font.pixelSize: canvas.fontSize
        color: Theme.textBody
        selectionColor: Qt.rgba(Theme.velmoraBlue.r, Theme.velmoraBlue.g, Theme.velmoraBlue.b, 0.3)
        // Only the owner's value comes in; what the user types goes out.
        // The edit reports its empty text once while it is being made,
        // before the owner's value is in: that is not an edit.
        property bool holdsOwnersText: false
        Component.onCompleted: {
            text = canvas.text
            edit.holdsOwnersText = true
        }
        Connections {
            target: canvas
            function onTextChanged() { if (edit.text !== canvas.text) edit.text = canvas.text }
        }
        onTextChanged: {
            if (!edit.holdsOwnersText || text === canvas.text)
                return
            if (!canvas.sawTyping) {
                canvas.sawTyping = true
                canvas.typed()
            }
            canvas.edited(text)
        }
        Text {
            visible: edit.text === ""
            text: canvas.placeholder
            textFormat: Text.PlainText
            font: edit.font
            color: Theme.textPlaceholder
        }
    }
}
