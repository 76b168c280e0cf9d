import QtQuick
import QtQuick.Controls.Basic
import Velmora.Design
import Velmora.Reference.AskAIWindows
import Velmora.Reference.Kit

// The Ask-AI chat: the question at the top right, the canned answer playing
// beneath it, and a composer for the next question. Docked it is a card with
// an outline and a shadow; full screen it fills its host with a centred
// column. Closing, switching mode and a new chat are the host's to decide.
Item {
    id: chatView
    objectName: "askChatView"
    property string prompt: ""
    property bool isQuickPrompt: false
    property bool isFullScreen: false
    signal closeRequested()
    signal toggleFullScreenRequested()
    signal newChatRequested()

    readonly property AskChatModel chat: chatModel
    readonly property AnswerRun run: answerRun
    readonly property real columnWidth: isFullScreen ? Math.min(760, width) : width

    AskChatModel {
        id: chatModel
        prompt: chatView.prompt
        quickPrompt: chatView.isQuickPrompt
    }
    AnswerRun {
        id: answerRun
        prompt: chatModel.activePrompt
        onRevealedChanged: transcript.scrollToBottom()
    }

    ShadowLayer {
        source: card
        visible: !chatView.isFullScreen
        color: Qt.rgba(0, 0, 0, 0.1)
        blur: 24
        offsetY: 6
    }
    ContinuousRectangle {
        id: card
        objectName: "askChatCard"
        anchors.fill: parent
        radius: chatView.isFullScreen ? 0 : 28
        color: chatView.isFullScreen ? Theme.appBackground : Theme.controlSurface
        borderWidth: chatView.isFullScreen ? 0 : 1
        borderColor: Theme.border
    }

    // ---- Headers ----
    Item {
        id: header
        width: parent.width
        height: 30 + 28

        Item {
            objectName: "askChatDockedHeader"
            anchors.fill: parent
            visible: !chatView.isFullScreen
            AbstractButton {
                id: historyButton
                objectName: "askChatHistoryButton"
                x: 20
                anchors.verticalCenter: parent.verticalCenter
                height: 30
                Accessible.name: qsTr("Chat history")
                onClicked: chatModel.showHistory = !chatModel.showHistory
                PointingHandHover {}
                background: Item {}
                contentItem: Row {
                    spacing: 4
                    Icon { name: "clock.arrow.circlepath"; size: 15; color: Theme.textSecondary; anchors.verticalCenter: parent.verticalCenter }
                    Icon { name: "chevron.down"; size: 11; lineWidth: 2.5; color: Theme.textSecondary; anchors.verticalCenter: parent.verticalCenter }
                }
            }
            Row {
                anchors.right: parent.right
                anchors.rightMargin: 20
                anchors.verticalCenter: parent.verticalCenter
                spacing: 8
                Repeater {
                    model: [
                        { symbol: "square.and.pencil", name: qsTr("New chat") },
                        { symbol: "arrow.up.left.and.arrow.down.right", name: qsTr("Full screen") },
                        { symbol: "chevron.down", name: qsTr("Close") }
                    ]
                    delegate: AbstractButton {
                        id: iconButton
                        required property var modelData
                        required property int index
                        objectName: "askChat_" + modelData.symbol
                        width: 30
                        height: 30
                        Accessible.name: modelData.name
                        onClicked: {
                            if (index === 0)
                                chatView.newChatRequested() // qmllint disable unqualified
                            else if (index === 1)
                                chatView.toggleFullScreenRequested()
                            else
                                chatView.closeRequested()
                        }
                        PointingHandHover {}
                        background: Item {}
                        contentItem: Item {
                            Icon { anchors.centerIn: parent; name: iconButton.modelData.symbol; size: 15; color: Theme.textSecondary }
                        }
                    }
                }
            }
        }

        Item {
            objectName: "askChatFullScreenHeader"
            anchors.fill: parent
            visible: chatView.isFullScreen
            AbstractButton {
                objectName: "askChatBack"
                x: 24
                width: 30
                height: 30
                anchors.verticalCenter: parent.verticalCenter
                Accessible.name: qsTr("Back")
                onClicked: chatView.closeRequested()
                PointingHandHover {}
                background: Item {}
                contentItem: Item {
                    Icon { anchors.centerIn: parent; name: "chevron.left"; size: 15; lineWidth: 2.5; color: Theme.textSecondary }
                }
            }
            AbstractButton {
                id: newChatPill
                objectName: "askChatNewChat"
                anchors.right: parent.right
                anchors.rightMargin: 24
                anchors.verticalCenter: parent.verticalCenter
                height: 32
                leftPadding: 12
                rightPadding: 12
                Accessible.name: qsTr("New chat")
                onClicked: chatView.newChatRequested()
                PointingHandHover {}
                background: ContinuousRectangle {
                    capsule: true
                    color: Theme.controlSurface
                    borderWidth: 1
                    borderColor: Theme.border
                }
                contentItem: Row {
                    spacing: 6
                    Icon { name: "square.and.pencil"; size: 14; color: Theme.textPrimary; anchors.verticalCenter: parent.verticalCenter }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: qsTr("New chat")
                        textFormat: Text.PlainText
                        font.pixelSize: 14
                        font.weight: Font.Medium
                        color: Theme.textPrimary
                    }
                }
            }
        }

        ChatHistoryPopover {
            anchorItem: historyButton
            shown: chatModel.showHistory && !chatView.isFullScreen
            onChosen: (title) => chatModel.chooseHistory(title)
            onDismissed: chatModel.showHistory = false
        }
    }

    // ---- Transcript ----
    Flickable {
        id: transcript
        objectName: "askChatTranscript"
        anchors.top: header.bottom
        anchors.bottom: composer.top
        width: parent.width
        clip: true
        contentWidth: width
        contentHeight: conversation.implicitHeight + 8 + 24
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }

        function scrollToBottom() { Qt.callLater(startScroll) } // qmllint disable type
        function startScroll() {
            scroll.stop()
            scroll.to = Math.max(0, contentHeight - height)
            scroll.start()
        }
        NumberAnimation { id: scroll; target: transcript; property: "contentY"; duration: 250; easing.type: Easing.OutQuad }

        Column {
            id: conversation
            x: (transcript.width - chatView.columnWidth) / 2 + 24
            y: 8
            width: chatView.columnWidth - 48
            spacing: 18

            // Nothing asked yet.
            Column {
                objectName: "askChatEmpty"
                visible: chatModel.activePrompt === ""
                width: parent.width
                topPadding: 80
                spacing: 8
                Icon { anchors.horizontalCenter: parent.horizontalCenter; name: "sparkles"; size: 26; color: Theme.textMuted }
                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: qsTr("Ask anything about your meetings")
                    textFormat: Text.PlainText
                    font.pixelSize: 15
                    color: Theme.textMuted
                }
            }

            // The question, at the trailing edge.
            Item {
                objectName: "askChatQuestion"
                visible: chatModel.activePrompt !== ""
                width: parent.width
                height: 44
                Item {
                    anchors.right: parent.right
                    width: Math.min(parent.width, questionRow.implicitWidth + 32)
                    height: 44
                    ContinuousRectangle {
                        anchors.fill: parent
                        capsule: true
                        color: Theme.chipBackground
                        borderWidth: 1
                        borderColor: Theme.border
                    }
                    Row {
                        id: questionRow
                        x: 16
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 8
                        Text {
                            objectName: "askChatQuestionText"
                            width: Math.min(implicitWidth, conversation.width - 32 - (quickMark.visible ? 19 : 0))
                            anchors.verticalCenter: parent.verticalCenter
                            text: chatModel.activePrompt
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            font.pixelSize: 14
                            font.weight: Font.Medium
                            color: Theme.textPrimary
                        }
                        Icon {
                            id: quickMark
                            objectName: "askChatQuickMark"
                            visible: chatModel.activeQuick
                            anchors.verticalCenter: parent.verticalCenter
                            name: "chevron.right"
                            size: 11
                            lineWidth: 2.5
                            color: Theme.textPrimary
                        }
                    }
                }
            }

            // "Working…", under the moving highlight.
            Item {
                id: workingRow
                objectName: "askChatWorking"
                width: parent.width
                height: visible ? workingContent.implicitHeight : 0
                visible: opacity > 0
                opacity: answerRun.working ? 1 : 0
                Behavior on opacity { NumberAnimation { duration: 200; easing.type: Easing.OutQuad } }
                Row {
                    id: workingContent
                    spacing: 8
                    KitInlineSpinner {
                        anchors.verticalCenter: parent.verticalCenter
                        size: 16
                        scale: 0.8
                        color: Theme.textMuted
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: qsTr("Working…")
                        textFormat: Text.PlainText
                        font.pixelSize: 15
                        color: Theme.textMuted
                    }
                }
                HighlightSweep {
                    anchors.fill: workingContent
                    source: workingContent
                    running: workingRow.visible
                }
            }

            Repeater {
                model: answerRun
                delegate: AskChatBlockRow {
                    id: blockRow
                    required property var model
                    objectName: "askBlock_" + model.blockId
                    kind: model.kind
                    text: model.text
                    number: model.number
                    latest: model.latest
                    width: conversation.width // qmllint disable unqualified
                    height: implicitHeight
                    // Each row fades in as it rises 8 into place.
                    opacity: 0
                    transform: Translate { id: rise; y: 8 }
                    Component.onCompleted: arrive.start()
                    ParallelAnimation {
                        id: arrive
                        NumberAnimation { target: blockRow; property: "opacity"; to: 1; duration: 180; easing.type: Easing.OutQuad }
                        NumberAnimation { target: rise; property: "y"; to: 0; duration: 180; easing.type: Easing.OutQuad }
                    }
                }
            }
            Item { objectName: "askChatBottom"; width: 1; height: 1 }
        }
    }

    // ---- Composer ----
    Item {
        id: composer
        anchors.bottom: parent.bottom
        width: parent.width
        height: composerBar.height + 8 + 14
        AskAnythingBar {
            id: composerBar
            objectName: "askChatComposer"
            x: (parent.width - width) / 2
            y: 8
            width: chatView.isFullScreen ? Math.min(760, parent.width - 32) : parent.width - 32
            height: implicitHeight
            placeholder: qsTr("Ask anything")
            onSubmitted: (text) => chatModel.ask(text)
        }
    }
}
