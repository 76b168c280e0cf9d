import QtQuick
import QtQuick.Controls.Basic
import Velmora.Design

// The round send button both ask bars end their input row with: the brand
// blue once there is something to send, a muted circle until then (which
// assistive tools hear as a disabled "Send" with a hint).
AbstractButton {
    id: send
    property bool hasText: false
    width: 36
    height: 36
    enabled: hasText
    Accessible.name: qsTr("Send")
    Accessible.description: hasText ? "" : qsTr("Type a message to enable")
    PointingHandHover { changesCursor: send.enabled }
    scale: pressed ? 0.94 : 1
    Behavior on scale { NumberAnimation { duration: 120; easing.type: Easing.OutQuad } }
    background: Rectangle {
        radius: 18
        color: send.hasText ? Theme.velmoraBlue : Qt.rgba(Theme.textMuted.r, Theme.textMuted.g, Theme.textMuted.b, 0.45)
        Behavior on color { enabled: !Theme.reduceMotion; ColorAnimation { duration: 200 } }
    }
    contentItem: Item {
        Icon { anchors.centerIn: parent; name: "arrow.up"; size: 15; color: "#FFFFFF" }
    }
}
