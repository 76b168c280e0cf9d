import QtQuick
import Velmora.Reference.Kit

// The red record dot: a solid disc with a faint ring drawn over it, inside
// its edge, so it reads as one red disc.
Item {
    id: root
    property real size: 14
    width: size
    height: size

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: FolderTileStyle.color("E5484D")
    }
    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: "transparent"
        border.width: root.size * 0.4
        border.color: Qt.rgba(0xE5 / 255, 0x48 / 255, 0x4D / 255, 0.3)
    }
}
