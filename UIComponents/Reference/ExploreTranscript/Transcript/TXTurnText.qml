import QtQuick
import Velmora.Reference.ExploreTranscript

// A turn's text in a layout: the live line for the live turn, else the
// words in the primary colour in the caller's size and spacing. The line
// not shown is hidden, so its clock stands still.
Item {
    id: root
    property txTurn turn
    property bool live: false
    property real size: 15
    property real lineSpacing: 3

    width: parent ? parent.width : 0
    implicitHeight: live ? liveLine.height : still.height
    height: implicitHeight

    TXText {
        id: still
        objectName: "txTurnText"
        visible: !root.live
        width: root.width
        text: root.turn.text
        font.pixelSize: root.size
        lineSpacing: root.lineSpacing
    }
    TXLiveLine {
        id: liveLine
        visible: root.live
        width: root.width
        full: root.turn.text
        size: root.size
    }
}
