import QtQuick
import QtQuick.Controls.Basic
import Velmora.Design
import Velmora.MeetingDetection

// One event of a day: the accent bar, the title, the time range with the
// meeting service's pill or the location, and a trailing slot at the right
// end for what a caller adds. Its highlight (pointer over it, or the
// keyboard's selection) reaches 10 above and below and 12 to each side.
Item {
    id: eventRow
    // id, summary, timeRange, accent, provider, location, help.
    required property var event
    property bool selected: false
    // Options for cards that differ from the dashboard's: the service's mark
    // in a bordered capsule, a pin before the place, a shrink while pressed
    // and the row's help tip.
    property bool providerMarks: false
    property bool placeIcon: false
    property real pressedScale: 1
    property bool tips: true
    readonly property alias hovered: rowHover.hovered
    // Items placed at the row's right end, vertically centred.
    default property alias trailing: trailingSlot.data
    signal openRequested(string eventId)

    objectName: "eventRow_" + event.id
    readonly property bool highlighted: rowHover.hovered || selected
    height: Math.max(34, eventText.height)
    scale: rowTap.pressed ? pressedScale : 1
    Behavior on scale { enabled: !Theme.reduceMotion; NumberAnimation { duration: Theme.pressAnimation.duration; easing.type: Easing.Bezier; easing.bezierCurve: Theme.pressAnimation.bezierCurve } }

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
                objectName: "providerPill"
                visible: eventRow.event.provider !== ""
                anchors.verticalCenter: parent.verticalCenter
                width: pillRow.implicitWidth + 14; height: pillRow.implicitHeight + (eventRow.providerMarks ? 5 : 4); radius: height / 2
                // The marked capsule stands out from the card: white, or the dark chip grey.
                color: eventRow.providerMarks ? (Theme.dark ? "#2C2C2E" : "#FFFFFF") : Theme.chipBackground
                border.width: eventRow.providerMarks ? 1 : 0
                border.color: Theme.border
                Row {
                    id: pillRow
                    anchors.centerIn: parent
                    spacing: 4
                    MeetingProviderIcon {
                        visible: eventRow.providerMarks
                        anchors.verticalCenter: parent.verticalCenter
                        width: 12; height: 12
                        provider: eventRow.event.providerMark !== undefined ? eventRow.event.providerMark : MeetingDetectedBannerViewState.Provider.none
                    }
                    Text { id: providerText; anchors.verticalCenter: parent.verticalCenter; text: eventRow.event.provider; textFormat: Text.PlainText; font.pixelSize: 11; font.weight: Font.Medium; color: eventRow.providerMarks ? Theme.textPrimary : Theme.textMuted }
                }
            }
            Row {
                objectName: "eventPlace"
                visible: eventRow.event.location !== ""
                anchors.verticalCenter: parent.verticalCenter
                spacing: 3
                Icon { visible: eventRow.placeIcon; anchors.verticalCenter: parent.verticalCenter; name: "mappin.and.ellipse"; size: 11; color: Theme.textMuted }
                Text { anchors.verticalCenter: parent.verticalCenter; text: eventRow.event.location; textFormat: Text.PlainText; elide: Text.ElideRight; font.pixelSize: 11; color: Theme.textMuted }
            }
        }
    }
    HoverHandler { id: rowHover; cursorShape: Qt.PointingHandCursor }
    TapHandler { id: rowTap; onTapped: eventRow.openRequested(eventRow.event.id) }
    ToolTip.visible: rowHover.hovered && eventRow.tips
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
