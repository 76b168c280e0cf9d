import QtQuick
import Velmora.Design
import Velmora.Reference

// The note box's tab content: a change of tab brings the new content in with
// a fade, moving as the controller says the change moves.
Item {
    id: stack
    required property NotePageController controller
    readonly property bool fading: fade.running

    Connections {
        target: stack.controller
        function onActiveTabChanged() {
            const motion = stack.controller.tabMotion
            if (motion === NotePageController.TabMotion.none || Theme.reduceMotion) {
                fade.stop()
                stack.opacity = 1
                return
            }
            const eased = motion === NotePageController.TabMotion.easeInOut
            fade.duration = eased ? 200 : Theme.tabAnimation.duration
            fade.easing.type = eased ? Easing.InOutQuad : Easing.Bezier
            if (!eased)
                fade.easing.bezierCurve = Theme.tabAnimation.bezierCurve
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
