pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Velmora.Design
import Velmora.Participants
import Velmora.Reference.Kit
import Velmora.Reference.States

// The reference window's command-K palette over its model: the query field,
// the commands, folders, people and notes under their headers, the arrows,
// Return and Escape. It opens and closes on the kit's palette timings.
Item {
    id: searchPalette
    objectName: "referenceSearchPalette"
    required property ReferenceSearchPaletteModel model
    property bool shown: false
    signal finished()
    signal folderChosen(string folderId)
    signal personChosen(string name)
    signal noteChosen(string noteId, string dateGroup)

    Component.onCompleted: {
        model.begin()
        shown = true
        Qt.callLater(field.forceActiveFocus)
    }
    Connections {
        target: searchPalette.model
        function onScrollToRowRequested(row) { results.positionViewAtIndex(row, ListView.Center) }
        function onClosingStarted() { searchPalette.shown = false }
        function onClosed() { searchPalette.finished() }
        function onFolderChosen(folderId) { searchPalette.folderChosen(folderId) }
        function onPersonChosen(name) { searchPalette.personChosen(name) }
        function onNoteChosen(noteId, dateGroup) { searchPalette.noteChosen(noteId, dateGroup) }
    }
    readonly property var motion: shown ? Theme.paletteOpenAnimation : Theme.paletteCloseAnimation

    Keys.onUpPressed: model.moveSelection(-1)
    Keys.onDownPressed: model.moveSelection(1)

    Rectangle {
        anchors.fill: parent
        color: Qt.rgba(0, 0, 0, searchPalette.shown ? 0.12 : 0)
        Behavior on color { ColorAnimation { duration: searchPalette.motion.duration } }
        TapHandler { onTapped: searchPalette.model.close() }
    }
    Rectangle {
        id: panel
        objectName: "searchPanel"
        anchors.horizontalCenter: parent.horizontalCenter
        y: 60 + (searchPalette.shown ? 0 : -8)
        opacity: searchPalette.shown ? 1 : 0
        scale: searchPalette.shown ? 1 : 0.97
        transformOrigin: Item.Top
        Behavior on y { NumberAnimation { duration: searchPalette.motion.duration; easing.type: Easing.Bezier; easing.bezierCurve: searchPalette.motion.bezierCurve } }
        Behavior on opacity { NumberAnimation { duration: searchPalette.motion.duration; easing.type: Easing.Bezier; easing.bezierCurve: searchPalette.motion.bezierCurve } }
        Behavior on scale { NumberAnimation { duration: searchPalette.motion.duration; easing.type: Easing.Bezier; easing.bezierCurve: searchPalette.motion.bezierCurve } }
        width: 560
        height: column.height
        radius: 14
        color: Theme.appBackground
        border.width: 1
        border.color: Theme.border
        clip: true
        TapHandler {}
        Column {
            id: column
            width: parent.width
            Item {
                width: parent.width
                height: 24 + Math.max(field.implicitHeight, 22)
                Icon { x: 16; anchors.verticalCenter: parent.verticalCenter; name: "magnifyingglass"; size: 14; color: Theme.textMuted }
                TextField {
                    id: field
                    objectName: "paletteField"
                    x: 40
                    width: parent.width - 40 - esc.width - 26
                    anchors.verticalCenter: parent.verticalCenter
                    placeholderText: qsTr("Search people, folders, or notes")
                    placeholderTextColor: Theme.textPlaceholder
                    color: Theme.textPrimary
                    font.pixelSize: 15
                    background: null
                    text: searchPalette.model.query
                    onTextEdited: searchPalette.model.query = text
                    Keys.onUpPressed: searchPalette.model.moveSelection(-1)
                    Keys.onDownPressed: searchPalette.model.moveSelection(1)
                    Keys.onReturnPressed: searchPalette.model.activateSelected()
                    Keys.onEnterPressed: searchPalette.model.activateSelected()
                    Keys.onEscapePressed: searchPalette.model.close()
                }
                Rectangle {
                    id: esc
                    objectName: "paletteEsc"
                    anchors.right: parent.right; anchors.rightMargin: 16
                    anchors.verticalCenter: parent.verticalCenter
                    width: escText.implicitWidth + 14; height: 22; radius: 11
                    color: Theme.controlSurface
                    border.width: 1
                    border.color: Theme.pillBorder
                    Text { id: escText; anchors.centerIn: parent; text: qsTr("ESC"); textFormat: Text.PlainText; font.pixelSize: 11; font.weight: Font.Medium; color: Theme.textMuted }
                    TapHandler { onTapped: searchPalette.model.close() }
                }
            }
            Rectangle { width: parent.width; height: 1; color: Theme.border }
            ListView {
                id: results
                objectName: "paletteResults"
                visible: searchPalette.model.count > 0
                width: parent.width
                height: visible ? Math.min(360, contentHeight + 16) : 0
                topMargin: 8
                bottomMargin: 8
                clip: true
                boundsBehavior: contentHeight > height ? Flickable.DragAndOvershootBounds : Flickable.StopAtBounds
                model: searchPalette.model
                ScrollBar.vertical: ScrollBar {}
                delegate: Column {
                    id: entry
                    required property int index
                    required property int kind
                    required property string itemId
                    required property string title
                    required property string subtitle
                    required property var snippetRuns
                    required property string trailing
                    required property string groupTitle
                    required property string folderColor
                    required property string folderSymbol
                    required property string folderEmoji
                    objectName: itemId
                    x: 8
                    width: results.width - 16
                    Text {
                        visible: entry.groupTitle !== ""
                        leftPadding: 10
                        topPadding: 10
                        bottomPadding: 3
                        text: entry.groupTitle.toUpperCase()
                        textFormat: Text.PlainText
                        font.pixelSize: 10; font.weight: Font.DemiBold; font.letterSpacing: 0.6
                        color: Theme.textMuted
                    }
                    Rectangle {
                        objectName: "paletteRow"
                        width: parent.width
                        height: Math.max(22, texts.implicitHeight) + 12
                        radius: 8
                        color: entry.index === searchPalette.model.selectedIndex ? Theme.chipBackground : "transparent"
                        HoverHandler { onHoveredChanged: if (hovered) searchPalette.model.selectedIndex = entry.index }
                        TapHandler { onTapped: searchPalette.model.choose(entry.index) }
                        Item {
                            id: icon
                            x: 8
                            anchors.verticalCenter: parent.verticalCenter
                            width: 22; height: 22
                            Icon {
                                anchors.centerIn: parent
                                visible: entry.kind === ReferenceSearchPaletteModel.Kind.command || entry.kind === ReferenceSearchPaletteModel.Kind.note
                                name: entry.kind === ReferenceSearchPaletteModel.Kind.command ? "command" : "doc.text"
                                size: entry.kind === ReferenceSearchPaletteModel.Kind.command ? 14 : 15
                                color: Theme.textSecondary
                            }
                            FolderIcon {
                                visible: entry.kind === ReferenceSearchPaletteModel.Kind.folder
                                size: 22
                                colorHex: entry.folderColor
                                symbol: entry.folderSymbol
                                emoji: entry.folderEmoji
                            }
                            Avatar {
                                visible: entry.kind === ReferenceSearchPaletteModel.Kind.person
                                name: entry.title
                                size: 22
                            }
                        }
                        Column {
                            id: texts
                            x: 40
                            anchors.verticalCenter: parent.verticalCenter
                            width: parent.width - 40 - trailingText.width - 16
                            spacing: 1
                            Text { width: parent.width; text: entry.title; textFormat: Text.PlainText; elide: Text.ElideRight; font.pixelSize: 13; color: Theme.textPrimary }
                            Text {
                                visible: entry.kind === ReferenceSearchPaletteModel.Kind.person && entry.subtitle !== ""
                                width: parent.width
                                text: entry.subtitle
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                font.pixelSize: 12
                                color: Theme.textMuted
                            }
                            Row {
                                objectName: "paletteSnippet"
                                visible: entry.snippetRuns.length > 0
                                width: parent.width
                                clip: true
                                Repeater {
                                    model: entry.snippetRuns
                                    delegate: Text {
                                        id: run
                                        required property var modelData
                                        text: run.modelData.text
                                        textFormat: Text.PlainText
                                        font.pixelSize: 12
                                        color: run.modelData.highlighted ? Theme.textBody : Theme.textMuted
                                        Rectangle {
                                            z: -1
                                            anchors.fill: parent
                                            visible: run.modelData.highlighted
                                            color: Qt.rgba(1.0, 0.78, 0.42, 0.55)
                                        }
                                    }
                                }
                            }
                        }
                        Text {
                            id: trailingText
                            anchors.right: parent.right; anchors.rightMargin: 8
                            anchors.verticalCenter: parent.verticalCenter
                            text: entry.trailing
                            textFormat: Text.PlainText
                            font.pixelSize: 12
                            color: Theme.textMuted
                        }
                    }
                }
            }
            Column {
                objectName: "paletteEmpty"
                visible: searchPalette.model.count === 0
                width: parent.width
                topPadding: 24; bottomPadding: 44
                LottieLoader {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 128
                    height: 128
                    resource: "empty-search"
                    loopMode: LottieLoader.Loop
                    isPlaying: parent.visible
                }
                Column {
                    width: parent.width
                    spacing: 4
                    Text { anchors.horizontalCenter: parent.horizontalCenter; text: qsTr("No results found"); textFormat: Text.PlainText; font.pixelSize: 15; font.weight: Font.DemiBold; color: Theme.textPrimary }
                    Text { objectName: "paletteEmptyMessage"; anchors.horizontalCenter: parent.horizontalCenter; width: parent.width - 48; horizontalAlignment: Text.AlignHCenter; wrapMode: Text.Wrap; text: searchPalette.model.emptyMessage; textFormat: Text.PlainText; font.pixelSize: 13; color: Theme.textMuted }
                }
            }
        }
    }
}
