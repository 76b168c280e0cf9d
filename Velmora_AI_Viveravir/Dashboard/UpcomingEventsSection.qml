pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Velmora.Calendar
import Velmora.Dashboard
import Velmora.Design

// The coming calendar events, eight to a page, collapsible to the next
// event; a skeleton while an account connects and a badge while the
// calendar is offline or signed out. Nothing while no account is connected.
Item {
    id: section
    objectName: "upcomingEvents"
    required property UpcomingEventsModel model
    // The keyboard's selected event, drawn highlighted.
    property string selectedEventId: ""
    // Made in each event row's trailing slot, with `event` set; none here.
    property Component eventTrailing: null
    // Options for cards that differ from the dashboard's (see EventRow), and
    // the scale of the header's buttons while pressed.
    property bool providerMarks: false
    property bool placeIcon: false
    property real pressedScale: 1
    property bool eventTips: true
    property real iconPressedScale: 1
    // Whether the loading skeleton holds still while the desktop asks for
    // reduced motion (the dashboard's breathes regardless).
    property bool skeletonFollowsReduceMotion: false
    readonly property bool skeletonStill: skeletonFollowsReduceMotion && Theme.reduceMotion

    visible: model.shown
    implicitHeight: visible ? card.height : 0

    Rectangle {
        id: card
        objectName: "upcomingEventsCard"
        width: section.width
        height: body.y + body.height
        radius: 16
        color: Theme.calendarCardBackground
        border.width: 1
        border.color: Theme.cardBorder
        clip: true
        Behavior on height { NumberAnimation { duration: 300; easing.type: Easing.OutCubic } }

        Item {
            id: header
            width: parent.width
            height: 16 + 28 + 14
            Row {
                x: 18; y: 16
                height: 28
                spacing: 10
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTr("Upcoming events")
                    textFormat: Text.PlainText
                    font.family: Theme.brandFamily; font.pixelSize: 19; font.weight: Font.Medium
                    color: Theme.textPrimary
                }
                InlineSpinner {
                    anchors.verticalCenter: parent.verticalCenter
                    visible: section.model.loading
                    color: Theme.textMuted; size: 12; lineWidth: 1.6
                }
                OfflineBadge {
                    objectName: "offlineBadge"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: section.model.badge !== UpcomingEventsModel.Badge.none
                    mode: section.model.badge === UpcomingEventsModel.Badge.needsReauth
                          ? OfflineBadgeContent.Mode.needsReauth : OfflineBadgeContent.Mode.offline
                    onReconnect: section.model.reconnect()
                }
            }
            Row {
                anchors.right: parent.right; anchors.rightMargin: 18
                y: 16
                height: 28
                spacing: 2
                Row {
                    anchors.verticalCenter: parent.verticalCenter
                    visible: section.model.showsPager
                    spacing: 2
                    Chevron { objectName: "pagePrevious"; symbol: "chevron.left"; active: section.model.canGoBack; onPressed: section.model.showPreviousPage() }
                    Chevron { objectName: "pageNext"; symbol: "chevron.left"; rotation: 180; active: section.model.canGoForward; onPressed: section.model.showNextPage() }
                }
                Rectangle {
                    objectName: "collapseButton"
                    anchors.verticalCenter: parent.verticalCenter
                    width: 26; height: 26; radius: 13
                    color: collapseHover.hovered ? Theme.chipBackground : "transparent"
                    Icon {
                        anchors.centerIn: parent
                        name: "chevron.down"; size: 12; color: Theme.textMuted
                        rotation: section.model.collapsed ? -90 : 0
                        Behavior on rotation { NumberAnimation { duration: 250 } }
                    }
                    HoverHandler { id: collapseHover; cursorShape: Qt.PointingHandCursor }
                    TapHandler { id: collapseTap; onTapped: section.model.toggleCollapsed() }
                    scale: collapseTap.pressed ? section.iconPressedScale : 1
                    Behavior on scale { enabled: !Theme.reduceMotion; NumberAnimation { duration: Theme.pressAnimation.duration; easing.type: Easing.Bezier; easing.bezierCurve: Theme.pressAnimation.bezierCurve } }
                    ToolTip.visible: collapseHover.hovered
                    ToolTip.text: section.model.collapsed ? qsTr("Expand") : qsTr("Collapse")
                }
            }
        }

        Item {
            id: body
            objectName: "upcomingEventsBody"
            y: header.height
            width: parent.width
            height: section.model.collapsed ? (section.model.hasNext ? collapsedRow.height + 16 : 0)
                                            : section.model.loading ? skeleton.height + 18
                                            : section.model.showsEmptyMessage ? emptyMessage.height + 18 : pagesColumn.height + 4
            // Collapsed: the next event.
            Row {
                id: collapsedRow
                visible: section.model.collapsed && section.model.hasNext
                x: 18
                width: parent.width - 36
                height: 30
                spacing: 10
                Rectangle { width: 3; height: 30; radius: 2; color: "#93C5FD" }
                Column {
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 2
                    Text { text: section.model.nextSummary; textFormat: Text.PlainText; font.pixelSize: 13; font.weight: Font.DemiBold; color: Theme.textPrimary; elide: Text.ElideRight; width: collapsedRow.width - 13 }
                    Text { text: section.model.nextLabel; textFormat: Text.PlainText; font.pixelSize: 12; color: Theme.textMuted }
                }
            }
            // Connecting: two skeleton rows.
            Column {
                id: skeleton
                visible: !section.model.collapsed && section.model.loading
                x: 18
                spacing: 16
                Repeater {
                    model: 2
                    Row {
                        spacing: 18
                        SkeletonBar { width: 28; height: 30; holdStill: section.skeletonStill }
                        Column {
                            spacing: 10
                            SkeletonBar { width: 220; height: 13; holdStill: section.skeletonStill }
                            SkeletonBar { width: 120; height: 11; holdStill: section.skeletonStill }
                        }
                    }
                }
            }
            // Loaded with nothing to list.
            Row {
                id: emptyMessage
                objectName: "upcomingEmpty"
                visible: section.model.showsEmptyMessage
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 10
                Icon { anchors.verticalCenter: parent.verticalCenter; name: "calendar"; size: 14; color: Theme.textMuted }
                Text { anchors.verticalCenter: parent.verticalCenter; text: qsTr("Nothing on your calendar for the next few days."); textFormat: Text.PlainText; font.pixelSize: 13; color: Theme.textSecondary }
            }
            // The page on screen, one row per day. A page turn slides it in
            // from the side it comes from while the old page slides out.
            Column {
                id: pagesColumn
                objectName: "upcomingDays"
                visible: section.pagesOnScreen
                width: parent.width
                property real slide: 0
                transform: Translate { x: pagesColumn.slide }
                Repeater {
                    model: section.model.days
                    delegate: DayEntry { revealed: section.rowsRevealed }
                }
            }
            Column {
                id: leavingPage
                objectName: "upcomingDaysLeaving"
                visible: pagesColumn.visible && pageTurn.running
                width: parent.width
                property var days: []
                property real slide: 0
                transform: Translate { x: leavingPage.slide }
                Repeater {
                    model: leavingPage.days
                    delegate: DayEntry { revealed: true }
                }
            }
        }
    }

    // The rows drop in one after another when the pages come on screen.
    readonly property bool pagesOnScreen: visible && !model.collapsed && !model.loading
    // Set only once the first rows stand hidden, so that they have a change to animate.
    property bool rowsRevealed: false
    property bool built: false
    onPagesOnScreenChanged: if (built) rowsRevealed = pagesOnScreen
    // The lint of this Qt takes Qt.callLater for a property.
    Component.onCompleted: Qt.callLater(() => { section.built = true; section.rowsRevealed = section.pagesOnScreen }) // qmllint disable type

    readonly property var turnMotion: Theme.spring(0.35, 0.85)
    readonly property var revealMotion: Theme.spring(0.5, 0.92)
    ParallelAnimation {
        id: pageTurn
        property real distance: 0
        NumberAnimation { target: pagesColumn; property: "slide"; from: pageTurn.distance; to: 0; duration: section.turnMotion.duration; easing.type: Easing.Bezier; easing.bezierCurve: section.turnMotion.bezierCurve }
        NumberAnimation { target: pagesColumn; property: "opacity"; from: 0; to: 1; duration: section.turnMotion.duration; easing.type: Easing.Bezier; easing.bezierCurve: section.turnMotion.bezierCurve }
        NumberAnimation { target: leavingPage; property: "slide"; from: 0; to: -pageTurn.distance; duration: section.turnMotion.duration; easing.type: Easing.Bezier; easing.bezierCurve: section.turnMotion.bezierCurve }
        NumberAnimation { target: leavingPage; property: "opacity"; from: 1; to: 0; duration: section.turnMotion.duration; easing.type: Easing.Bezier; easing.bezierCurve: section.turnMotion.bezierCurve }
    }
    Connections {
        target: section.model
        function onPageTurned(forward, previousDays) {
            pageTurn.stop()
            pagesColumn.slide = 0
            pagesColumn.opacity = 1
            if (Theme.reduceMotion)
                return
            leavingPage.days = previousDays
            pageTurn.distance = forward ? pagesColumn.width : -pagesColumn.width
            pageTurn.start()
        }
    }

    // One day of a page, below a dashed line from the second day on.
    component DayEntry: Column {
        id: dayEntry
        required property var modelData
        required property int index
        property bool revealed: true
        property real staggerStep: 0
        width: pagesColumn.width
        opacity: revealed ? 1 : 0
        transform: Translate {
            y: dayEntry.revealed ? 0 : 8
            Behavior on y { enabled: !Theme.reduceMotion; SequentialAnimation { StaggerDelay { entry: dayEntry } NumberAnimation { duration: section.revealMotion.duration; easing.type: Easing.Bezier; easing.bezierCurve: section.revealMotion.bezierCurve } } }
        }
        Behavior on opacity { enabled: !Theme.reduceMotion; SequentialAnimation { StaggerDelay { entry: dayEntry } NumberAnimation { duration: section.revealMotion.duration; easing.type: Easing.Bezier; easing.bezierCurve: section.revealMotion.bezierCurve } } }
        DashedDivider {
            visible: dayEntry.index > 0
            x: 18
            width: parent.width - 36
        }
        Item {
            width: parent.width
            height: dayRow.height + 28
            DayRow {
                id: dayRow
                objectName: "dayRow"
                x: 18; y: 14
                width: parent.width - 36
                height: implicitHeight
                day: dayEntry.modelData
                selectedEventId: section.selectedEventId
                eventTrailing: section.eventTrailing
                providerMarks: section.providerMarks
                placeIcon: section.placeIcon
                pressedScale: section.pressedScale
                eventTips: section.eventTips
                onOpenRequested: eventId => section.model.openEvent(eventId)
            }
        }
    }

    // Each day starts 60 ms after the one above it. A timed step on a
    // property of its own rather than a PauseAnimation: while only pauses
    // run, Qt times them on a wall-clock timer instead of the animation
    // driver, so the stagger would not follow the frame clock.
    component StaggerDelay: NumberAnimation {
        required property DayEntry entry
        target: entry; property: "staggerStep"; from: 0; to: 1
        duration: entry.index * 60
    }

    component Chevron: Rectangle {
        id: chevron
        property string symbol: ""
        property bool active: true
        signal pressed()
        width: 26; height: 26; radius: 13
        color: chevronHover.hovered && active ? Theme.chipBackground : "transparent"
        Icon { anchors.centerIn: parent; name: chevron.symbol; size: 12; color: chevron.active ? Theme.textSecondary : Theme.textPlaceholder }
        HoverHandler { id: chevronHover; cursorShape: chevron.active ? Qt.PointingHandCursor : Qt.ArrowCursor }
        TapHandler { id: chevronTap; enabled: chevron.active; onTapped: chevron.pressed() }
        scale: chevronTap.pressed ? section.iconPressedScale : 1
        Behavior on scale { enabled: !Theme.reduceMotion; NumberAnimation { duration: Theme.pressAnimation.duration; easing.type: Easing.Bezier; easing.bezierCurve: Theme.pressAnimation.bezierCurve } }
    }
}
