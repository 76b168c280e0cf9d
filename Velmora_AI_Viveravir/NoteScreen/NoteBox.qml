import QtQuick
import Velmora.Design

// The card the note's content sits on: rounded 14, a hairline border and a
// soft shadow; content stacks from the top without gaps.
Item {
    id: box
    default property alias content: column.data
    implicitHeight: column.implicitHeight

    ShadowLayer {
        source: card
        blur: 12
        offsetY: 4
        color: Qt.rgba(0, 0, 0, 0.05)
        // The live waveform and transcript redraw the window many times a second.
        cached: true
    }
    Rectangle {
        id: card
        anchors.fill: parent
        radius: 14
        color: Theme.controlSurface
    }
    Item {
        anchors.fill: parent
        clip: true
        Column {
            id: column
            width: parent.width
            spacing: 0
        }
    }
    Rectangle {
        anchors.fill: parent
        radius: 14
        color: "transparent"
        border.width: 1
        border.color: Theme.cardBorder
    }
}
