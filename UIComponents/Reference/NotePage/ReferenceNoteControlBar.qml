import QtQuick
import Velmora.Design
import Velmora.NoteScreen
import Velmora.Reference.States

// The application's note control bar over the reference page's controller:
// the selected tab is the controller's, and the indicator moves to it as
// the controller times the change.
NoteControlBar {
    id: bar
    required property NotePageController controller
    readonly property themeMotion timing: controller.tabTransition(controller.tabMotion, Theme.reduceMotion)
    active: controller.activeTab
    indicatorDuration: timing.duration
    indicatorCurve: timing.bezierCurve
    onTabSelected: t => bar.controller.activeTab = t
}
