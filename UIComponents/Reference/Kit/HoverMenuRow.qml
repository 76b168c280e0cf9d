import QtQuick
import Velmora.Design

// One row of a small popover menu: its label padded 8 by 6 over the whole
// width, a rounded chip-grey highlight while the pointer is over it, and a
// click anywhere on it runs it. A disabled row neither highlights nor runs.
Item {
    id: row
    signal triggered()
    default property alias label: content.data
    readonly property alias hovering: area.containsMouse

    implicitWidth: content.childrenRect.width + 16
    implicitHeight: content.childrenRect.height + 12

    ContinuousRectangle {
        anchors.fill: parent
        radius: 6
        color: area.containsMouse && row.enabled ? Theme.chipBackground : "transparent"
    }
    Item {
        id: content
        x: 8
        y: 6
        width: row.width - 16
        height: row.height - 12
    }
    // A mouse area rather than a tap handler: it takes the click, so nothing
    // under the menu (an event row) sees it too.
    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: row.enabled ? Qt.PointingHandCursor : Qt.ArrowCursor
        onClicked: row.triggered()
    }
}
