import QtQuick
import Velmora.Updates
import Velmora.Design

// The arrow tile of the popover and the card.
Rectangle {
    property bool dark: false
    width: 38
    height: 38
    radius: 10
    color: Theme.token("brandTint", dark)
    UpdateNoticeIcon {
        anchors.centerIn: parent
        name: "arrow.down.circle.fill"
        size: 18
        weight: 2
        color: Theme.token("velmoraBlue", parent.dark)
    }
}
