pragma ComponentBehavior: Bound
import QtQuick
import Velmora.Design

// One day of the upcoming events: the date column (day number, month with a
// red dot on today, weekday) and the day's events, or "No more events today"
// beside a bar as tall as the date column.
Item {
    id: dayRow
    // dayNumber, month, weekday, isToday, events.
    required property var day
    // The keyboard's selected event, drawn highlighted.
    property string selectedEventId: ""
    // Made in each event row's trailing slot, with `event` set; none by default.
    property Component eventTrailing: null
    // Handed to each event row (see EventRow).
    property bool providerMarks: false
    property bool placeIcon: false
    property real pressedScale: 1
    property bool eventTips: true
    signal openRequested(string eventId)

    implicitHeight: Math.max(dateColumn.height, eventsColumn.height)

    Row {
        id: dateColumn
        objectName: "dateColumn"
        width: 78
        spacing: 7
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: dayRow.day.dayNumber
            textFormat: Text.PlainText
            font.family: Theme.brandFamily; font.pixelSize: 30
            color: Theme.textPrimary
        }
        Column {
            anchors.verticalCenter: parent.verticalCenter
            spacing: 1
            Row {
                spacing: 5
                Text { text: dayRow.day.month; textFormat: Text.PlainText; font.pixelSize: 12; font.weight: Font.Medium; color: Theme.textSecondary }
                Rectangle { objectName: "todayDot"; visible: dayRow.day.isToday; anchors.verticalCenter: parent.verticalCenter; width: 5; height: 5; radius: 2.5; color: "#EF4444" }
            }
            Text { text: dayRow.day.weekday; textFormat: Text.PlainText; font.pixelSize: 12; color: Theme.textMuted }
        }
    }
    Column {
        id: eventsColumn
        // A long month name ("December" beside "28") may need more than the column's 78.
        x: Math.max(78, dateColumn.implicitWidth) + 16
        width: parent.width - x
        spacing: 12
        Row {
            objectName: "emptyDay"
            visible: dayRow.day.events.length === 0
            height: dateColumn.height
            spacing: 12
            Rectangle { objectName: "emptyDayBar"; width: 3; height: parent.height; radius: 2; color: Theme.dashedBorder }
            Text { anchors.verticalCenter: parent.verticalCenter; text: qsTr("No more events today"); textFormat: Text.PlainText; font.pixelSize: 14; color: Theme.textMuted }
        }
        Repeater {
            model: dayRow.day.events
            delegate: EventRow {
                id: row
                required property var modelData
                event: modelData
                width: eventsColumn.width
                selected: dayRow.selectedEventId === modelData.id
                providerMarks: dayRow.providerMarks
                placeIcon: dayRow.placeIcon
                pressedScale: dayRow.pressedScale
                tips: dayRow.eventTips
                onOpenRequested: eventId => dayRow.openRequested(eventId)
                Loader {
                    active: dayRow.eventTrailing !== null
                    sourceComponent: dayRow.eventTrailing
                    readonly property var event: row.event
                    readonly property bool rowHovered: row.hovered
                }
            }
        }
    }
}
