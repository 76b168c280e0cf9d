import QtQuick
import Velmora.NoteScreen
import Velmora.Design

// Text still being produced, with a braille spinner after it.
Text {
    id: root
    property string content: ""
    property real spinnerSize: 14
    property color spinnerColor: Theme.textSecondary
    property real spinnerGap: 4
    // The page's shared step, when it has one.
    property AnimationStep step: null
    readonly property alias glyph: spinner.frame

    DotSpinnerTicker {
        id: spinner
        reduceMotion: Theme.reduceMotion
        active: root.visible
        step: root.step
    }
    textFormat: Text.RichText
    wrapMode: Text.Wrap
    // The content is escaped: the line's characters show as typed.
    text: root.escaped(root.content)
          + "<span style=\"letter-spacing:" + root.spinnerGap + "px\"> </span>"
          + "<span style=\"font-family:monospace;font-size:" + root.spinnerSize + "px;color:" + root.spinnerColor + "\">"
          + spinner.frame + "</span>"
    function escaped(s) {
        return s.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;").replace(/\n/g, "<br>")
    }
}
