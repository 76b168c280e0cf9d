import QtQuick
import Velmora.NoteScreen
import Velmora.Design

// The search header of a finished transcript.
Rectangle {
    id: field
    objectName: "transcriptSearchField"
    required property ReadyTranscriptTabModel tab
    readonly property alias input: input
    signal leave()
    implicitHeight: Math.max(input.implicitHeight, 16) + 14
    radius: 8
    color: Theme.appBackground
    border.width: 1
    border.color: input.activeFocus ? Qt.rgba(Theme.velmoraBlue.r, Theme.velmoraBlue.g, Theme.velmoraBlue.b, 0.4) : Theme.cardBorder

    TapHandler { onTapped: input.forceActiveFocus() }
    HoverHandler { cursorShape: Qt.IBeamCursor }
    Row {
        x: 10
        width: parent.width - 20
        anchors.verticalCenter: parent.verticalCenter
        spacing: 8
        Icon { anchors.verticalCenter: parent.verticalCenter; name: "magnifyingglass"; size: 12; color: Theme.textMuted }
        TextInput {
            id: input
            objectName: "transcriptSearchInput"
            Accessible.role: Accessible.EditableText
            Accessible.name: qsTr("Search transcript")
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - 20 - (clear.visible ? 20 : 0)
            text: field.tab.query
            font.pixelSize: 13
            color: Theme.textPrimary
            selectByMouse: true
            clip: true
            onTextEdited: field.tab.query = text
            Keys.onEscapePressed: event => {
                if (field.tab.escape()) {
                    input.focus = false
                    field.leave()
                }
                event.accepted = true
            }
            Text {
                visible: input.text === ""
                text: qsTr("Search transcript")
                textFormat: Text.PlainText
                font: input.font
                color: Theme.textPlaceholder
            }
        }
        Item {
            id: clear
            objectName: "transcriptSearchClear"
            visible: field.tab.showsClear
            Accessible.role: Accessible.Button
            Accessible.name: qsTr("Clear search")
            Accessible.onPressAction: field.tab.query = ""
            anchors.verticalCenter: parent.verticalCenter
            width: 12
            height: 12
            Icon { anchors.centerIn: parent; name: "xmark.circle.fill"; size: 12; color: Theme.textMuted }
            TapHandler { onTapped: field.tab.query = "" }
        }
    }
}
