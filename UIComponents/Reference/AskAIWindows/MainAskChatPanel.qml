import QtQuick
import Velmora.Design
import Velmora.Reference.AskAIWindows

// The chat the main window's bar opens, over the detail column: docked at
// the bottom (at most 760 wide, 60 free above it) or filling the column. It
// rises from the bottom edge as it fades in when docked, and only fades when
// opened full screen.
Item {
    id: panel
    objectName: "mainAskChatPanel"
    required property MainViewAskAIModel askAI
    readonly property var expandMotion: Theme.motion("expandAnimation")
    readonly property bool animates: !Theme.reduceMotion
    readonly property bool open: askAI.chatOpen
    readonly property bool fullScreen: askAI.chatFullScreen

    Loader {
        id: chat
        objectName: "mainAskChat"
        active: panel.open || fade.running
        x: panel.fullScreen ? 0 : (panel.width - width) / 2
        y: panel.fullScreen ? 0 : 60
        width: panel.fullScreen ? panel.width : Math.min(760, panel.width - 48)
        height: panel.fullScreen ? panel.height : panel.height - 60 - 16
        opacity: panel.open ? 1 : 0
        transform: Translate {
            y: panel.open || panel.fullScreen ? 0 : panel.height - chat.y
            Behavior on y { enabled: panel.animates; NumberAnimation { duration: panel.expandMotion.duration; easing.type: Easing.Bezier; easing.bezierCurve: panel.expandMotion.bezierCurve } }
        }
        Behavior on opacity { enabled: panel.animates; NumberAnimation { id: fade; duration: panel.expandMotion.duration; easing.type: Easing.Bezier; easing.bezierCurve: panel.expandMotion.bezierCurve } }
        Behavior on x { enabled: panel.animates && chat.item !== null; NumberAnimation { duration: panel.expandMotion.duration; easing.type: Easing.Bezier; easing.bezierCurve: panel.expandMotion.bezierCurve } }
        Behavior on y { enabled: panel.animates && chat.item !== null; NumberAnimation { duration: panel.expandMotion.duration; easing.type: Easing.Bezier; easing.bezierCurve: panel.expandMotion.bezierCurve } }
        Behavior on width { enabled: panel.animates && chat.item !== null; NumberAnimation { duration: panel.expandMotion.duration; easing.type: Easing.Bezier; easing.bezierCurve: panel.expandMotion.bezierCurve } }
        Behavior on height { enabled: panel.animates && chat.item !== null; NumberAnimation { duration: panel.expandMotion.duration; easing.type: Easing.Bezier; easing.bezierCurve: panel.expandMotion.bezierCurve } }
        sourceComponent: AskChatView {
            prompt: panel.askAI.chatPrompt // qmllint disable unqualified
            isQuickPrompt: panel.askAI.chatQuick // qmllint disable unqualified
            isFullScreen: panel.fullScreen // qmllint disable unqualified
            onCloseRequested: panel.askAI.close() // qmllint disable unqualified
            onToggleFullScreenRequested: panel.askAI.toggleFullScreen() // qmllint disable unqualified
            onNewChatRequested: panel.askAI.newChat() // qmllint disable unqualified
        }
    }
}
