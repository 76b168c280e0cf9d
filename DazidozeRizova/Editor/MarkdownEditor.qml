pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import DazidozeRizova.Editor

// The markdown editor: markdown typed into a text item and restyled live,
// decorations under the text, wide tables in sideways overlays, a copy
// button over each code block and an optional collapsing header.
Item {
    id: root

    property alias text: wrapper.text
    property alias documentId: wrapper.documentId
    property alias fontName: wrapper.fontName
    property alias fontSize: wrapper.fontSize
    property alias editable: wrapper.editable
    property alias placeholder: wrapper.placeholder
    property alias darkAppearance: wrapper.darkAppearance
    property alias rawSourceMode: wrapper.rawSourceMode
    property alias fitsContent: wrapper.fitsContent
    property alias spelling: wrapper.spelling
    property alias showsCodeBlockCopyButtons: copyButtons.visible
    property color placeholderColor: wrapper.mutedTextColor
    property Component header: null
    // The band at the bottom that a fade over the editor covers: the caret
    // stays above it.
    property real bottomInset: 0
    property alias headerExpanded: headerController.expanded
    property alias headerCollapsedHeight: headerController.collapsedHeight
    readonly property NativeTextViewWrapper editor: wrapper
    readonly property TextEdit textItem: edit
    readonly property Flickable scrollView: scroll
    readonly property Menu contextMenu: contextMenu

    signal textEdited(string documentId, string text)
    signal linkClicked(string target)

    implicitHeight: wrapper.fitsContent ? container.height : 0

    onHeaderChanged: {
        headerController.headerReplaced()
        // The lint of this Qt takes Qt.callLater for a property.
        Qt.callLater(headerController.markShown) // qmllint disable type
    }

    NativeTextViewWrapper {
        id: wrapper
        onTextEdited: (documentId, text) => root.textEdited(documentId, text)
        onLinkClicked: target => root.linkClicked(target)
        onScrollRequested: y => scroll.contentY = Math.max(0, Math.min(y, scroll.contentHeight - scroll.height))
    }

    ScrollingHeaderController {
        id: headerController
        naturalHeight: headerLoader.item ? (headerLoader.item as Item).implicitHeight : 0
        Component.onCompleted: Qt.callLater(markShown) // qmllint disable type
    }

    Flickable {
        id: scroll
        anchors.fill: parent
        clip: true
        interactive: !wrapper.fitsContent
        boundsBehavior: Flickable.StopAtBounds
        contentWidth: width
        contentHeight: container.height

        Binding { target: wrapper.textView; property: "scrollY"; value: scroll.contentY }
        Binding { target: wrapper.textView; property: "viewportHeight"; value: scroll.height }
        Binding { target: wrapper.textView; property: "bottomInset"; value: root.bottomInset }

        Item {
            id: container
            width: scroll.width
            height: headerClip.height + Math.max(wrapper.textView.contentHeight,
                                                 wrapper.fitsContent ? 0 : scroll.height - headerClip.height)

            Item {
                id: headerClip
                width: parent.width
                clip: true
                visible: root.header !== null
                height: root.header ? headerController.targetHeight : 0
                Behavior on height {
                    enabled: headerController.animates
                    NumberAnimation { duration: headerController.animationDuration; easing.type: Easing.InOutQuad }
                }
                Loader {
                    id: headerLoader
                    width: parent.width
                    sourceComponent: root.header
                }
            }

            MarkdownDecorationLayer {
                id: decorations
                editor: wrapper
                x: 0
                y: Math.max(scroll.contentY, 0)
                width: container.width
                height: scroll.height
            }

            // A press beside or below the text takes the keyboard as a press
            // on it does; below the last line the caret goes to the end.
            MouseArea {
                objectName: "editorBackground"
                y: headerClip.height
                width: container.width
                height: container.height - headerClip.height
                cursorShape: Qt.IBeamCursor
                onPressed: mouse => {
                    const p = mapToItem(edit, mouse.x, mouse.y)
                    edit.forceActiveFocus()
                    edit.cursorPosition = p.y >= edit.height - edit.bottomPadding ? edit.length
                                                                                 : edit.positionAt(p.x, p.y)
                }
            }

            TextEdit {
                id: edit
                y: headerClip.height
                x: wrapper.readingWidth > 0 ? Math.max(Math.floor((container.width - wrapper.readingWidth
                                                                   - 2 * wrapper.textInsetHorizontal) / 2), 0) : 0
                width: wrapper.readingWidth > 0 ? wrapper.readingWidth + 2 * wrapper.textInsetHorizontal
                                                : container.width
                leftPadding: wrapper.textInsetHorizontal
                rightPadding: wrapper.textInsetHorizontal
                topPadding: wrapper.textInsetVertical
                bottomPadding: wrapper.textInsetVertical
                textFormat: TextEdit.PlainText
                wrapMode: TextEdit.Wrap
                selectByMouse: true
                persistentSelection: true
                color: wrapper.bodyTextColor
                // The caret is drawn from the settled layout (below), not
                // where the text item last put it.
                cursorDelegate: Item { width: 0; height: 0 }
                Component.onCompleted: wrapper.textView.textItem = edit
                // The context menu, as the editor builds it for the selection.
                TapHandler {
                    acceptedButtons: Qt.RightButton
                    onTapped: eventPoint => {
                        edit.forceActiveFocus()
                        // A click outside the selection moves the caret
                        // there first, so the menu is about that word.
                        const at = edit.positionAt(eventPoint.position.x, eventPoint.position.y)
                        if (at < edit.selectionStart || at > edit.selectionEnd)
                            edit.cursorPosition = at
                        contextMenu.entries = wrapper.contextMenuEntries()
                        contextMenu.popup(edit, eventPoint.position.x, eventPoint.position.y)
                    }
                }
            }
            Binding { target: wrapper.textView; property: "textItemPosition"; value: Qt.point(edit.x, edit.y) }

            MarkdownDecorationLayer {
                editor: wrapper
                findOverlay: true
                x: 0
                y: Math.max(scroll.contentY, 0)
                width: container.width
                height: scroll.height
            }

            Rectangle {
                id: caret
                objectName: "editorCaret"
                x: edit.x + wrapper.textView.caretRect.x
                y: edit.y + wrapper.textView.caretRect.y
                width: wrapper.textView.caretRect.width
                height: wrapper.textView.caretRect.height
                color: wrapper.caretColor
                visible: edit.activeFocus && !edit.readOnly && wrapper.textView.caretShown
            }

            Text {
                id: placeholderLabel
                x: edit.x + edit.leftPadding
                y: edit.y + edit.topPadding
                width: edit.width - edit.leftPadding - edit.rightPadding
                visible: wrapper.textView.placeholderVisible && wrapper.placeholder.length > 0
                text: wrapper.placeholder
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: edit.font
                color: root.placeholderColor
            }

            Repeater {
                model: wrapper.textView.wideTables
                delegate: Flickable {
                    id: table
                    required property int index
                    required property rect frame
                    required property var image
                    required property real imageWidth
                    required property real imageHeight
                    required property real scrollX
                    x: edit.x + edit.leftPadding + frame.x
                    y: edit.y + edit.topPadding + frame.y
                    width: frame.width
                    height: frame.height
                    clip: true
                    contentWidth: imageWidth
                    contentHeight: height
                    flickableDirection: Flickable.HorizontalFlick
                    boundsBehavior: Flickable.StopAtBounds
                    Component.onCompleted: contentX = scrollX
                    onContentXChanged: wrapper.textView.wideTables.setScrollOffset(index, contentX)
                    PictureItem {
                        width: table.imageWidth
                        height: table.imageHeight
                        // A QImage, which this lint has no type for.
                        image: table.image // qmllint disable type
                        TapHandler { onTapped: wrapper.textView.placeCaretAtTable(table.index) }
                    }
                }
            }
        }
    }

    Menu {
        id: contextMenu
        objectName: "editorContextMenu"
        property var entries: []
        Instantiator {
            model: contextMenu.entries
            delegate: MenuItem {
                id: entry
                required property var modelData
                readonly property bool separator: modelData.action === ""
                text: separator ? "" : modelData.title
                enabled: !separator && modelData.enabled
                height: separator ? 9 : implicitHeight
                onTriggered: wrapper.triggerContextMenuAction(modelData.action)
                background: Rectangle {
                    implicitWidth: 200
                    implicitHeight: 28
                    color: entry.highlighted && !entry.separator ? entry.palette.midlight : "transparent"
                    Rectangle {
                        visible: entry.separator
                        x: 8
                        width: parent.width - 16
                        height: 1
                        anchors.verticalCenter: parent.verticalCenter
                        color: entry.palette.mid
                    }
                }
            }
            onObjectAdded: (index, object) => contextMenu.insertItem(index, object)
            onObjectRemoved: (index, object) => contextMenu.removeItem(object)
        }
    }

    Item {
        id: copyButtons
        anchors.fill: scroll
        clip: true
        Repeater {
            model: wrapper.codeBlocks
            delegate: CodeBlockButton {
                required property int index
                required property rect rect
                required property string languageLabel
                style: wrapper.codeBlocks
                blockRect: rect
                label: languageLabel
                onCopy: wrapper.codeBlocks.copy(index)
            }
        }
    }
}
