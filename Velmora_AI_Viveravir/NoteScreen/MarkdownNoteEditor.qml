pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import DazidozeRizova.Editor
import Velmora.NoteScreen
import Velmora.Design

// The markdown editor of a note: the editor in the application's look, a
// floating formatting toolbar over a selection, pictures kept beside the
// note. It offers the notes-editor surface of PlainNotesCanvas:
//   properties text, placeholder, documentId, attachmentsDirectory, isEditable
//   signals edited(string text) on every change, typed() on the first keystroke.
Item {
    id: root
    objectName: "markdownNoteEditor"
    property string text: ""
    property string placeholder: qsTr("Write notes")
    property string documentId: ""
    property string attachmentsDirectory: ""
    property bool isEditable: true
    property bool scrollsInternally: true
    // The editor pads its text itself (24 at the sides, 16 above and below).
    readonly property bool ownsInsets: true
    // The notes a "[[" link may name; none: no picker.
    property NoteLinkPickerModel linkTargets: null
    // Where the notes' undo histories outlive this editor; none: its own.
    property EditorUndoHistories undoHistories: null
    // The dictionary misspelt words are marked against; none: no marks.
    property EditorSpelling spelling: null
    signal edited(string text)
    signal typed()
    // A click on a link to another note.
    signal noteLinkActivated(string noteId)
    // A pasted or dropped file was not taken, and why.
    signal refused(string message)
    property bool sawTyping: false
    readonly property alias model: host
    readonly property alias markdownView: editorView
    readonly property bool toolbarShown: toolbar.visible

    implicitHeight: scrollsInternally ? 220 : editorView.implicitHeight

    MarkdownNoteEditorModel {
        id: host
        editor: editorView.editor
        theme: Theme
        noteFolder: root.attachmentsDirectory
        scrollsInternally: root.scrollsInternally
        linkTargets: root.linkTargets
        onRefused: message => root.refused(message)
    }

    MarkdownEditor {
        id: editorView
        objectName: "markdownNoteEditorView"
        width: root.width
        height: root.scrollsInternally ? root.height : implicitHeight
        fitsContent: !root.scrollsInternally
        bottomInset: root.scrollsInternally ? bottomFade.height : 0
        text: root.text
        documentId: root.documentId
        placeholder: root.placeholder
        placeholderColor: Theme.textPlaceholder
        // Notes read in the brand family, like the rest of the window.
        fontName: Theme.brandFamily
        Binding { target: editorView.editor; property: "undoHistories"; value: root.undoHistories }
        spelling: root.spelling
        editable: root.isEditable
        fontSize: 15
        onTextEdited: (documentId, text) => {
            if (documentId !== root.documentId || text === root.text)
                return
            if (!root.sawTyping) {
                root.sawTyping = true
                root.typed()
            }
            root.edited(text)
        }
        Accessible.role: Accessible.EditableText
        Accessible.name: root.placeholder
    }

    Connections {
        target: editorView.editor
        function onInlineSelectionChanged(open, imageEmbed, location, length, placeholder) {
            if (open && !imageEmbed)
                linkPicker.openAt(location, length, placeholder)
            else
                linkPicker.close()
        }
        function onLinkClicked(target) { root.noteLinkActivated(target) }
    }
    Connections {
        target: host
        function onPickerKey(key) {
            switch (key) {
            case MarkdownNoteEditorModel.PickerKey.moveUp:
                linkList.currentIndex = Math.max(0, linkList.currentIndex - 1)
                break
            case MarkdownNoteEditorModel.PickerKey.moveDown:
                linkList.currentIndex = Math.min(linkList.count - 1, linkList.currentIndex + 1)
                break
            case MarkdownNoteEditorModel.PickerKey.confirm:
                linkPicker.choose(linkList.currentIndex)
                break
            default:
                linkPicker.close()
            }
        }
    }
    Connections {
        target: editorView.textItem
        function onSelectionStartChanged() { host.refreshFormats(); toolbar.place() }
        function onSelectionEndChanged() { host.refreshFormats(); toolbar.place() }
        function onTextChanged() { host.refreshFormats(); toolbar.place() }
        function onActiveFocusChanged() { toolbar.place() }
    }
    // Selections the editor makes itself (a double click, a command) too.
    Connections {
        target: editorView.editor.textView
        function onCaretChanged() { host.refreshFormats(); toolbar.place() }
    }
    Connections {
        target: editorView.scrollView
        function onContentYChanged() { toolbar.place() }
    }

    // Pictures dropped on the note are kept with it.
    DropArea {
        anchors.fill: parent
        enabled: root.isEditable && host.hasImageStore
        keys: ["text/uri-list"]
        onDropped: drop => {
            let taken = false
            for (const url of drop.urls)
                taken = host.insertDroppedImage(url) || taken
            if (taken)
                drop.acceptProposedAction()
        }
    }

    // The page's bottom fade over an editor that scrolls inside itself.
    Rectangle {
        id: bottomFade
        visible: root.scrollsInternally
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 64
        gradient: Gradient {
            GradientStop { position: 0; color: Qt.rgba(Theme.controlSurface.r, Theme.controlSurface.g, Theme.controlSurface.b, 0) }
            GradientStop { position: 1; color: Theme.controlSurface }
        }
    }

    // The notes a link may point to, under the "[[…]]" being typed.
    Rectangle {
        id: linkPicker
        objectName: "noteLinkPicker"
        property int location: -1
        property int length: 0
        property string placeholder: ""
        readonly property bool shown: location >= 0 && root.linkTargets !== null
        visible: shown && linkList.count > 0
        z: 20
        width: 280
        height: Math.min(linkList.contentHeight, 8 * 30) + 8
        radius: 10
        color: Theme.controlSurface
        border.color: Theme.border
        border.width: 1
        onShownChanged: host.pickerOpen = shown && linkList.count > 0

        function openAt(location, length, placeholder) {
            if (!root.linkTargets)
                return
            linkPicker.location = location
            linkPicker.length = length
            linkPicker.placeholder = placeholder
            root.linkTargets.query = root.linkTargets.queryOf(placeholder)
            linkList.currentIndex = 0
            const edit = editorView.textItem
            const r = edit.positionToRectangle(location)
            const p = edit.mapToItem(root, r.x, r.y + r.height + 4)
            x = Math.max(0, Math.min(p.x, root.width - width))
            y = p.y
            host.pickerOpen = linkList.count > 0
        }
        function close() {
            location = -1
            host.pickerOpen = false
        }
        function choose(row) {
            if (!root.linkTargets || row < 0 || row >= linkList.count) {
                close()
                return
            }
            editorView.editor.requestInlineReplacement("", root.documentId, location, length, placeholder,
                                                       root.linkTargets.linkFragment(row), false)
            editorView.editor.update()
            close()
        }

        ListView {
            id: linkList
            objectName: "noteLinkList"
            x: 4; y: 4
            width: parent.width - 8
            height: parent.height - 8
            clip: true
            model: root.linkTargets
            onCountChanged: host.pickerOpen = linkPicker.shown && count > 0
            delegate: Rectangle {
                id: linkRow
                required property int index
                required property string title
                width: linkList.width
                height: 30
                radius: 6
                color: linkList.currentIndex === linkRow.index || rowHover.containsMouse ? Theme.chipBackground : "transparent"
                Accessible.role: Accessible.ListItem
                Accessible.name: linkRow.title
                Row {
                    x: 8
                    spacing: 8
                    anchors.verticalCenter: parent.verticalCenter
                    Icon { anchors.verticalCenter: parent.verticalCenter; name: "doc.text"; size: 13; color: Theme.icon }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        width: linkList.width - 40
                        elide: Text.ElideRight
                        text: linkRow.title
                        textFormat: Text.PlainText
                        font.pixelSize: 13
                        color: Theme.textPrimary
                    }
                }
                MouseArea {
                    id: rowHover
                    anchors.fill: parent
                    hoverEnabled: true
                    cursorShape: Qt.PointingHandCursor
                    onClicked: linkPicker.choose(linkRow.index)
                }
            }
        }
    }

    // The find bar's buttons and fields.
    component BarButton: Rectangle {
        id: barButton
        property string system
        property string label
        property string help
        signal triggered()
        width: label ? labelText.implicitWidth + 16 : 24
        height: 24
        radius: 6
        color: barHover.containsMouse ? Theme.chipBackground : "transparent"
        opacity: enabled ? 1 : 0.4
        Accessible.role: Accessible.Button
        Accessible.name: help
        Accessible.onPressAction: barButton.triggered()
        Icon { visible: !barButton.label; anchors.centerIn: parent; name: barButton.system; size: 12; color: Theme.icon }
        Text {
            id: labelText
            visible: barButton.label !== ""
            anchors.centerIn: parent
            text: barButton.label
            textFormat: Text.PlainText
            font.pixelSize: 12
            color: Theme.textPrimary
        }
        MouseArea {
            id: barHover
            anchors.fill: parent
            hoverEnabled: true
            cursorShape: Qt.PointingHandCursor
            onClicked: barButton.triggered()
        }
    }
    component BarField: Rectangle {
        id: barField
        property alias text: field.text
        property string hint
        readonly property alias inputFocused: field.activeFocus
        signal edited()
        signal returnPressed(int modifiers)
        signal escapePressed()
        function focusInput() {
            field.forceActiveFocus()
            field.selectAll()
        }
        height: 24
        radius: 6
        color: Theme.appBackground
        border.width: 1
        border.color: field.activeFocus ? Qt.rgba(Theme.velmoraBlue.r, Theme.velmoraBlue.g, Theme.velmoraBlue.b, 0.4) : Theme.cardBorder
        TextInput {
            id: field
            x: 8
            width: parent.width - 16
            anchors.verticalCenter: parent.verticalCenter
            font.pixelSize: 13
            color: Theme.textPrimary
            selectByMouse: true
            clip: true
            Accessible.role: Accessible.EditableText
            Accessible.name: barField.hint
            onTextEdited: barField.edited()
            Keys.onReturnPressed: event => barField.returnPressed(event.modifiers)
            Keys.onEnterPressed: event => barField.returnPressed(event.modifiers)
            Keys.onEscapePressed: barField.escapePressed()
            Text {
                visible: field.text === ""
                text: barField.hint
                textFormat: Text.PlainText
                font: field.font
                color: Theme.textPlaceholder
            }
        }
    }

    // Find and replace (Ctrl+F, Ctrl+H): the editor counts and paints the
    // matches; the bar keeps the query and which match is current.
    Rectangle {
        id: findBar
        objectName: "noteFindBar"
        visible: host.findShown
        z: 30
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.topMargin: 8
        anchors.rightMargin: 12
        width: 320
        height: column.implicitHeight + 12
        radius: 10
        color: Theme.controlSurface
        border.color: Theme.border
        border.width: 1

        Connections {
            target: host
            function onFindFocusRequested() { findField.focusInput() }
        }

        Column {
            id: column
            x: 6
            y: 6
            width: parent.width - 12
            spacing: 6
            Row {
                spacing: 4
                BarField {
                    id: findField
                    objectName: "noteFindField"
                    width: column.width - 4 * 28 - statusText.width
                    hint: qsTr("Find")
                    text: host.findQuery
                    onEdited: host.findQuery = text
                    onReturnPressed: modifiers => {
                        if (modifiers & Qt.ShiftModifier) host.findPrevious(); else host.findNext()
                    }
                    onEscapePressed: host.closeFind()
                }
                Text {
                    id: statusText
                    objectName: "noteFindStatus"
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.max(implicitWidth, 56)
                    horizontalAlignment: Text.AlignHCenter
                    text: host.findStatus
                    textFormat: Text.PlainText
                    font.pixelSize: 11
                    color: Theme.textSecondary
                }
                BarButton { system: "arrow.up"; help: qsTr("Previous match"); enabled: host.findCount > 0; onTriggered: host.findPrevious() }
                BarButton { system: "arrow.down"; help: qsTr("Next match"); enabled: host.findCount > 0; onTriggered: host.findNext() }
                BarButton {
                    system: "text.cursor"
                    help: qsTr("Replace")
                    visible: root.isEditable
                    onTriggered: host.openFind(true)
                }
                BarButton { objectName: "noteFindClose"; system: "xmark"; help: qsTr("Close"); onTriggered: host.closeFind() }
            }
            Row {
                visible: host.replaceShown
                spacing: 4
                BarField {
                    id: replaceField
                    objectName: "noteReplaceField"
                    width: column.width - replaceButton.width - replaceAllButton.width - 8
                    hint: qsTr("Replace")
                    onReturnPressed: host.replaceCurrent(replaceField.text)
                    onEscapePressed: host.closeFind()
                }
                BarButton {
                    id: replaceButton
                    objectName: "noteReplaceButton"
                    label: qsTr("Replace")
                    help: qsTr("Replace")
                    enabled: host.findCount > 0
                    onTriggered: host.replaceCurrent(replaceField.text)
                }
                BarButton {
                    id: replaceAllButton
                    objectName: "noteReplaceAllButton"
                    label: qsTr("All")
                    help: qsTr("Replace All")
                    enabled: host.findCount > 0
                    onTriggered: host.replaceAll(replaceField.text)
                }
            }
        }
    }

    NoteFormattingToolbar {
        id: toolbar
        objectName: "formattingToolbar"
        formats: host.formats
        visible: false
        opacity: visible ? 1 : 0
        Behavior on opacity { NumberAnimation { duration: 140; easing.type: Easing.OutQuad } }
        onInlineMarker: marker => host.toggleInlineMarker(marker)
        onLinePrefix: prefix => host.toggleLinePrefix(prefix)
        onNumberedList: host.toggleNumberedList()
        onLink: {
            const range = host.beginLink()
            if (range.length === 2)
                linkPicker.openAt(range[0], range[1], editorView.editor.textView.textItem.getText(range[0], range[0] + range[1]))
        }

        // Over the first line of a non-empty selection, kept inside the editor.
        function place() {
            const edit = editorView.textItem
            if (!edit || !edit.activeFocus || !root.isEditable || edit.selectionStart === edit.selectionEnd) {
                visible = false
                return
            }
            const first = edit.positionToRectangle(edit.selectionStart)
            const last = edit.positionToRectangle(edit.selectionEnd)
            const top = edit.mapToItem(root, first.x, first.y)
            const sameLine = Math.abs(last.y - first.y) < 1
            const right = sameLine ? edit.mapToItem(root, last.x, last.y).x : top.x + first.height
            const anchorRect = Qt.rect(top.x, top.y, Math.max(1, right - top.x), first.height)
            if (anchorRect.y + anchorRect.height <= 0 || anchorRect.y >= root.height) {
                visible = false
                return
            }
            const p = host.toolbarPosition(anchorRect, Qt.size(width, height), Qt.size(root.width, root.height))
            x = p.x
            y = p.y
            tipsBelow = host.toolbarTipsBelow(p.y, anchorRect, tipHeight)
            visible = true
        }
    }
}
