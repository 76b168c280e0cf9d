import QtQuick
import Velmora.Design
import Velmora.Reference.Kit

// A folder's square tile: its emoji on light grey, else its symbol in white
// on its colour.
Item {
    id: tile
    property string colorHex: ""
    property string symbol: ""
    property string emoji: ""
    property real size: 16
    width: size
    height: size

    Rectangle {
        anchors.fill: parent
        radius: 0.3 * tile.size
        color: FolderTileStyle.fill(tile.colorHex, tile.emoji)
    }
    Text {
        anchors.centerIn: parent
        visible: tile.emoji !== ""
        text: tile.emoji
        textFormat: Text.PlainText
        font.pixelSize: 0.6 * tile.size
    }
    Icon {
        anchors.centerIn: parent
        visible: tile.emoji === ""
        name: FolderTileStyle.symbol(tile.symbol)
        size: 0.5 * tile.size
        color: "white"
    }
}
