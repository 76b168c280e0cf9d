import QtQuick
import QtQuick.Controls.Basic
import Velmora.Design

// One event of a day: the accent bar, the title, the time range with the
// meeting service's pill or the location, and a trailing slot at the right
// end for what a caller adds. Its highlight (pointer over it, or the
// keyboard's selection) reaches 10 above and below and 12 to each side.
Item {
    id: eventRow
    // id, summary, timeRange, accent, provider, location, help.
    required property var event
    property bool selected: false
    // Items placed at the row's right end, vertically centred.
    default property alias trailing: trailingSlot.data
    signal openRequested(string eventId)

    objectName: "eventRow_" + event.id
    readonly property bool highlighted: rowHover.hovered || selected
    height: Math.max(34, eventText.height)

    Rectangle {
        x: -12; y: -10
        width: parent.width + 24; height: parent.height + 20
        radius: 10
        color: eventRow.highlighted ? Qt.rgba(Theme.textPrimary.r, Theme.textPrimary.g, Theme.textPrimary.b, 0.05) : "transparent"
        border.width: 1
        border.color: eventRow.highlighted ? Theme.cardBorder : "transparent"
        Behavior on color { ColorAnimation { duration: 140 } }
    }
    Rectangle { width: 3; height: parent.height; radius: 2; color: eventRow.event.accent }
    Column {
        id: eventText
        x: 15
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width - 15 - 8 - (trailingSlot.width > 0 ? trailingSlot.width + 8 : 0)
        spacing: 3
        Text { objectName: "eventTitle"; width: parent.width; text: eventRow.event.summary; textFormat: Text.PlainText; elide: Text.ElideRight; font.pixelSize: 13; font.weight: Font.DemiBold; color: Theme.textPrimary }
        Row {
            spacing: 8
            Text { anchors.verticalCenter: parent.verticalCenter; text: eventRow.event.timeRange; textFormat: Text.PlainText; font.pixelSize: 12; color: Theme.textMuted }
            Rectangle {
                visible: eventRow.event.provider !== ""
                anchors.verticalCenter: parent.verticalCenter
                width: providerText.implicitWidth + 14; height: providerText.implicitHeight + 4; radius: height / 2
                color: Theme.chipBackground
                Text { id: providerText; anchors.centerIn: parent; text: eventRow.event.provider; textFormat: Text.PlainText; font.pixelSize: 11; font.weight: Font.Medium; color: Theme.textMuted }
            }
            Text { visible: eventRow.event.location !== ""; anchors.verticalCenter: parent.verticalCenter; text: eventRow.event.location; textFormat: Text.PlainText; elide: Text.ElideRight; font.pixelSize: 11; color: Theme.textMuted }
        }
    }
    HoverHandler { id: rowHover; cursorShape: Qt.PointingHandCursor }
    TapHandler { onTapped: eventRow.openRequested(eventRow.event.id) }
    ToolTip.visible: rowHover.hovered
    ToolTip.delay: 600
    ToolTip.text: eventRow.event.help

    Row {
        id: trailingSlot
        objectName: "eventTrailing"
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        spacing: 8
    }
}
