import QtQuick
import QtQuick.Controls.Basic
import Velmora.Design

// One entry of a sidebar row's menu: a symbol and a title, red when the
// entry destroys something.
MenuItem {
    id: entry
    property string symbol: ""
    property bool destructive: false
    readonly property color tint: destructive ? Theme.dangerText : Theme.textPrimary
    implicitWidth: Math.max(180, entryRow.implicitWidth + leftPadding + rightPadding)
    implicitHeight: 28
    leftPadding: 10
    rightPadding: 14
    opacity: enabled ? 1 : 0.4
    contentItem: Row { // qmllint disable deferred-property-id
        id: entryRow
        spacing: 8
        Icon {
            anchors.verticalCenter: parent.verticalCenter
            name: entry.symbol
            size: 14
            color: entry.tint
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: entry.text
            textFormat: Text.PlainText
            font.pixelSize: 13
            color: entry.tint
        }
    }
    background: Rectangle {
        radius: 6
        color: entry.highlighted && entry.enabled ? (entry.destructive ? Theme.dangerBackground : Theme.chipBackground) : "transparent"
    }
}
