import QtQuick
import "UpdateNoticeTheme.js" as T

// The arrow tile of the popover and the card.
Rectangle {
    property bool dark: false
    width: 38
    height: 38
    radius: 10
    color: T.color("brandTint", dark)
    UpdateNoticeIcon {
        anchors.centerIn: parent
        name: "arrow.down.circle.fill"
        size: 18
        weight: 2
        color: T.color("brandBlue", parent.dark)
    }
}
