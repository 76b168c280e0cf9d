import QtQuick
import QtQuick.Controls.Basic
import Velmora.Dashboard
import Velmora.Design

// The command-K palette: a search field over recent notes or search hits
// with highlighted snippets. The arrows, Return and Escape work from the field.
// Not bound (pragma ComponentBehavior): this Qt does not build a list's
// header, footer or section delegate from a bound component. The lint then
// cannot follow ids into the components, and the lines that use them say so.
Item {
    id: searchPalette
    objectName: "searchPalette"
    required property SearchPaletteModel model
    property bool shown: false
    signal finished()

    Component.onCompleted: { model.handleAppear(); shown = true; field.forceActiveFocus() }
    Connections {
        target: searchPalette.model
        function onScrollToRowRequested(row) { results.positionViewAtIndex(row, ListView.Center) }
        function onCloseRequested() { searchPalette.shown = false; closeTimer.start() }
    }
    Timer { id: closeTimer; interval: 120; onTriggered: searchPalette.finished() }

    Rectangle {
        anchors.fill: parent
        color: Qt.rgba(0, 0, 0, searchPalette.shown ? 0.12 : 0)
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
        Behavior on opacity { NumberAnimation { duration: 180 } }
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
                    objectName: "searchField"
                    x: 40
                    width: parent.width - 40 - esc.width - 26
                    anchors.verticalCenter: parent.verticalCenter
                    placeholderText: qsTr("Search notes by title or content")
                    placeholderTextColor: Theme.textPlaceholder
                    color: Theme.textPrimary
                    font.pixelSize: 15
                    background: null
                    text: searchPalette.model.query
                    onTextEdited: searchPalette.model.query = text
                    Keys.onUpPressed: searchPalette.model.moveSelection(-1)
                    Keys.onDownPressed: searchPalette.model.moveSelection(1)
                    Keys.onReturnPressed: searchPalette.model.openSelected()
                    Keys.onEnterPressed: searchPalette.model.openSelected()
                    Keys.onEscapePressed: searchPalette.model.close()
                }
                Rectangle {
                    id: esc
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
                objectName: "searchResults"
                visible: searchPalette.model.count > 0
                width: parent.width
                height: visible ? Math.min(360, contentHeight) : 0
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                model: searchPalette.model
                ScrollBar.vertical: ScrollBar {}
                header: Item {
                    // qmllint disable unqualified
                    width: results.width
                    height: 8 + 10 + 13 + 3
                    Text {
                        x: 18; y: 18
                        text: searchPalette.model.sectionHeader.toUpperCase()
                        // qmllint enable unqualified
                        textFormat: Text.PlainText
                        font.pixelSize: 10; font.weight: Font.DemiBold; font.letterSpacing: 0.6
                        color: Theme.textMuted
                    }
                }
                footer: Item { width: 1; height: 8 }
                delegate: Rectangle {
                    id: hit
                    required property int index
                    required property string title
                    required property string time
                    required property var snippetRuns
                    required property bool hasSnippet
                    x: 8
                    // qmllint disable unqualified
                    width: results.width - 16
                    height: textColumn.implicitHeight + 12
                    radius: 8
                    color: index === searchPalette.model.selectedIndex ? Theme.chipBackground : "transparent"
                    HoverHandler { onHoveredChanged: if (hovered) searchPalette.model.selectedIndex = hit.index }
                    TapHandler { onTapped: searchPalette.model.open(hit.index, "mouse") }
                    // qmllint enable unqualified
                    Icon { x: 12; anchors.verticalCenter: parent.verticalCenter; name: "doc.text"; size: 15; color: Theme.textSecondary }
                    Column {
                        id: textColumn
                        x: 40
                        anchors.verticalCenter: parent.verticalCenter
                        width: parent.width - 40 - timeText.width - 16
                        spacing: 1
                        Text { width: parent.width; text: hit.title; textFormat: Text.PlainText; elide: Text.ElideRight; font.pixelSize: 13; color: Theme.textPrimary }
                        Row {
                            visible: hit.hasSnippet
                            width: parent.width
                            clip: true
                            Repeater {
                                model: hit.snippetRuns
                                delegate: Text {
                                    required property var modelData
                                    text: modelData.text
                                    textFormat: Text.PlainText
                                    font.pixelSize: 12
                                    color: modelData.highlighted ? Theme.textBody : Theme.textMuted
                                    Rectangle {
                                        z: -1
                                        anchors.fill: parent
                                        // qmllint disable unqualified
                                        visible: modelData.highlighted
                                        // qmllint enable unqualified
                                        color: Qt.rgba(1.0, 0.78, 0.42, 0.55)
                                    }
                                }
                            }
                        }
                    }
                    Text { id: timeText; anchors.right: parent.right; anchors.rightMargin: 8; anchors.verticalCenter: parent.verticalCenter; text: hit.time; textFormat: Text.PlainText; font.pixelSize: 12; color: Theme.textMuted }
                }
            }
            Column {
                objectName: "searchEmptyState"
                visible: searchPalette.model.count === 0
                width: parent.width
                topPadding: 24; bottomPadding: 44
                spacing: 0
                LottieLoader {
                    objectName: "emptySearchAnimation"
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 128
                    height: 128
                    resource: "empty-search"
                    loopMode: LottieLoader.Loop
                    // Still while hidden: it loops only where it is seen.
                    isPlaying: parent.visible
                }
                Column {
                    width: parent.width
                    spacing: 4
                    Text { anchors.horizontalCenter: parent.horizontalCenter; text: searchPalette.model.emptyTitle; textFormat: Text.PlainText; font.pixelSize: 15; font.weight: Font.DemiBold; color: Theme.textPrimary }
                    Text { anchors.horizontalCenter: parent.horizontalCenter; width: parent.width - 48; horizontalAlignment: Text.AlignHCenter; wrapMode: Text.Wrap; text: searchPalette.model.emptyMessage; textFormat: Text.PlainText; font.pixelSize: 13; color: Theme.textMuted }
                }
            }
        }
    }
}
