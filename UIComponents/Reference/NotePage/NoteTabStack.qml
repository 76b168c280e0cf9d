import QtQuick
import Velmora.Design
import Velmora.Reference.States

// The note box's tab content: a change of tab brings the new content in with
// a fade, timed as the controller times the change (the indicator's timing).
Item {
    id: stack
    required property NotePageController controller
    readonly property bool fading: fade.running

    Connections {
        target: stack.controller
        function onActiveTabChanged() {
            const timing = stack.controller.tabTransition(stack.controller.tabMotion, Theme.reduceMotion)
            if (timing.duration === 0) {
                fade.stop()
                stack.opacity = 1
                return
            }
            fade.duration = timing.duration
            fade.easing.type = Easing.Bezier
            fade.easing.bezierCurve = timing.bezierCurve
            fade.restart()
        }
    }
    NumberAnimation {
        id: fade
        target: stack
        property: "opacity"
        from: 0
        to: 1
    }
}
