import QtQuick
import QtQuick.Window
import Velmora.Dictation

// The overlay window of the dictation pill: frameless, never taking the
// focus from the application the user dictates into, above other windows.
Window {
    id: window
    required property DictationPillModel model
    flags: Qt.Tool | Qt.FramelessWindowHint | Qt.WindowStaysOnTopHint | Qt.WindowDoesNotAcceptFocus
    color: "transparent"
    title: "Dictation"

    // What is drawn, for desktops without a compositor, where the clear
    // rest of the window would show black: the window is cut to it.
    readonly property rect shownArea: pill.shownArea
    readonly property NotchBarItem notchBar: pill.notchBar
    readonly property bool barShown: pill.barShown

    DictationPill {
        id: pill
        anchors.fill: parent
        model: window.model
    }
}
