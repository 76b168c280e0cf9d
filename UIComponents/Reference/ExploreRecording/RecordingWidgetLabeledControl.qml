import QtQuick
import Velmora.Design
import Velmora.Reference.ExplorationKit

// A text-labelled capsule control of the labelled widget.
Item {
    id: root
    property string symbol
    property string title
    property color foreground
    property color background
    width: label.width + 24
    height: label.height + 14

    ContinuousRectangle { anchors.fill: parent; capsule: true; color: root.background }
    ExplorationIconLabel {
        id: label
        anchors.centerIn: parent
        spacing: 5
        symbol: root.symbol
        text: root.title
        color: root.foreground
    }
}
