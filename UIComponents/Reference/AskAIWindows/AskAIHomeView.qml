import QtQuick
import QtQuick.Controls.Basic
import Velmora.NoteData
import Velmora.Design
import Velmora.Reference.AskAIWindows

// The Ask-AI home: a greeting with the user's name, the question bar and the
// recent chats. A question or a recent chat opens the chat full screen over
// the home, which keeps its place beneath; closing returns to it.
Rectangle {
    id: home
    objectName: "askAIHome"
    property UserNameStore userNameStore: null
    readonly property AskAIHomeModel model: homeModel
    readonly property var expandMotion: Theme.motion("expandAnimation")
    color: Theme.appBackground

    AskAIHomeModel {
        id: homeModel
        userNameStore: home.userNameStore
    }

    Flickable {
        id: scroller
        objectName: "askAIHomeScroll"
        anchors.fill: parent
        contentWidth: width
        contentHeight: column.implicitHeight + 120 + 40
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Column {
            id: column
            readonly property real blockWidth: Math.min(760, scroller.width)
            x: (scroller.width - blockWidth) / 2 + 32
            y: 120
            width: blockWidth - 64
            spacing: 24

            Text {
                objectName: "askAIGreeting"
                width: parent.width
                text: homeModel.greeting
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.family: Theme.brandFamily
                font.pixelSize: 30
                font.weight: Font.Medium
                color: Theme.textPrimary
            }
            AskAnythingBar {
                objectName: "askAIHomeBar"
                width: parent.width
                height: implicitHeight
                placeholder: qsTr("What topics came up?")
                onSubmitted: (text) => homeModel.openChat(text)
            }
            Column {
                width: parent.width
                spacing: 2
                Item {
                    width: parent.width
                    height: recentsHeader.implicitHeight + 4
                    Text {
                        id: recentsHeader
                        x: 12
                        text: "Recents".toUpperCase()
                        textFormat: Text.PlainText
                        font.pixelSize: 10
                        font.weight: Font.DemiBold
                        font.letterSpacing: 0.8
                        color: Theme.textMuted
                    }
                }
                Item {
                    width: parent.width
                    height: Math.min(420, recents.contentHeight)
                    ListView {
                        id: recents
                        objectName: "askAIRecents"
                        anchors.fill: parent
                        clip: true
                        spacing: 2
                        boundsBehavior: Flickable.StopAtBounds
                        model: RecentChatsModel {}
                        delegate: Column {
                            id: entry
                            required property string group
                            required property string title
                            required property string symbol
                            required property string age
                            width: recents.width // qmllint disable unqualified
                            spacing: 2
                            Text {
                                objectName: "recentGroup_" + entry.group
                                visible: entry.group !== ""
                                leftPadding: 12
                                topPadding: 10
                                bottomPadding: 2
                                text: entry.group.toUpperCase()
                                textFormat: Text.PlainText
                                font.pixelSize: 10
                                font.weight: Font.DemiBold
                                font.letterSpacing: 0.8
                                color: Theme.textMuted
                            }
                            AbstractButton {
                                id: recentRow
                                objectName: "recentRow_" + entry.title
                                width: parent.width
                                hoverEnabled: true
                                leftPadding: 12
                                rightPadding: 12
                                topPadding: 10
                                bottomPadding: 10
                                Accessible.name: entry.title
                                onClicked: homeModel.openChat(entry.title) // qmllint disable unqualified
                                PointingHandHover {}
                                background: ContinuousRectangle {
                                    radius: 10
                                    color: recentRow.hovered ? Qt.rgba(Theme.chipBackground.r, Theme.chipBackground.g, Theme.chipBackground.b, 0.6) : "transparent"
                                }
                                contentItem: Item { // qmllint disable deferred-property-id
                                    implicitHeight: 34
                                    ContinuousRectangle {
                                        id: tile
                                        width: 34
                                        height: 34
                                        radius: 8
                                        borderWidth: 1
                                        borderColor: Theme.border
                                        Icon { anchors.centerIn: parent; name: entry.symbol; size: 14; color: Theme.textSecondary }
                                    }
                                    Text {
                                        x: tile.width + 12
                                        width: parent.width - x - 12 - ageText.width
                                        anchors.verticalCenter: parent.verticalCenter
                                        text: entry.title
                                        textFormat: Text.PlainText
                                        elide: Text.ElideRight
                                        font.pixelSize: 13
                                        color: Theme.textPrimary
                                    }
                                    Text {
                                        id: ageText
                                        anchors.right: parent.right
                                        anchors.verticalCenter: parent.verticalCenter
                                        text: entry.age
                                        textFormat: Text.PlainText
                                        font.pixelSize: 12
                                        color: Theme.textMuted
                                    }
                                }
                            }
                        }
                    }
                    // The last rows fade into the page; clicks pass through.
                    Rectangle {
                        anchors.bottom: parent.bottom
                        width: parent.width
                        height: 40
                        gradient: Gradient {
                            GradientStop { position: 0; color: Qt.rgba(Theme.appBackground.r, Theme.appBackground.g, Theme.appBackground.b, 0) }
                            GradientStop { position: 1; color: Theme.appBackground }
                        }
                    }
                }
            }
        }
    }

    // The chat, over the home: it rises 16 into place as it fades in.
    Loader {
        id: chatLayer
        objectName: "askAIHomeChat"
        anchors.fill: parent
        active: homeModel.chatOpen || leave.running
        opacity: homeModel.chatOpen ? 1 : 0
        transform: Translate { y: homeModel.chatOpen ? 0 : 16; Behavior on y { NumberAnimation { duration: home.expandMotion.duration; easing.type: Easing.Bezier; easing.bezierCurve: home.expandMotion.bezierCurve } } }
        Behavior on opacity { NumberAnimation { id: leave; duration: home.expandMotion.duration; easing.type: Easing.Bezier; easing.bezierCurve: home.expandMotion.bezierCurve } }
        sourceComponent: AskChatView {
            prompt: homeModel.chatPrompt // qmllint disable unqualified
            isQuickPrompt: false
            isFullScreen: true
            onCloseRequested: homeModel.closeChat() // qmllint disable unqualified
            onNewChatRequested: homeModel.closeChat() // qmllint disable unqualified
        }
    }
}
