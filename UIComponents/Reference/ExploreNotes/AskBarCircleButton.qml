import QtQuick
import Velmora.Design
import Velmora.Reference.ExplorationKit

// The ask bars' round send or microphone control, drawn only.
Item {
    id: root
    property string symbol: "arrow.up"
    property bool filled: true
    implicitWidth: 36
    implicitHeight: 36

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: root.filled ? Theme.velmoraBlue : Theme.chipBackground
    }
    Icon {
        anchors.centerIn: parent
        name: root.symbol
        size: 15
        lineWidth: ExplorationGallery.symbolStroke(root.filled ? Font.DemiBold : Font.Normal)
        color: root.filled ? "white" : Theme.textSecondary
    }
}
