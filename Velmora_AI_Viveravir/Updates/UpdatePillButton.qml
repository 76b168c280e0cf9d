import QtQuick
import QtQuick.Controls
import Velmora.Updates
import Velmora.Design

// A capsule button, variants primary, tinted and required (amber), size
// medium, with an optional arrow badge or symbol. Stands in for the shared
// pill button style.
AbstractButton {
    id: pill
    // Hidden, it leaves the accessibility tree.
    Accessible.ignored: !visible
    property string variant: "primary"
    property string iconBadge: ""
    // A symbol of the icon set before the title, in place of the drawn badge.
    property string symbol: ""
    property bool dark: false
    // The tinted form darkens under the pointer.
    property bool hoverTint: false

    implicitHeight: 32
    implicitWidth: contentRow.implicitWidth + 28
    hoverEnabled: true

    HoverHandler { cursorShape: Qt.PointingHandCursor }

    background: Rectangle {
        radius: height / 2
        color: pill.variant === "primary" ? Theme.token("velmoraBlue", pill.dark)
             : pill.variant === "required" ? UpdatePalette.color(pill.hovered ? UpdatePalette.Color.amberHover : UpdatePalette.Color.amber, pill.dark)
             : pill.hovered && pill.variant === "tinted" && pill.hoverTint ? UpdatePalette.color(UpdatePalette.Color.chipHover, pill.dark)
             : Theme.token("brandTint", pill.dark)
        opacity: pill.down ? 0.85 : 1
    }
    // Its parts refer to each other by id, so it is built at once.
    contentItem: Item { // qmllint disable deferred-property-id
        implicitWidth: contentRow.implicitWidth
        implicitHeight: contentRow.implicitHeight
        Row {
            id: contentRow
            anchors.centerIn: parent
            spacing: 6
            UpdateNoticeIcon {
                visible: pill.iconBadge !== ""
                name: pill.iconBadge
                size: 11
                anchors.verticalCenter: parent.verticalCenter
                color: label.color
            }
            Icon {
                visible: pill.symbol !== ""
                name: pill.symbol
                size: 13
                anchors.verticalCenter: parent.verticalCenter
                color: label.color
            }
            Text {
                id: label
                text: pill.text
                textFormat: Text.PlainText
                font.pixelSize: 13
                font.weight: Font.DemiBold
                color: pill.variant === "tinted" ? Theme.token("velmoraBlue", pill.dark) : "white"
            }
        }
    }
}
