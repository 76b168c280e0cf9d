import QtQuick
import QtQuick.Controls.Basic
import Velmora.Design

// The menu of a person or folder row: the same one opens from the row's
// ellipsis button and as its context menu.
Menu {
    id: menu
    padding: 5
    background: Rectangle {
        implicitWidth: 190
        radius: 10
        color: Theme.appBackground
        border.width: 1
        border.color: Theme.cardBorder
    }

    // Opens under the pointer (a secondary click) or under the button.
    function openAt(item, px, py) { menu.popup(item, px, py) }

    component Entry: MenuItem {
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
    component Divider: MenuSeparator {
        topPadding: 4
        bottomPadding: 4
        contentItem: Rectangle { implicitHeight: 1; color: Theme.border }
    }
}
