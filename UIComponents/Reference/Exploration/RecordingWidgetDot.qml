import QtQuick
import Velmora.Reference

// The red record dot: a solid disc with a faint ring drawn inside its edge.
Item {
    id: root
    property real size: 14
    width: size
    height: size

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: NotePageGallery.recordRed
        border.width: root.size * 0.4
        border.color: Qt.rgba(color.r, color.g, color.b, 0.3)
    }
}
