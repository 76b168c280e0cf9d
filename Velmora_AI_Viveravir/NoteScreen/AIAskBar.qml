import QtQuick
import Velmora.NoteScreen
import Velmora.Design

// The ask bar: a small pill with its placeholder; open, the preset chips,
// the assistant picker, the field and the send button, and the notice.
Item {
    id: bar
    property real availableWidth: 720
    property string placeholder: ""
    property AskShortcutsModel shortcuts
    property bool expanded: false
    property string providerRaw: "claude"
    signal opened()
    signal providerChanged(string raw)
    signal submitted(string instruction, string provider, int shortcutIndex)

    readonly property bool hasText: field.text.trim().length > 0
    readonly property bool active: expanded || hasText
    readonly property var providers: [
        { raw: "claude", name: "Claude" }, { raw: "chatGPT", name: "ChatGPT" }, { raw: "perplexity", name: "Perplexity" }
    ]
    readonly property string providerName: {
        for (const p of providers) if (p.raw === providerRaw) return p.name
        return "Claude"
    }

    width: active && availableWidth > 0 ? availableWidth : idleLabel.implicitWidth
    height: card.height
    onExpandedChanged: {
        if (expanded) { field.forceActiveFocus(); opened() }
    }

    Rectangle {
        id: card
        width: parent.width
        height: column.implicitHeight + (bar.active ? 20 : 0)
        radius: 24
        color: bar.active ? Theme.controlSurface : "transparent"
        border.width: bar.active ? 1 : 0
        border.color: Theme.border

        Column {
            id: column
            x: bar.active ? 10 : 0
            y: bar.active ? 10 : 0
            width: parent.width - (bar.active ? 20 : 0)
            Flow {
                visible: bar.active
                width: parent.width
                spacing: 8
                leftPadding: 8
                bottomPadding: 14
                topPadding: 4
                Repeater {
                    model: bar.shortcuts
                    delegate: Rectangle {
                        required property int index
                        required property string label
                        required property string icon
                        required property string instruction
                        height: 28
                        width: chipRow.implicitWidth + 20
                        radius: 14
                        color: Theme.chipBackground
                        opacity: chipHover.hovered ? 0.7 : 1
                        border.width: 1
                        border.color: Theme.border
                        Row {
                            id: chipRow
                            anchors.centerIn: parent
                            spacing: 6
                            Icon { name: icon; size: 11; color: Theme.textSecondary; anchors.verticalCenter: parent.verticalCenter }
                            Text { text: label; textFormat: Text.PlainText; font.pixelSize: 12; font.weight: Font.Medium; color: Theme.textSecondary }
                        }
                        Accessible.role: Accessible.Button
                        Accessible.name: label
                        Accessible.onPressAction: bar.submitted(instruction, bar.providerRaw, index)
                        PointingHandHover { id: chipHover }
                        TapHandler { onTapped: bar.submitted(instruction, bar.providerRaw, index) }
                    }
                }
            }
            Rectangle {
                id: pill
                width: parent.width
                height: bar.active ? 52 : 44
                radius: 26
                color: Theme.controlSurface
                border.width: 1.2
                border.color: Theme.velmoraBlue
                Row {
                    id: idleLabel
                    visible: !bar.active
                    anchors.verticalCenter: parent.verticalCenter
                    leftPadding: 18
                    rightPadding: 16
                    spacing: 10
                    Icon { name: "sparkles"; size: 16; color: Theme.velmoraBlue; anchors.verticalCenter: parent.verticalCenter }
                    Text {
                        text: bar.placeholder
                        textFormat: Text.PlainText
                        font.pixelSize: 14
                        color: Theme.dark ? "#9A9AA1" : "#63646A"
                    }
                }
                Accessible.role: bar.active ? Accessible.Grouping : Accessible.Button
                Accessible.name: bar.placeholder
                Accessible.onPressAction: if (!bar.active) bar.expanded = true
                TapHandler { enabled: !bar.active; onTapped: bar.expanded = true }
                Row {
                    visible: bar.active
                    anchors.verticalCenter: parent.verticalCenter
                    x: 16
                    spacing: 10
                    Rectangle {
                        id: picker
                        height: 28
                        width: pickerRow.implicitWidth + 20
                        radius: 14
                        anchors.verticalCenter: parent.verticalCenter
                        color: pickerHover.hovered ? Theme.chipBackground : Theme.controlSurface
                        border.width: 1
                        border.color: Theme.border
                        Row {
                            id: pickerRow
                            anchors.centerIn: parent
                            spacing: 6
                            Text { text: bar.providerName; textFormat: Text.PlainText; font.pixelSize: 12; font.weight: Font.Medium; color: Theme.textBody }
                            Icon { name: "chevron.down"; size: 9; color: Theme.textBody; anchors.verticalCenter: parent.verticalCenter }
                        }
                        Accessible.role: Accessible.Button
                        Accessible.name: qsTr("Assistant: %1").arg(bar.providerName)
                        PointingHandHover { id: pickerHover }
                        TapHandler {
                            onTapped: {
                                const i = bar.providers.findIndex(p => p.raw === bar.providerRaw)
                                bar.providerRaw = bar.providers[(i + 1) % bar.providers.length].raw
                                bar.providerChanged(bar.providerRaw)
                            }
                        }
                    }
                    TextInput {
                        id: field
                        objectName: "askField"
                        Accessible.role: Accessible.EditableText
                        Accessible.name: bar.placeholder
                        width: Math.max(0, pill.width - 16 - 8 - picker.width - 10 - 36 - 10)
                        anchors.verticalCenter: parent.verticalCenter
                        font.pixelSize: 14
                        color: Theme.textPrimary
                        clip: true
                        onAccepted: send()
                        Keys.onEscapePressed: { bar.expanded = false; focus = false }
                        function send() {
                            if (!bar.hasText) return
                            bar.submitted(text, bar.providerRaw, -1)
                            text = ""
                        }
                        Text {
                            visible: field.text === ""
                            text: bar.placeholder
                            textFormat: Text.PlainText
                            font: field.font
                            color: Theme.textMuted
                        }
                    }
                    Rectangle {
                        objectName: "askSend"
                        width: 36
                        height: 36
                        radius: 18
                        anchors.verticalCenter: parent.verticalCenter
                        color: bar.hasText ? Theme.velmoraBlue : Qt.rgba(Theme.textMuted.r, Theme.textMuted.g, Theme.textMuted.b, 0.45)
                        Accessible.role: Accessible.Button
                        Accessible.name: qsTr("Send")
                        Accessible.onPressAction: field.send()
                        Icon { anchors.centerIn: parent; name: "arrow.up"; size: 15; color: "#FFFFFF" }
                        TapHandler { enabled: bar.hasText; onTapped: field.send() }
                    }
                }
            }
            Row {
                visible: bar.active
                width: parent.width
                leftPadding: 8
                topPadding: 9
                bottomPadding: 2
                spacing: 5
                Icon { name: "info.circle"; size: 11; color: Theme.textMuted }
                Text {
                    width: parent.width - 40
                    text: qsTr("Actions and prompt will open in %1. Please make sure there is no sensitive information in the transcript.").arg(bar.providerName)
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.pixelSize: 11
                    color: Theme.textMuted
                }
            }
        }
    }
}
