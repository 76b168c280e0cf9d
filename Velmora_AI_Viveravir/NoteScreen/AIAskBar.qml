import QtQuick
import QtQuick.Controls.Basic
import Velmora.NoteScreen
import Velmora.Design

// The ask bar: collapsed, a small pill with the star and the placeholder;
// open, a card with the preset chips, the input row (assistant picker, a
// field that grows to six lines, the send button) and the notice. Text
// that needs a second line moves the send button under it. Return sends,
// Shift+Return starts a new line, Escape closes (a bar holding text stays
// drawn open).
// Not bound (pragma ComponentBehavior): this Qt cannot build some of its
// components bound (a Loader's, a list's header or footer). The lint then
// cannot follow ids into the components, and the lines that use them say so.
Item {
    id: bar
    objectName: "aiAskBar"
    property real availableWidth: 720
    property string placeholder: ""
    property AskShortcutsModel shortcuts
    property bool expanded: false
    property string providerRaw: "claude"
    signal opened()
    signal providerChanged(string raw)
    signal submitted(string instruction, string provider, int shortcutIndex)

    readonly property alias text: field.text
    readonly property bool hasText: field.text.trim().length > 0
    property bool userOpened: false
    readonly property bool active: userOpened || hasText
    // Measured by the probes below; the defaults hold until they report.
    readonly property real oneLineHeight: oneLineProbe.contentHeight
    readonly property real textHeight: textProbe.contentHeight
    readonly property real providerWidth: picker.implicitWidth > 0 ? picker.implicitWidth : 110
    readonly property real idleWidth: idleProbe.implicitWidth > 0 ? idleProbe.implicitWidth : 186
    readonly property bool multiline: AskBarLayout.isMultiline(hasText, oneLineHeight, textHeight)
    readonly property real fieldWidth: AskBarLayout.fieldWidth(availableWidth, providerWidth, multiline)
    readonly property real oneLineFieldWidth: AskBarLayout.fieldWidth(availableWidth, providerWidth, false)
    property int starPlayCount: 0
    readonly property bool idleHovering: pillHover.hovered && !active
    readonly property var providers: [
        { raw: "claude", name: "Claude" }, { raw: "chatGPT", name: "ChatGPT" }, { raw: "perplexity", name: "Perplexity" }
    ]
    readonly property string providerName: {
        for (const p of providers) if (p.raw === providerRaw) return p.name
        return "Claude"
    }
    readonly property bool animates: !Theme.reduceMotion

    width: AskBarLayout.barWidth(active, availableWidth, idleWidth)
    height: content.height
    Behavior on width { enabled: bar.animates; NumberAnimation { duration: 320; easing.type: Easing.OutCubic } }

    function setOpen(open) {
        userOpened = open
        if (open)
            field.forceActiveFocus()
        else
            field.focus = false
    }
    // Set by a submitted handler whose hand-off did not go through: the
    // question then stays in the field.
    property bool keepText: false
    function submit() {
        if (!hasText)
            return
        keepText = false
        submitted(field.text, providerRaw, -1)
        if (!keepText)
            field.text = ""
    }
    onUserOpenedChanged: {
        if (userOpened)
            opened()
        if (expanded !== userOpened)
            expanded = userOpened
    }
    onExpandedChanged: if (expanded !== userOpened) setOpen(expanded)
    onActiveChanged: starPlayCount += 1

    // The pill's face: the field's colour inside the brand's gradient ring.
    component AskPillFace: ContinuousRectangle {
        id: face
        radius: 26
        color: Theme.controlSurface
        borderWidth: 1.2
        borderGradient: AskBorderGradient { centerX: face.width / 2; centerY: face.height / 2 }
    }

    // The one-line height and the text's height at the one-line field width.
    TextEdit {
        id: oneLineProbe
        visible: false
        text: "A"
        font.pixelSize: 14
    }
    TextEdit {
        id: textProbe
        visible: false
        width: bar.oneLineFieldWidth
        wrapMode: TextEdit.Wrap
        text: field.text
        font.pixelSize: 14
    }
    Row {
        id: idleProbe
        visible: false
        leftPadding: 18
        rightPadding: 16
        spacing: 10
        Item { width: 16; height: 16 }
        Text { text: bar.placeholder; textFormat: Text.PlainText; font.pixelSize: 14 }
    }

    // The whole bar casts one shadow, deeper while the collapsed pill is
    // hovered: the shape of the card when open, of the pill (lifted with it)
    // when collapsed, drawn as one picture that follows the bar's size rather
    // than through an effect's layers and shaders under the live note.
    RoundedShadow {
        objectName: "askShadow"
        x: content.x
        y: content.y
        width: content.width
        height: content.height
        radius: bar.active ? 24 : 26
        continuous: true
        color: Qt.rgba(0, 0, 0, bar.idleHovering ? 0.15 : 0.09)
        blur: bar.idleHovering ? 13 : 8
        offsetY: (bar.idleHovering ? 5 : 2) + (bar.active ? 0 : pillLift.y)
    }
    Item {
        id: content
        width: bar.width
        height: column.implicitHeight + (bar.active ? 20 : 0)
        Behavior on height { enabled: bar.animates; NumberAnimation { duration: 320; easing.type: Easing.OutCubic } }

        ContinuousRectangle {
            objectName: "askCard"
            anchors.fill: parent
            radius: 24
            color: Theme.controlSurface
            borderWidth: 1
            borderColor: Theme.border
            opacity: bar.active ? 1 : 0
            Behavior on opacity { enabled: bar.animates; NumberAnimation { duration: 200 } }
        }

        Column {
            id: column
            x: bar.active ? 10 : 0
            y: bar.active ? 10 : 0
            width: parent.width - (bar.active ? 20 : 0)

            // The presets: one line, cut at the end when narrow.
            Item {
                objectName: "askShortcutRow"
                visible: bar.active
                width: parent.width
                height: chips.height + 4 + 14
                clip: true
                Row {
                    id: chips
                    x: 8
                    y: 4
                    spacing: 8
                    Repeater {
                        model: bar.shortcuts
                        delegate: AbstractButton {
                            id: chip
                            required property int index
                            required property string label
                            // The role "icon" would shadow the button's own icon group.
                            required property var model
                            required property string instruction
                            objectName: "askChip_" + label
                            height: 28
                            leftPadding: 10
                            rightPadding: 10
                            hoverEnabled: true
                            Accessible.name: label
                            // qmllint disable unqualified
                            onClicked: bar.submitted(instruction, bar.providerRaw, index)
                            // qmllint enable unqualified
                            PointingHandHover {}
                            background: ContinuousRectangle {
                                capsule: true
                                color: Qt.rgba(Theme.chipBackground.r, Theme.chipBackground.g, Theme.chipBackground.b, chip.hovered ? 0.7 : 1)
                                borderWidth: 1
                                borderColor: Theme.border
                                Behavior on color { ColorAnimation { duration: 140; easing.type: Easing.OutQuad } }
                            }
                            contentItem: Row {
                                spacing: 6
                                Icon { name: chip.model.icon; size: 11; color: Theme.textSecondary; anchors.verticalCenter: parent.verticalCenter }
                                Text {
                                    anchors.verticalCenter: parent.verticalCenter
                                    text: chip.label
                                    textFormat: Text.PlainText
                                    font.pixelSize: 12
                                    font.weight: Font.Medium
                                    color: Theme.textSecondary
                                }
                            }
                        }
                    }
                }
            }

            Item {
                id: pill
                objectName: "askPill"
                width: parent.width
                height: bar.active ? Math.max(52, input.implicitHeight) : 44
                transform: Translate {
                    id: pillLift
                    y: bar.idleHovering ? -2 : 0
                    Behavior on y { enabled: bar.animates; NumberAnimation { duration: 300; easing.type: Easing.OutBack } }
                }

                // A faint blue glow just around the pill's edge.
                RoundedShadow {
                    objectName: "askGlow"
                    anchors.fill: pillShape
                    radius: pillShape.radius
                    continuous: true
                    color: Qt.rgba(118 / 255, 169 / 255, 250 / 255, 0.13)
                    blur: 3
                    spread: 0.5
                }
                // The pill drawn twice, as the glow effect this replaces drew
                // it over its glow and the pill came again on top: where the
                // ring's edge is soft (round the corners) it shows twice as
                // strong, which is the bar's look.
                AskPillFace { objectName: "askPillUnderlay"; anchors.fill: parent }
                AskPillFace {
                    id: pillShape
                    anchors.fill: parent
                }
                PointingHandHover { id: pillHover; changesCursor: !bar.active }
                TapHandler { enabled: !bar.active; onTapped: bar.setOpen(true) }
                Accessible.role: bar.active ? Accessible.Grouping : Accessible.Button
                Accessible.name: bar.placeholder
                Accessible.onPressAction: if (!bar.active) bar.setOpen(true)

                // Collapsed: the star's slot and the placeholder.
                Row {
                    objectName: "askIdleLabel"
                    anchors.verticalCenter: parent.verticalCenter
                    leftPadding: 18
                    rightPadding: 16
                    spacing: 10
                    opacity: bar.active ? 0 : 1
                    Behavior on opacity { enabled: bar.animates; NumberAnimation { duration: 200 } }
                    Item { width: 16; height: 16; anchors.verticalCenter: parent.verticalCenter }
                    Text {
                        text: bar.placeholder
                        textFormat: Text.PlainText
                        font.pixelSize: 14
                        color: Theme.dark ? "#9A9AA1" : "#63646A"
                    }
                }
                // Plays once when the bar shows and each time it opens or closes.
                LottieLoader {
                    objectName: "askStar"
                    x: 18
                    anchors.verticalCenter: parent.verticalCenter
                    width: 16
                    height: 16
                    resource: "ai-star-spinning"
                    loopMode: LottieLoader.PlayOnce
                    restartToken: bar.starPlayCount
                    opacity: bar.active ? 0 : 1
                    Behavior on opacity { enabled: bar.animates; NumberAnimation { duration: 200 } }
                }

                // Open: the picker, the field and the send button.
                Item {
                    id: input
                    visible: bar.active
                    opacity: bar.active ? 1 : 0
                    Behavior on opacity { enabled: bar.animates; NumberAnimation { duration: 200 } }
                    width: parent.width
                    height: parent.height
                    implicitHeight: 8 + Math.max(36, fieldBox.height) + (bar.multiline ? 6 + 36 : 0) + 8

                    AbstractButton {
                        id: picker
                        objectName: "askProviderPicker"
                        x: 16
                        y: bar.multiline ? 8 + (36 - height) / 2 : (parent.height - height) / 2
                        height: 28
                        leftPadding: 10
                        rightPadding: 10
                        hoverEnabled: true
                        Accessible.name: qsTr("Assistant: %1").arg(bar.providerName)
                        onClicked: providerMenu.opened ? providerMenu.close() : providerMenu.open()
                        PointingHandHover {}
                        background: ContinuousRectangle {
                            capsule: true
                            color: picker.hovered ? Theme.chipBackground : Theme.controlSurface
                            borderWidth: 1
                            borderColor: Theme.border
                            Behavior on color { ColorAnimation { duration: 140; easing.type: Easing.OutQuad } }
                        }
                        contentItem: Row {
                            spacing: 6
                            AskProviderIcon { providerRaw: bar.providerRaw; size: 15; anchors.verticalCenter: parent.verticalCenter }
                            Text {
                                anchors.verticalCenter: parent.verticalCenter
                                text: bar.providerName
                                textFormat: Text.PlainText
                                font.pixelSize: 12
                                font.weight: Font.Medium
                                color: Theme.textBody
                            }
                            Icon { name: "chevron.down"; size: 9; color: Theme.textBody; anchors.verticalCenter: parent.verticalCenter }
                        }

                        // The three assistants; it opens above, where the bar has room.
                        Popup {
                            id: providerMenu
                            objectName: "askProviderMenu"
                            y: -height - 6
                            width: 160
                            padding: 6
                            closePolicy: Popup.CloseOnPressOutsideParent | Popup.CloseOnEscape
                            background: ContinuousRectangle {
                                radius: 10
                                color: Theme.appBackground
                                borderWidth: 1
                                borderColor: Theme.cardBorder
                            }
                            // Reached by id, so it is built at once.
                            contentItem: Column { // qmllint disable deferred-property-id
                                spacing: 2
                                Repeater {
                                    model: bar.providers
                                    delegate: AbstractButton {
                                        id: row
                                        required property var modelData
                                        objectName: "askProvider_" + modelData.raw
                                        width: 148
                                        leftPadding: 10
                                        rightPadding: 10
                                        topPadding: 8
                                        bottomPadding: 8
                                        Accessible.name: modelData.name
                                        PointingHandHover {}
                                        onClicked: {
                                            // qmllint disable unqualified
                                            providerMenu.close()
                                            // qmllint enable unqualified
                                            if (bar.providerRaw !== modelData.raw) {
                                                bar.providerRaw = modelData.raw
                                                bar.providerChanged(modelData.raw)
                                            }
                                        }
                                        contentItem: Item {
                                            implicitHeight: 16
                                            AskProviderIcon { providerRaw: row.modelData.raw; size: 16; anchors.verticalCenter: parent.verticalCenter }
                                            Text {
                                                x: 26
                                                anchors.verticalCenter: parent.verticalCenter
                                                text: row.modelData.name
                                                textFormat: Text.PlainText
                                                font.pixelSize: 13
                                                color: Theme.textPrimary
                                            }
                                            Icon {
                                                // qmllint disable unqualified
                                                visible: bar.providerRaw === row.modelData.raw
                                                // qmllint enable unqualified
                                                anchors.right: parent.right
                                                anchors.verticalCenter: parent.verticalCenter
                                                name: "checkmark"
                                                size: 11
                                                color: Theme.velmoraBlue
                                            }
                                        }
                                        background: Item {}
                                    }
                                }
                            }
                        }
                    }

                    // One to six lines, then the field scrolls.
                    Flickable {
                        id: fieldBox
                        x: picker.x + picker.width + 10
                        y: 8 + (bar.multiline ? 0 : (36 - height) / 2)
                        width: bar.fieldWidth
                        height: Math.max(bar.multiline ? 0 : 36, Math.min(field.contentHeight, bar.oneLineHeight * 6))
                        contentWidth: width
                        contentHeight: field.contentHeight
                        clip: true
                        boundsBehavior: Flickable.StopAtBounds
                        interactive: contentHeight > height
                        function ensureVisible(r) {
                            if (contentY >= r.y)
                                contentY = r.y
                            else if (contentY + height <= r.y + r.height)
                                contentY = r.y + r.height - height
                        }
                        TextEdit {
                            id: field
                            objectName: "askField"
                            Accessible.role: Accessible.EditableText
                            Accessible.name: bar.placeholder
                            width: fieldBox.width
                            y: bar.multiline || fieldBox.height <= contentHeight ? 0 : (fieldBox.height - contentHeight) / 2
                            wrapMode: TextEdit.Wrap
                            textFormat: TextEdit.PlainText
                            font.pixelSize: 14
                            color: Theme.textPrimary
                            selectByMouse: true
                            onActiveFocusChanged: if (activeFocus) bar.userOpened = true
                            onCursorRectangleChanged: fieldBox.ensureVisible(cursorRectangle)
                            Keys.onReturnPressed: event => {
                                if (event.modifiers & Qt.ShiftModifier) {
                                    event.accepted = false
                                    return
                                }
                                bar.submit()
                            }
                            Keys.onEnterPressed: bar.submit()
                            Keys.onEscapePressed: bar.setOpen(false)
                            Text {
                                visible: field.text === ""
                                text: bar.placeholder
                                textFormat: Text.PlainText
                                font: field.font
                                color: Theme.textMuted
                            }
                        }
                    }

                    // In the input row, or under the text once it takes two lines.
                    AskSendButton {
                        id: send
                        objectName: "askSend"
                        x: parent.width - 8 - width
                        y: bar.multiline ? fieldBox.y + fieldBox.height + 6 : (parent.height - height) / 2
                        Behavior on y { enabled: bar.animates; NumberAnimation { duration: 320; easing.type: Easing.OutCubic } }
                        hasText: bar.hasText
                        onClicked: bar.submit()
                    }
                }
            }

            Row {
                objectName: "askNotice"
                visible: bar.active
                width: parent.width
                leftPadding: 8
                rightPadding: 8
                topPadding: 9
                bottomPadding: 2
                spacing: 5
                Accessible.role: Accessible.StaticText
                Accessible.name: notice.text
                Icon { name: "info.circle"; size: 11; color: Theme.textMuted }
                Text {
                    id: notice
                    width: parent.width - 16 - 16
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
