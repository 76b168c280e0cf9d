pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Velmora.Calendar
import Velmora.Dashboard
import Velmora.Design
import Velmora.Reference

// The reference dashboard: the place's title, its card, the detection
// promotion, the recording in progress, then the notes of the sidebar's
// place grouped by day (or a folder's people), the first-run page or an
// empty message; the selection bar floats at the bottom while notes are
// picked. Everything shown comes from the dashboard model.
Item {
    id: page
    objectName: "referenceDashboard"
    required property DesignMockEnvironment environment
    property Component card: null
    readonly property ReferenceMainViewModel mainView: environment.mainView
    readonly property DashboardModel dashboard: environment.dashboard
    readonly property NoteSelectionModel selection: environment.noteSelection
    readonly property DeveloperSwitches switches: environment.developerSwitches
    readonly property ReferenceMeetingDetectionState detection: environment.meetingDetection
    readonly property bool onAllNotes: mainView.navKind === ReferenceMainViewModel.Nav.allNotes
    readonly property bool showsPromo: dashboard.showsDetectionPromo(onAllNotes, detection.hasEverBeenEnabled,
                                                                     detection.dismissedPromoCard)
    readonly property bool listsSomething: dashboard.noteCount > 0 || dashboard.showsLiveRow

    Component.onCompleted: environment.applySampleData(switches.showSampleNotes)
    Connections {
        target: page.switches
        function onShowSampleNotesChanged() { page.environment.applySampleData(page.switches.showSampleNotes) }
    }

    MeetingDetectionPromoCard {
        id: promo
        objectName: "detectionPromo"
        width: parent.width
        visible: page.showsPromo
        height: visible ? implicitHeight : 0
        detection: page.detection
    }

    ConnectCalendarBanner {
        id: connectBanner
        objectName: "dashboardConnectBanner"
        anchors.top: promo.bottom
        width: parent.width
        visible: page.onAllNotes && page.environment.connectBanner.wanted
        height: visible ? implicitHeight : 0
        onConnectRequested: page.environment.connectBanner.connectCalendar()
        onHideRequested: page.environment.connectBanner.hide()
    }

    Flickable {
        id: scroller
        objectName: "dashboardScroller"
        anchors.top: connectBanner.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        contentHeight: column.height + 80
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        Column {
            id: column
            width: Math.min(760, scroller.width - 64)
            x: (scroller.width - width) / 2
            y: 28
            spacing: 14

            Loader {
                id: cardSlot
                objectName: "dashboardCardSlot"
                width: parent.width
                active: page.card !== null && page.onAllNotes
                visible: active
                sourceComponent: page.card
            }
            Text {
                objectName: "dashboardTitle"
                leftPadding: 36
                text: page.dashboard.pageTitle
                textFormat: Text.PlainText
                font.family: Theme.brandFamily
                font.pixelSize: 22
                font.weight: Font.Medium
                color: Theme.textPrimary
            }
            // A folder's Notes and People.
            Row {
                objectName: "folderTabs"
                leftPadding: 36
                spacing: 18
                visible: page.dashboard.folderKnown
                Repeater {
                    model: [{ tab: DashboardModel.FolderTab.notes, label: qsTr("Notes") },
                            { tab: DashboardModel.FolderTab.people, label: qsTr("People") }]
                    Text {
                        id: tabLabel
                        required property var modelData
                        readonly property bool current: page.dashboard.folderTab === modelData.tab
                        objectName: "folderTab_" + modelData.label
                        text: modelData.label
                        textFormat: Text.PlainText
                        font.pixelSize: 13
                        font.weight: current ? Font.DemiBold : Font.Normal
                        color: current ? Theme.textPrimary : Theme.textMuted
                        Rectangle {
                            anchors.top: parent.bottom
                            anchors.topMargin: 4
                            width: parent.width
                            height: 2
                            radius: 1
                            visible: tabLabel.current
                            color: Theme.textPrimary
                        }
                        PointingHandHover {}
                        TapHandler { onTapped: page.dashboard.folderTab = tabLabel.modelData.tab }
                    }
                }
            }

            LiveRecordingRow {
                id: liveRow
                objectName: "dashboardLiveRow"
                width: parent.width
                visible: page.dashboard.showsLiveRow
                height: visible ? implicitHeight : 0
                title: page.dashboard.liveRowTitle
                paused: page.dashboard.liveRowPaused
                clockText: page.environment.liveClock.text
                onOpen: page.mainView.openLiveNote()
            }
            Binding { target: page.environment.liveClock; property: "running"; value: liveRow.visible }

            // A folder's people, with the columns' headers.
            Column {
                objectName: "folderPeople"
                width: parent.width
                visible: page.dashboard.showsFolderPeople
                spacing: 2
                Row {
                    leftPadding: 8
                    height: 24
                    Repeater {
                        model: [{ label: qsTr("Person"), width: column.width - 196 }, { label: qsTr("Notes"), width: 70 },
                                { label: qsTr("Last note"), width: 110 }]
                        Text {
                            required property var modelData
                            width: modelData.width
                            text: modelData.label
                            textFormat: Text.PlainText
                            font.pixelSize: 11
                            font.weight: Font.DemiBold
                            color: Theme.textMuted
                        }
                    }
                }
                Repeater {
                    model: page.dashboard.showsFolderPeople ? page.dashboard.people : []
                    PersonRow {
                        required property var modelData
                        width: column.width
                        person: modelData
                        onSelect: page.mainView.showPerson(modelData.name)
                    }
                }
            }

            Repeater {
                id: notes
                objectName: "dashboardNotes"
                model: page.dashboard.showsFolderPeople ? null : page.dashboard
                delegate: Column {
                    id: entry
                    required property int index
                    required property string noteId
                    required property string dragId
                    required property string title
                    required property string subtitle
                    required property string timeLabel
                    required property string dateGroup
                    required property string avatarName
                    required property color tileColor
                    required property color letterColor
                    required property bool starred
                    required property string folderId
                    required property bool folderKnown
                    required property string folderName
                    required property string folderColorHex
                    required property string folderSymbol
                    required property string folderEmoji
                    required property var folderTint
                    // The first row of a day carries the day's label.
                    readonly property bool startsDay: index === 0 || page.dashboard.dayOf(index - 1) !== dateGroup
                    width: column.width
                    spacing: 4
                    Text {
                        objectName: "dayLabel_" + entry.dateGroup
                        visible: entry.startsDay
                        leftPadding: 36
                        topPadding: entry.index === 0 ? 0 : 14
                        text: entry.dateGroup
                        textFormat: Text.PlainText
                        font.pixelSize: 12
                        font.weight: Font.DemiBold
                        color: Theme.textMuted
                    }
                    NoteListRow {
                        id: noteRow
                        objectName: "noteRow_" + entry.title
                        width: parent.width
                        dashboard: page.dashboard
                        selection: page.selection
                        folderStore: page.environment.folderStore
                        noteId: entry.noteId
                        dragId: entry.dragId
                        title: entry.title
                        subtitle: entry.subtitle
                        timeLabel: entry.timeLabel
                        avatarName: entry.avatarName
                        tileColor: entry.tileColor
                        letterColor: entry.letterColor
                        starred: entry.starred
                        folderId: entry.folderId
                        folderKnown: entry.folderKnown
                        folderName: entry.folderName
                        folderColorHex: entry.folderColorHex
                        folderSymbol: entry.folderSymbol
                        folderEmoji: entry.folderEmoji
                        folderTint: entry.folderTint === undefined ? "transparent" : entry.folderTint
                        onOpen: page.mainView.openNoteById(entry.noteId, entry.dateGroup)

                        // Dragged onto a sidebar folder, the row carries its id in
                        // capitals; the drag starts once its picture is taken.
                        readonly property string dragText: dragId
                        property bool pictured: false
                        Drag.active: dragger.active && pictured
                        Drag.dragType: Drag.Automatic
                        Drag.supportedActions: Qt.MoveAction
                        Drag.keys: ["text/plain"]
                        Drag.mimeData: { "text/plain": dragId }
                        Drag.hotSpot: Qt.point(40, 30)
                        DragHandler {
                            id: dragger
                            target: null
                            onActiveChanged: {
                                if (!active) {
                                    noteRow.pictured = false
                                    return
                                }
                                dragPreview.title = entry.title
                                dragPreview.subtitle = entry.subtitle
                                dragPreview.folderTint = noteRow.folderTint
                                dragPreview.grabToImage(function(result) {
                                    noteRow.Drag.imageSource = result.url
                                    noteRow.pictured = true
                                })
                            }
                        }
                    }
                }
            }

            // Nothing on All notes yet: the first-run page, compact under the card.
            EmptyDashboardView {
                objectName: "firstRunPage"
                width: parent.width
                visible: !page.listsSomething && !page.dashboard.searching && page.onAllNotes
                compact: cardSlot.active
                height: visible ? (compact ? 320 : Math.max(560, scroller.height - 120)) : 0
                gate: page.environment.firstRun
            }

            // Nothing listed: the no-match message, or the place's message.
            Column {
                objectName: "selectionEmpty"
                width: parent.width
                topPadding: 80
                spacing: 10
                visible: !page.listsSomething && !page.dashboard.searching && !page.onAllNotes
                         || page.dashboard.showsFolderPeople && page.dashboard.people.length === 0
                Icon {
                    anchors.horizontalCenter: parent.horizontalCenter
                    name: page.dashboard.emptySymbol
                    size: 30
                    color: Theme.textMuted
                }
                Text {
                    objectName: "selectionEmptyText"
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: page.dashboard.emptyText
                    textFormat: Text.PlainText
                    font.pixelSize: 14
                    color: Theme.textSecondary
                }
            }
        }
    }
    Column {
        objectName: "searchEmpty"
        anchors.centerIn: scroller
        spacing: 10
        visible: !page.listsSomething && page.dashboard.searching
        Icon {
            anchors.horizontalCenter: parent.horizontalCenter
            name: "magnifyingglass"
            size: 32
            color: Theme.textMuted
        }
        Text {
            objectName: "searchEmptyText"
            anchors.horizontalCenter: parent.horizontalCenter
            text: page.dashboard.searchEmptyText
            textFormat: Text.PlainText
            font.pixelSize: 14
            color: Theme.textSecondary
        }
    }

    // Kept off screen, where the dragged row's picture is taken.
    NoteDragPreview {
        id: dragPreview
        objectName: "noteDragPreview"
        x: -width - 100
    }

    NoteSelectionBar {
        id: selectionBar
        objectName: "selectionBar"
        anchors.horizontalCenter: parent.horizontalCenter
        y: page.selection.count > 0 ? parent.height - height - 20 : parent.height + 30
        opacity: page.selection.count > 0 ? 1 : 0
        visible: opacity > 0
        selection: page.selection
        folderStore: page.environment.folderStore
        onMoveToFolder: (folderId) => page.dashboard.moveNotes(page.selection.selected, folderId)
        onDeleteNotes: page.dashboard.deleteNotes(page.selection.selected)
        Behavior on y { NumberAnimation { duration: 320; easing.type: Easing.OutBack; easing.overshoot: 0.6 } }
        Behavior on opacity { NumberAnimation { duration: 200 } }
    }
}
