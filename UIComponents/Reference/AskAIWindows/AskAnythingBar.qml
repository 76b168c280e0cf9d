import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Shapes
import Velmora.Design
import Velmora.Reference.AskAIWindows

// The Ask-AI prompt bar: at rest one pill with the field, the paperclip and
// the send circle; opened, a card with the quick prompts (and the history
// button) or the attached samples above the input row. The host sizes it,
// gives the prompts and mirrors `expanded`; every decision is the model's.
Item {
    id: bar
    objectName: "askAnythingBar"
    property string placeholder: ""
    property list<string> prompts: []
    property bool expanded: false
    signal submitted(string text)
    signal promptChosen(string label)
    // The bar opened or closed itself; a two-way host copies it back.
    signal expandedEdited(bool value)

    readonly property AskAnythingBarModel model: barModel
    readonly property var expandMotion: Theme.motion("expandAnimation")
    readonly property bool animates: !Theme.reduceMotion
    readonly property real cornerRadius: barModel.showsUpperRow ? Math.min(28, height / 2) : height / 2

    implicitWidth: 560
    implicitHeight: column.implicitHeight

    AskAnythingBarModel {
        id: barModel
        prompts: bar.prompts // qmllint disable type
        onSubmitted: (text) => bar.submitted(text)
        onExpandedChanged: if (expanded !== bar.expanded) bar.expandedEdited(expanded)
        onFocusedChanged: {
            if (focused && !field.activeFocus)
                field.forceActiveFocus()
            else if (!focused && field.activeFocus)
                field.focus = false
        }
        onTextChanged: if (field.text !== text) field.text = text
    }
    onExpandedChanged: barModel.expanded = expanded
    Component.onCompleted: barModel.expanded = expanded

    HoverHandler { onHoveredChanged: barModel.hovering = hovered }

    ShadowLayer {
        source: shape
        color: Qt.rgba(0, 0, 0, 0.08)
        blur: 16
        offsetY: 4
    }
    // The glass here is a translucent surface under the sheen.
    ContinuousRectangle {
        id: shape
        objectName: "askBarShape"
        anchors.fill: parent
        radius: bar.cornerRadius
        color: Qt.rgba(Theme.controlSurface.r, Theme.controlSurface.g, Theme.controlSurface.b, 0.88)
    }
    ContinuousRectangle {
        anchors.fill: parent
        radius: bar.cornerRadius
        gradient: LinearGradient {
            x1: 0; y1: 0; x2: 0; y2: shape.height
            GradientStop { position: 0; color: Qt.rgba(1, 1, 1, 0.5) }
            GradientStop { position: 1; color: Qt.rgba(1, 1, 1, 0) }
        }
        opacity: Theme.dark ? 0.12 : 1
    }
    ContinuousRectangle {
        objectName: "askBarBorder"
        anchors.fill: parent
        radius: bar.cornerRadius
        borderWidth: 1
        borderColor: barModel.isOpen ? Theme.border : "transparent"
    }

    Column {
        id: column
        width: parent.width

        // Quick prompts, with the history button first.
        Item {
            id: promptRow
            objectName: "askPromptRow"
            readonly property bool shown: barModel.showsPromptRow
            width: parent.width
            height: shown ? promptContent.implicitHeight + 26 : 0
            visible: height > 0
            clip: true
            opacity: shown ? 1 : 0
            scale: shown ? 1 : 0.96
            transformOrigin: Item.Bottom
            Behavior on height { enabled: bar.animates; NumberAnimation { duration: bar.expandMotion.duration; easing.type: Easing.Bezier; easing.bezierCurve: bar.expandMotion.bezierCurve } }
            Behavior on opacity { enabled: bar.animates; NumberAnimation { duration: 200 } }
            Behavior on scale { enabled: bar.animates; NumberAnimation { duration: 200 } }
            Row {
                id: promptContent
                x: 16
                y: 14
                width: parent.width - 32
                spacing: 8
                AbstractButton {
                    id: historyButton
                    objectName: "askHistoryButton"
                    focusPolicy: Qt.NoFocus
                    width: 28
                    height: 28
                    anchors.verticalCenter: parent.verticalCenter
                    Accessible.name: qsTr("Chat history")
                    onClicked: barModel.showHistory = !barModel.showHistory
                    PointingHandHover {}
                    background: Item {}
                    contentItem: Item {
                        Icon { anchors.centerIn: parent; name: "clock.arrow.circlepath"; size: 14; color: Theme.textSecondary }
                    }
                }
                Repeater {
                    model: barModel.prompts
                    delegate: AbstractButton {
                        id: chip
                        required property string modelData
                        objectName: "askPrompt_" + modelData
                        focusPolicy: Qt.NoFocus
                        height: 30
                        leftPadding: 12
                        rightPadding: 12
                        anchors.verticalCenter: parent.verticalCenter
                        Accessible.name: modelData
                        onClicked: bar.promptChosen(modelData) // qmllint disable unqualified
                        PointingHandHover {}
                        background: ContinuousRectangle {
                            capsule: true
                            color: Theme.chipBackground
                            borderWidth: 1
                            borderColor: Theme.border
                        }
                        contentItem: Text {
                            text: chip.modelData
                            textFormat: Text.PlainText
                            verticalAlignment: Text.AlignVCenter
                            font.pixelSize: 13
                            font.weight: Font.Medium
                            color: Theme.textSecondary
                        }
                    }
                }
            }
        }

        // What is attached, scrolling sideways when it outgrows the bar.
        Item {
            id: attachmentRow
            objectName: "askAttachmentRow"
            readonly property bool shown: barModel.showsAttachmentRow
            width: parent.width
            height: shown ? 18 + 32 : 0
            visible: height > 0
            clip: true
            opacity: shown ? 1 : 0
            scale: shown ? 1 : 0.96
            transformOrigin: Item.Bottom
            Behavior on height { enabled: bar.animates; NumberAnimation { duration: bar.expandMotion.duration; easing.type: Easing.Bezier; easing.bezierCurve: bar.expandMotion.bezierCurve } }
            Behavior on opacity { enabled: bar.animates; NumberAnimation { duration: 200 } }
            Flickable {
                x: 16
                y: 14
                width: parent.width - 32
                height: 32
                contentWidth: chips.width
                contentHeight: height
                flickableDirection: Flickable.HorizontalFlick
                boundsBehavior: Flickable.StopAtBounds
                clip: true
                Row {
                    id: chips
                    spacing: 8
                    anchors.verticalCenter: parent.verticalCenter
                    Repeater {
                        model: barModel.attachments
                        delegate: Item {
                            id: attachment
                            required property string attachmentId
                            required property string name
                            required property color tint
                            required property string symbol
                            objectName: "askAttachment_" + name
                            width: chipRow.implicitWidth + 14
                            height: 32
                            ContinuousRectangle {
                                anchors.fill: parent
                                capsule: true
                                color: Theme.controlSurface
                                borderWidth: 1
                                borderColor: Theme.border
                            }
                            Row {
                                id: chipRow
                                x: 6
                                anchors.verticalCenter: parent.verticalCenter
                                spacing: 8
                                Rectangle {
                                    width: 22
                                    height: 22
                                    radius: 11
                                    anchors.verticalCenter: parent.verticalCenter
                                    color: Qt.rgba(attachment.tint.r, attachment.tint.g, attachment.tint.b, 0.2)
                                    Icon { anchors.centerIn: parent; name: attachment.symbol; size: 11; color: attachment.tint }
                                }
                                Text {
                                    width: Math.min(implicitWidth, 150)
                                    anchors.verticalCenter: parent.verticalCenter
                                    text: attachment.name
                                    textFormat: Text.PlainText
                                    elide: Text.ElideMiddle
                                    font.pixelSize: 13
                                    font.weight: Font.Medium
                                    color: Theme.textPrimary
                                }
                                AbstractButton {
                                    objectName: "askRemoveAttachment"
                                    focusPolicy: Qt.NoFocus
                                    width: 18
                                    height: 18
                                    anchors.verticalCenter: parent.verticalCenter
                                    Accessible.name: qsTr("Remove %1").arg(attachment.name)
                                    onClicked: barModel.removeAttachment(attachment.attachmentId) // qmllint disable unqualified
                                    PointingHandHover {}
                                    background: Item {}
                                    contentItem: Item {
                                        Icon { anchors.centerIn: parent; name: "xmark"; size: 9; lineWidth: 3; color: Theme.textMuted }
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }

        // The input row: padded inside the card while open.
        Item {
            id: inputSlot
            property real inset: barModel.isOpen ? 8 : 0
            width: parent.width
            height: 52 + 2 * inset
            Behavior on inset { enabled: bar.animates; NumberAnimation { duration: bar.expandMotion.duration; easing.type: Easing.Bezier; easing.bezierCurve: bar.expandMotion.bezierCurve } }
            Item {
                id: inputRow
                objectName: "askInputRow"
                x: inputSlot.inset
                y: inputSlot.inset
                width: parent.width - 2 * inputSlot.inset
                height: 52
                ContinuousRectangle {
                    anchors.fill: parent
                    capsule: true
                    borderWidth: 1
                    borderColor: barModel.focused ? Qt.rgba(Theme.velmoraBlue.r, Theme.velmoraBlue.g, Theme.velmoraBlue.b, 0.5) : Theme.border
                }
                TapHandler {
                    onTapped: {
                        barModel.clickInput()
                        field.forceActiveFocus()
                    }
                }
                TextField {
                    id: field
                    objectName: "askBarField"
                    x: 20
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - x - 8 - 8 - attach.width - 10 - send.width - 8
                    padding: 0
                    background: null
                    placeholderText: bar.placeholder
                    placeholderTextColor: Theme.textPlaceholder
                    font.pixelSize: 15
                    color: Theme.textPrimary
                    selectByMouse: true
                    Accessible.name: bar.placeholder
                    onTextChanged: barModel.text = text
                    onActiveFocusChanged: barModel.focused = activeFocus
                    onAccepted: barModel.submit()
                    // The field takes the press itself, so the row's tap never sees it.
                    onPressed: barModel.clickInput()
                }
                AbstractButton {
                    id: attach
                    objectName: "askAttachButton"
                    focusPolicy: Qt.NoFocus
                    width: 28
                    height: 28
                    anchors.right: send.left
                    anchors.rightMargin: 10
                    anchors.verticalCenter: parent.verticalCenter
                    Accessible.name: qsTr("Attach a file")
                    onClicked: barModel.addSampleAttachment()
                    PointingHandHover {}
                    background: Item {}
                    contentItem: Item {
                        Icon { anchors.centerIn: parent; name: "paperclip"; size: 15; color: Theme.textSecondary }
                    }
                }
                AskSendButton {
                    id: send
                    objectName: "askBarSend"
                    anchors.right: parent.right
                    anchors.rightMargin: 8
                    anchors.verticalCenter: parent.verticalCenter
                    hasText: barModel.hasText
                    onClicked: barModel.submit()
                }
            }
        }
    }

    ChatHistoryPopover {
        anchorItem: historyButton
        shown: barModel.showHistory && promptRow.shown
        onChosen: (title) => barModel.chooseHistory(title)
        onDismissed: barModel.showHistory = false
    }
}
