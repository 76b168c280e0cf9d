import QtQuick
import Velmora.Design

// The card the note's content sits on: rounded 14, a hairline border and a
// soft shadow; content stacks from the top without gaps.
Item {
    id: box
    default property alias content: column.data
    implicitHeight: column.implicitHeight

    // The card's shape is a plain rounded rectangle: its shadow is drawn once
    // into one small picture rather than through an effect's layers and
    // shaders, which the live waveform and transcript would also redraw. A
    // picture draws under every scene graph, the software one included.
    RoundedShadow {
        objectName: "noteBoxShadow"
        anchors.fill: card
        radius: card.radius
        blur: 12
        offsetY: 4
        color: Qt.rgba(0, 0, 0, 0.05)
    }
    Rectangle {
        id: card
        anchors.fill: parent
        radius: 14
        color: Theme.controlSurface
    }
    // The card's inside once more, square and so drawn as opaque: the
    // renderer then skips the shadow and the rounded card wherever it
    // covers them, which a software renderer would otherwise blend in full
    // in every frame of the live note. Inset just enough to stay within
    // the rounded corners.
    Rectangle {
        anchors.fill: parent
        anchors.margins: Math.ceil(card.radius * (1 - Math.SQRT1_2))
        color: card.color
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
