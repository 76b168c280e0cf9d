import QtQuick
import QtQuick.Controls.Basic
import Velmora.Design

// One choice of the share popover's menus: an optional symbol, the label
// and a check that keeps its place while hidden; `destructive` draws it red.
AbstractButton {
    id: row
    property string symbol: ""
    property string label: ""
    property bool selected: false
    property bool destructive: false
    readonly property color tint: destructive ? "#EF4444" : Theme.textBody
    hoverEnabled: true
    height: 36
    implicitHeight: 36
    implicitWidth: 200
    background: ContinuousRectangle {
        radius: 8
        color: row.hovered ? Theme.chipBackground : "transparent"
    }
    contentItem: Item {
        Row {
            x: 12
            anchors.verticalCenter: parent.verticalCenter
            spacing: 10
            Item {
                visible: row.symbol.length > 0
                width: 16
                height: 16
                anchors.verticalCenter: parent.verticalCenter
                Icon { anchors.centerIn: parent; name: row.symbol; size: row.destructive ? 12 : 13; color: row.tint }
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: row.label
                textFormat: Text.PlainText
                font.pixelSize: 13
                color: row.tint
            }
        }
        Icon {
            objectName: "menuCheck"
            visible: !row.destructive
            anchors.right: parent.right
            anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            name: "checkmark"
            size: 11
            lineWidth: 2.5
            color: Theme.velmoraBlue
            opacity: row.selected ? 1 : 0
        }
    }
}
