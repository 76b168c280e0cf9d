import QtQuick
import Velmora.Design
import Velmora.Settings

// Rows that touch, on a rounded muted card with a 1-point border.
Item {
    id: card
    default property alias content: rows.data
    width: parent ? parent.width : implicitWidth
    implicitHeight: rows.implicitHeight

    ContinuousRectangle {
        anchors.fill: parent
        radius: 12
        color: Theme.surfaceMuted
        borderColor: Theme.cardBorder
        borderWidth: 1
    }
    Column {
        id: rows
        width: parent.width
        spacing: 0
    }
}
