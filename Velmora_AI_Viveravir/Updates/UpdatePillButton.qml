import QtQuick
import QtQuick.Controls
import Velmora.Updates
import Velmora.Design

// A capsule button, variants primary and tinted, size medium, with an
// optional arrow badge. Stands in for the shared pill button style.
AbstractButton {
    id: pill
    property string variant: "primary"
    property string iconBadge: ""
    property bool dark: false

    implicitHeight: 32
    implicitWidth: contentRow.implicitWidth + 28
    hoverEnabled: true

    HoverHandler { cursorShape: Qt.PointingHandCursor }

    background: Rectangle {
        radius: height / 2
        color: pill.variant === "primary" ? Theme.token("velmoraBlue", pill.dark) : Theme.token("brandTint", pill.dark)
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
            Text {
                id: label
                text: pill.text
                textFormat: Text.PlainText
                font.pixelSize: 13
                font.weight: Font.DemiBold
                color: pill.variant === "primary" ? "white" : Theme.token("velmoraBlue", pill.dark)
            }
        }
    }
}
