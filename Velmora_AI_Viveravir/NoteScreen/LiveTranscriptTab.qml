import QtQuick
import Velmora.NoteScreen
import Velmora.Design

// The live transcript: finished lines as bubbles, then a bubble for each
// side speaking now, following the newest line while the reader stays near
// the end. Before anything is heard: the listening animation.
// Not bound (pragma ComponentBehavior): this Qt cannot build some of its
// components bound (a Loader's, a list's header or footer). The lint then
// cannot follow ids into the components, and the lines that use them say so.
Item {
    id: tab
    objectName: "liveTranscriptTab"
    property TranscriptRowsModel entries
    property SpeakingIndicatorsModel speaking
    property bool paused: false
    // The page's shared step for the speaking bubbles' spinners, when it has one.
    property AnimationStep step: null
    // The listening animation while nothing is heard; a host with its own
    // empty text turns it off.
    property bool showsEmptyState: true
    // A finished transcript opens at its first line and stays where the
    // reader puts it.
    property bool followsNewest: true
    readonly property bool empty: (!entries || entries.count === 0) && (!speaking || speaking.count === 0)
    readonly property alias follower: follower
    readonly property alias list: list

    LiveTranscriptFollower { id: follower }

    Item {
        id: emptyState
        objectName: "liveTranscriptEmpty"
        visible: tab.empty && tab.showsEmptyState
        anchors.fill: parent
        anchors.leftMargin: 24
        anchors.rightMargin: 24
        Column {
            anchors.centerIn: parent
            anchors.verticalCenterOffset: -16
            LottieLoader {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 190
                height: 190
                resource: "chat-shimmer"
                // Each of its frames redraws the window: it plays a while
                // when shown, then holds still; the waveform and the timer
                // still show that the recording listens.
                isPlaying: !tab.paused && tab.empty && shimmerMotion.running
                MotionBudget {
                    id: shimmerMotion
                    active: emptyState.visible && emptyState.Window.visibility !== Window.Hidden
                            && emptyState.Window.visibility !== Window.Minimized
                }
            }
            Text {
                width: Math.min(tab.width - 48, 420)
                topPadding: -44
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: qsTr("Listening… transcription appears here as you speak.")
                textFormat: Text.PlainText
                font.pixelSize: 14
                color: Theme.textPlaceholder
            }
        }
    }

    ListView {
        id: list
        objectName: "liveTranscriptList"
        Accessible.role: Accessible.List
        Accessible.name: qsTr("Live transcript")
        visible: !tab.empty
        anchors.fill: parent
        clip: true
        spacing: 14
        topMargin: 24
        bottomMargin: 24
        boundsBehavior: Flickable.StopAtBounds
        model: tab.entries
        delegate: TranscriptBubbleRow {
            required property var model
            x: 24
            // qmllint disable unqualified
            width: list.width - 48
            // qmllint enable unqualified
            time: model.time
            text: model.text
            isMe: model.isMe
        }
        footer: Column {
            // qmllint disable unqualified
            width: list.width
            topPadding: (tab.entries && tab.entries.count > 0 && tab.speaking && tab.speaking.count > 0) ? 14 : 0
            spacing: 14
            Repeater {
                model: tab.speaking
                // qmllint enable unqualified
                delegate: Item {
                    id: speakingRow
                    required property var model
                    objectName: "speakingBubble"
                    Accessible.role: Accessible.StaticText
                    Accessible.name: (model.isMe ? qsTr("Me") : qsTr("Them")) + ": " + lineText.content
                    x: 24
                    // qmllint disable unqualified
                    width: list.width - 48
                    // qmllint enable unqualified
                    height: bubble.height
                    opacity: 0
                    Component.onCompleted: opacity = 1
                    Behavior on opacity { NumberAnimation { duration: 200; easing.type: Easing.InOutQuad } }
                    readonly property bool hasText: model.text !== ""
                    Rectangle {
                        id: bubble
                        readonly property real maxWidth: Math.min(460, speakingRow.width - 44 - 8)
                        x: speakingRow.model.isMe ? speakingRow.width - width : 0
                        width: Math.min(maxWidth, lineText.implicitWidth + 22 + 8 + 28)
                        height: Math.max(22, lineText.height) + 18
                        radius: 16
                        color: Qt.rgba(Theme.chipBackground.r, Theme.chipBackground.g, Theme.chipBackground.b, 0.6)
                        Rectangle {
                            id: icon
                            x: 14
                            y: speakingRow.hasText ? 9 : (bubble.height - height) / 2
                            width: 22
                            height: 22
                            radius: 11
                            readonly property color tint: speakingRow.model.isMe ? Theme.velmoraBlue : Theme.textMuted
                            color: Qt.rgba(tint.r, tint.g, tint.b, 0.18)
                            Icon {
                                anchors.centerIn: parent
                                name: "waveform"
                                size: 10
                                color: speakingRow.model.isMe ? Theme.velmoraBlue : Theme.textSecondary
                            }
                        }
                        InlineSpinnerText {
                            id: lineText
                            objectName: "speakingText"
                            x: 14 + 22 + 8
                            y: speakingRow.hasText ? 9 : (bubble.height - height) / 2
                            width: Math.min(implicitWidth, bubble.maxWidth - 28 - 30)
                            content: speakingRow.hasText ? speakingRow.model.text
                                                         : qsTr("%1's audio is speaking").arg(speakingRow.model.name)
                            // qmllint disable unqualified
                            step: tab.step
                            // qmllint enable unqualified
                            font.pixelSize: 14
                            font.weight: speakingRow.hasText ? Font.Normal : Font.Medium
                            color: speakingRow.hasText ? Theme.textBody : Theme.textSecondary
                            lineHeightMode: Text.FixedHeight
                            lineHeight: speakingRow.hasText ? 19 : 17
                        }
                    }
                }
            }
            // The bottom anchor the list follows.
            Item { objectName: "live-transcript-bottom"; width: 1; height: 1 }
        }

        function distanceToEnd() { return Math.max(0, contentHeight + topMargin + bottomMargin - height - (contentY + topMargin)) }
        function report() { follower.reportMetrics(distanceToEnd(), contentHeight) }
        function follow(animated) {
            // A call queued just before the tab went away finds it gone.
            if (!tab || !tab.followsNewest || !follower.pinnedToBottom)
                return
            const end = Math.max(-topMargin, contentHeight + bottomMargin - height)
            // New words that keep the bubble's height leave the list where
            // it is: no animation starts, and none draws a frame of its own
            // in this window or the recording pill.
            if (contentY === end && !followAnimation.running)
                return
            if (animated && !Theme.reduceMotion) {
                followAnimation.to = end
                followAnimation.restart()
            } else {
                contentY = end
            }
        }
        onContentYChanged: report()
        // The lint of this Qt takes Qt.callLater for a property.
        onContentHeightChanged: { report(); Qt.callLater(follow, true) } // qmllint disable type
        onHeightChanged: report()
        NumberAnimation { id: followAnimation; target: list; property: "contentY"; duration: 200; easing.type: Easing.OutQuad }
        // The lint of this Qt takes Qt.callLater for a property.
        Component.onCompleted: Qt.callLater(() => { // qmllint disable type
            if (!tab)
                return
            if (tab.followsNewest)
                list.positionViewAtEnd()
            else
                list.positionViewAtBeginning()
            list.report()
        })
    }
    Connections {
        target: tab.speaking
        // The lint of this Qt takes Qt.callLater for a property.
        function onTextsKeyChanged() { Qt.callLater(list.follow, true) } // qmllint disable type
    }
}
