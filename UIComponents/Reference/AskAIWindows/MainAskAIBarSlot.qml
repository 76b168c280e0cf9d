import QtQuick
import Velmora.Design
import Velmora.Reference.AskAIWindows

// The main window's Ask-AI bar, last in its bottom stack with 16 below it:
// the meetings' suggestions, or the open note's. It rises from the bottom
// edge as it fades in, and leaves the same way.
Item {
    id: slot
    objectName: "mainAskAIBarSlot"
    required property MainViewAskAIModel askAI
    readonly property var expandMotion: Theme.motion("expandAnimation")
    readonly property bool animates: !Theme.reduceMotion
    readonly property bool shown: askAI.barShown

    height: shown ? bar.height + 16 : 0
    visible: shown || rise.running
    Behavior on height { enabled: slot.animates; NumberAnimation { duration: slot.expandMotion.duration; easing.type: Easing.Bezier; easing.bezierCurve: slot.expandMotion.bezierCurve } }

    AskAnythingBar {
        id: bar
        objectName: "mainAskBar"
        width: parent.width
        height: implicitHeight
        placeholder: slot.askAI.placeholder
        prompts: slot.askAI.suggestions // qmllint disable type
        expanded: slot.askAI.barFocused
        onExpandedEdited: (value) => slot.askAI.barFocused = value
        onSubmitted: (text) => slot.askAI.submit(text)
        onPromptChosen: (label) => slot.askAI.pickSuggestion(label)
        opacity: slot.shown ? 1 : 0
        transform: Translate {
            y: slot.shown ? 0 : bar.height + 16
            Behavior on y { enabled: slot.animates; NumberAnimation { id: rise; duration: slot.expandMotion.duration; easing.type: Easing.Bezier; easing.bezierCurve: slot.expandMotion.bezierCurve } }
        }
        Behavior on opacity { enabled: slot.animates; NumberAnimation { duration: slot.expandMotion.duration } }
    }
}
