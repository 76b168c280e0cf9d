import QtQuick
import Velmora.NoteScreen
import Velmora.Design
import Velmora.Reference.Kit

// The notes editor of the reference note page: no frame, a grey hint while
// empty, and a tap anywhere in it (the 24-point strip at the end and the
// 80-point strip below included) focuses an editable canvas.
Item {
    id: canvas
    objectName: "borderlessNotesCanvas"
    property string text: ""
    property bool isEditable: true
    readonly property alias editor: editor
    readonly property alias scroller: scroller
    signal edited(string text)
    implicitHeight: editor.implicitHeight + 80

    TapHandler { onTapped: editor.focusEditor() }
    // Long notes scroll here, with no bars, and the caret stays in sight.
    Flickable {
        id: scroller
        width: canvas.width - 24
        height: Math.max(0, canvas.height - 80)
        contentWidth: width
        contentHeight: editor.height
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        interactive: contentHeight > height
        function ensureVisible(r) {
            if (r.y < contentY)
                contentY = r.y
            else if (r.y + r.height > contentY + height)
                contentY = Math.min(contentHeight - height, r.y + r.height - height)
        }
        PlainNotesCanvas {
            id: editor
            width: scroller.width
            height: Math.max(scroller.height, implicitHeight)
            text: canvas.text
            isEditable: canvas.isEditable
            fontSize: 16
            placeholder: qsTr("Write your notes here, AI will summarize the notes and transcript")
            onEdited: t => canvas.edited(t)
            onCursorRectangleChanged: if (editor.editorFocused) scroller.ensureVisible(editor.cursorRectangle)
        }
    }
    TextLineSpacing {
        document: editor.textDocument
        spacing: 3
    }
}
