import QtQuick
import QtQuick.Controls.Basic
import Velmora.Calendar
import Velmora.Dashboard
import Velmora.Design
import Velmora.Shortcuts

// The home page: "All notes" with its count and the All / Starred filter,
// the recording in progress, and every note grouped by day; an empty state
// when there is nothing to list; the delete confirmation over the page.
// Not bound (pragma ComponentBehavior): this Qt does not build a list's
// header, footer or section delegate from a bound component. The lint then
// cannot follow ids into the components, and the lines that use them say so.
Rectangle {
    id: view
    objectName: "dashboardView"
    required property DashboardPageModel page
    property string liveRowTitle: ""
    property bool liveRowPaused: false
    property date liveRowStartedAt
    // The live row's clock; none shows "".
    property LiveRecordingClock liveClock: null
    // The long-lived parts the application hands in; none in a bare view.
    property MeetingDetectedCardModel meetingCard: null
    property EmptyDashboardState emptyState: null
    signal openLiveNote()
    color: Theme.appBackground

    Component.onCompleted: page.trackViewed()

    function textInputFocused() {
        const item = Window.activeFocusItem
        return item !== null && item !== undefined && item.hasOwnProperty("cursorPosition")
    }

    // The page's keys (the arrows, Return, Escape, Ctrl+Delete), whichever
    // of its items has the keyboard.
    KeyDownHandler {
        keyDown: (event) => view.page.handleKey(event.key, event.modifiers, view.textInputFocused())
    }

    Connections {
        target: view.page
        function onScrollToRowRequested(row) { view.scrollEased(() => list.positionViewAtIndex(row, ListView.Center)) }
        function onScrollToTopRequested() { view.scrollEased(() => list.positionViewAtBeginning()) }
    }

    // The keyboard's scrolling eases to where the list's own positioning puts it.
    NumberAnimation {
        id: scrollAnimation
        target: list
        property: "contentY"
        duration: Theme.hoverAnimation.duration
        easing.type: Easing.Bezier
        easing.bezierCurve: Theme.hoverAnimation.bezierCurve
    }
    function scrollEased(position) {
        scrollAnimation.stop()
        const from = list.contentY
        position()
        const to = list.contentY
        if (Theme.reduceMotion || from === to)
            return
        list.contentY = from
        scrollAnimation.from = from
        scrollAnimation.to = to
        scrollAnimation.start()
    }

    ConnectCalendarBanner {
        id: banner
        anchors.top: parent.top
        width: parent.width
        height: visible ? implicitHeight : 0
        visible: view.page.showsCalendarBanner
        error: view.page.calendarError
        onConnectRequested: view.page.connectCalendar()
        onHideRequested: view.page.hideCalendarBanner()
    }

    MeetingDetectedNoticeCard {
        id: meetingNotice
        anchors.top: banner.bottom
        width: parent.width
        model: view.meetingCard
    }

    Item {
        id: content
        anchors.top: meetingNotice.bottom
        anchors.bottom: parent.bottom
        width: parent.width

        ListView {
            id: list
            objectName: "notesList"
            visible: view.page.content === DashboardPageModel.Content.notesList || view.page.content === DashboardPageModel.Content.starredEmpty
            Accessible.role: Accessible.List
            Accessible.name: qsTr("Notes")
            anchors.fill: parent
            focus: true
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            model: view.page.notes
            readonly property real columnWidth: Math.min(760, width) - 64
            readonly property real columnX: (width - Math.min(760, width)) / 2 + 32

            header: Item {
                // qmllint disable unqualified
                width: list.width
                height: headerColumn.height + 28
                Column {
                    id: headerColumn
                    x: list.columnX
                    y: 28
                    width: list.columnWidth
                    UpcomingEventsSection {
                        width: parent.width
                        model: view.page.upcoming
                        selectedEventId: view.page.selectedEventId
                    }
                    Item { width: 1; height: view.page.upcoming.shown ? 24 : 0 }
                    // qmllint enable unqualified
                    Row {
                        spacing: 8
                        height: 36
                        Text {
                            objectName: "allNotesHeading"
                            anchors.verticalCenter: parent.verticalCenter
                            text: qsTr("All notes")
                            textFormat: Text.PlainText
                            font.family: Theme.brandFamily; font.pixelSize: 24; font.weight: Font.Medium
                            color: Theme.textPrimary
                        }
                        Rectangle {
                            anchors.verticalCenter: parent.verticalCenter
                            width: countText.implicitWidth + 16; height: countText.implicitHeight + 4
                            radius: height / 2
                            color: Theme.chipBackground
                            Text {
                                id: countText
                                objectName: "noteCount"
                                anchors.centerIn: parent
                                // qmllint disable unqualified
                                text: view.page.notes.count
                                // qmllint enable unqualified
                                textFormat: Text.PlainText
                                font.pixelSize: 13; font.weight: Font.Medium
                                color: Theme.textMuted
                            }
                        }
                    }
                    Item { width: 1; height: 12 }
                    Row {
                        spacing: 4
                        height: 30
                        Repeater {
                            model: [ { label: qsTr("All"), starred: false }, { label: qsTr("Starred"), starred: true } ]
                            delegate: Rectangle {
                                required property var modelData
                                // qmllint disable unqualified
                                readonly property bool current: (view.page.notes.filter === DashboardNotesModel.NoteFilter.starred) === modelData.starred
                                // qmllint enable unqualified
                                width: tabLabel.implicitWidth + 24; height: 28; radius: 14
                                color: current ? Theme.chipBackground : "transparent"
                                Text {
                                    id: tabLabel
                                    anchors.centerIn: parent
                                    // qmllint disable unqualified
                                    text: modelData.label
                                    textFormat: Text.PlainText
                                    font.pixelSize: 13; font.weight: current ? Font.DemiBold : Font.Normal
                                    color: current ? Theme.textPrimary : Theme.textSecondary
                                }
                                TapHandler { onTapped: view.page.setFilterStarred(modelData.starred) }
                                // qmllint enable unqualified
                                HoverHandler { cursorShape: Qt.PointingHandCursor }
                            }
                        }
                    }
                    Item { width: 1; height: 16 }
                    Column {
                        // qmllint disable unqualified
                        visible: view.page.showLiveRow
                        // qmllint enable unqualified
                        width: parent.width
                        Item { width: 1; height: 8 }
                        Text {
                            text: qsTr("Now").toUpperCase()
                            textFormat: Text.PlainText
                            font.pixelSize: 10; font.weight: Font.DemiBold; font.letterSpacing: 0.8
                            color: Theme.textMuted
                        }
                        Item { width: 1; height: 12 }
                        LiveRecordingRow {
                            id: liveRow
                            width: parent.width
                            // qmllint disable unqualified
                            title: view.liveRowTitle
                            paused: view.liveRowPaused
                            clockText: view.liveClock ? view.liveClock.text : ""
                            onOpen: view.openLiveNote()
                        }
                        Binding { target: view.liveClock; when: view.liveClock !== null; property: "sessionStartedAt"; value: view.liveRowStartedAt }
                        Binding { target: view.liveClock; when: view.liveClock !== null; property: "paused"; value: view.liveRowPaused }
                        Binding { target: view.liveClock; when: view.liveClock !== null; property: "running"; value: liveRow.visible }
                        Item { width: 1; height: 16 }
                    }
                    Column {
                        visible: view.page.content === DashboardPageModel.Content.starredEmpty
                        // qmllint enable unqualified
                        width: parent.width
                        spacing: 10
                        topPadding: 56
                        Icon { anchors.horizontalCenter: parent.horizontalCenter; name: "star"; size: 30; color: Theme.textMuted }
                        Text {
                            anchors.horizontalCenter: parent.horizontalCenter
                            text: qsTr("No starred notes yet")
                            textFormat: Text.PlainText
                            font.pixelSize: 14; font.weight: Font.DemiBold
                            color: Theme.textPrimary
                        }
                        Text {
                            anchors.horizontalCenter: parent.horizontalCenter
                            text: qsTr("Tap the star on a note to keep it close to hand.")
                            textFormat: Text.PlainText
                            font.pixelSize: 12
                            color: Theme.textSecondary
                        }
                    }
                }
            }
            footer: Item { width: 1; height: 40 }

            section.property: "groupLabel"
            section.delegate: Item {
                required property string section
                // qmllint disable unqualified
                width: list.width
                height: 8 + 13 + 12
                Text {
                    x: list.columnX
                    y: 8
                    text: section.toUpperCase()
                    // qmllint enable unqualified
                    textFormat: Text.PlainText
                    font.pixelSize: 10; font.weight: Font.DemiBold; font.letterSpacing: 0.8
                    color: Theme.textMuted
                }
            }
            spacing: 8
            delegate: Item {
                id: row
                required property int index
                required property string noteId
                required property string title
                required property string time
                required property string summary
                required property bool starred
                required property bool summarizing
                required property string processingLabel
                required property bool selected
                required property var people
                required property int peopleHidden
                required property string peopleSummary
                // qmllint disable unqualified
                width: list.width
                height: 54
                NoteCard {
                    x: list.columnX
                    width: list.columnWidth
                    // qmllint enable unqualified
                    height: parent.height
                    noteId: row.noteId
                    title: row.title
                    time: row.time
                    summary: row.summary
                    starred: row.starred
                    summarizing: row.summarizing
                    processingLabel: row.processingLabel
                    selected: row.selected
                    people: row.people
                    peopleHidden: row.peopleHidden
                    peopleSummary: row.peopleSummary
                    // qmllint disable unqualified
                    onSelect: { list.forceActiveFocus(); view.page.openNote(row.noteId) }
                    onToggleStar: view.page.toggleStar(row.noteId)
                    onDeleteRequested: view.page.requestDelete(row.noteId)
                    // qmllint enable unqualified
                }
            }
        }

        EmptyDashboardView {
            anchors.fill: parent
            visible: view.page.content === DashboardPageModel.Content.emptyFull
            compact: false
            gate: view.emptyState
        }
        // Connected but nothing stored yet: the coming events above the short welcome.
        Flickable {
            anchors.fill: parent
            visible: view.page.content === DashboardPageModel.Content.emptyCompact
            contentHeight: compactColumn.height + 56
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            Column {
                id: compactColumn
                x: list.columnX
                y: 28
                width: list.columnWidth
                UpcomingEventsSection {
                    width: parent.width
                    model: view.page.upcoming
                    selectedEventId: view.page.selectedEventId
                }
                Item { width: 1; height: 8 }
                EmptyDashboardView {
                    width: parent.width
                    height: 280
                    compact: true
                    gate: view.emptyState
                }
            }
        }
    }

    ConfirmDeleteDialog {
        anchors.fill: parent
        visible: view.page.deletePending
        title: view.page.deleteDialogTitle
        message: view.page.deleteDialogMessage
        onCancelled: { view.page.cancelDelete(); list.forceActiveFocus() }
        onConfirmed: { view.page.confirmDelete(); list.forceActiveFocus() }
    }
}
