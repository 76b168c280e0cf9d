pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Velmora.Calendar
import Velmora.Dashboard
import Velmora.Design
import Velmora.Mocks
import Velmora.Participants
import Velmora.Reference.DashboardPage
import Velmora.Reference.Downloads
import Velmora.Reference.Kit
import Velmora.Reference.States
import Velmora.Reference.WhatsNew
import Velmora.Shell

// The reference dashboard: the update notice, the place's title, its card, the detection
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
    readonly property MockMeetingDetections detection: environment.meetingDetection
    readonly property bool onAllNotes: mainView.navKind === ReferenceMainViewModel.Nav.allNotes
    readonly property bool showsPromo: dashboard.showsDetectionPromo(onAllNotes, detection.hasEverBeenEnabled,
                                                                     detection.dismissedPromoCard)
    readonly property bool listsSomething: dashboard.noteCount > 0 || dashboard.showsLiveRow
    // Nothing to list on All notes: the first-run page stands in for the
    // header and the list.
    readonly property bool showsFirstRun: !listsSomething && !dashboard.searching && onAllNotes
    // Without a calendar account the first-run page is the whole body, in
    // its full form; with one it stands compact under the upcoming events.
    readonly property bool firstRunAlone: showsFirstRun && !environment.connectBanner.hasAccounts
    readonly property bool onPerson: mainView.navKind === ReferenceMainViewModel.Nav.person && mainView.navPerson !== ""
    // View state of the page, fresh each time it is made.
    readonly property list<int> sortOrders: [DashboardModel.SortOrder.newest, DashboardModel.SortOrder.oldest,
                                       DashboardModel.SortOrder.longest, DashboardModel.SortOrder.alpha]
    property bool gridMode: false
    property bool showFolderSettings: false
    property bool showPersonSettings: false
    // The rows cascade in once, the first time the list shows.
    property bool rowsRevealed: false
    // Notes filed as one animated change of the store glide to their places.
    property bool springLayout: false
    Connections {
        target: page.environment.notesStore
        function onAnimatingChangeChanged() {
            if (page.environment.notesStore.animatingChange) {
                page.springLayout = true
                springEnd.restart()
            }
        }
    }
    Timer { id: layoutSwitch; interval: 450 }
    // The rows' cascade: each waits for its place, then springs in.
    component RevealAnimation: SequentialAnimation {
        id: reveal
        property int delay: 0
        readonly property var motion: Theme.springMotion(0.5, 0.92, Theme.reduceMotion)
        PauseAnimation { duration: Theme.reduceMotion ? 0 : reveal.delay }
        NumberAnimation {
            duration: reveal.motion.duration
            easing.type: Easing.Bezier
            easing.bezierCurve: reveal.motion.bezierCurve
        }
    }
    // One day of the list: its label over its rows.
    component DayGroupColumn: Column {
        required property string day
        property DayRowsModel rows: null
        function letGo() {
            if (rows)
                rows.dashboard = null
        }
    }
    Timer { id: springEnd; interval: 450; onTriggered: page.springLayout = false }
    onSpringLayoutChanged: if (!springLayout) springEnd.stop()
    // Grid: as many columns of at least 320 as the width allows.
    readonly property int gridColumns: gridMode ? Math.max(1, Math.floor((column.width + 12) / (320 + 12))) : 1
    readonly property real cellWidth: (column.width - (gridColumns - 1) * 12) / gridColumns

    Component.onCompleted: {
        dashboard.sortOrder = DashboardModel.SortOrder.newest
        environment.applySampleData(switches.showSampleNotes)
    }
    Connections {
        target: page.switches
        function onShowSampleNotesChanged() { page.environment.applySampleData(page.switches.showSampleNotes) }
    }

    // While the models download in the background, their banner; otherwise
    // the docked background-download treatment. Both enter from the top edge.
    property bool downloadBannerHidden: false
    readonly property bool showsDownloadBanner: dashboard.showsDownloadBanner(
        environment.appMode.onboardingMode === AppMode.OnboardingMode.backgroundDownload,
        environment.modelDownload.isComplete, downloadBannerHidden)
    // The update notice in its banner styles leads the stack.
    AppUpdateBannerHost {
        id: updateBanner
        objectName: "dashboardUpdateBanner"
        width: parent.width
        appUpdate: page.environment.appUpdate
    }
    BackgroundDownloadBanner {
        id: downloadBanner
        objectName: "downloadBanner"
        anchors.top: updateBanner.bottom
        width: parent.width
        visible: page.showsDownloadBanner
        height: visible ? implicitHeight : 0
        modelDownload: page.environment.modelDownload
        onHideRequested: page.downloadBannerHidden = true
    }
    BackgroundDownloadSlot {
        id: dockedDownload
        objectName: "dockedDownloadSlot"
        anchors.top: downloadBanner.bottom
        width: parent.width
        visible: !page.showsDownloadBanner && content !== BackgroundDownload.Content.nothing
        height: visible ? implicitHeight : 0
        live: page.environment.backgroundDownload
        placement: BackgroundDownload.Placement.topDocked
        style: page.switches.bgDownloadStyle
        clip: true
        Behavior on height { NumberAnimation { duration: 250; easing.type: Easing.OutQuad } }
    }

    MeetingDetectionPromoCard {
        id: promo
        objectName: "detectionPromo"
        anchors.top: dockedDownload.bottom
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

    // A pending detection's card; it insets itself and slides in.
    MeetingDetectedNoticeCard {
        id: noticeSlot
        objectName: "detectedNotice"
        anchors.top: connectBanner.bottom
        width: parent.width
        model: page.environment.detectedCard
    }

    Flickable {
        id: scroller
        objectName: "dashboardScroller"
        anchors.top: noticeSlot.bottom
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
            // Each item keeps its own space below it (the gaps that follow).
            spacing: 0

            Loader {
                id: cardSlot
                objectName: "dashboardCardSlot"
                width: parent.width
                active: page.card !== null && page.onAllNotes && !page.firstRunAlone
                visible: active
                sourceComponent: page.card
            }
            // The first-run page sits closer under the card than the header does.
            Item { objectName: "cardGap"; width: 1; height: page.showsFirstRun ? 8 : 32; visible: cardSlot.active }
            // The title (a folder's or a person's opens their settings),
            // the count of listed notes, the sort menu and the layout toggle.
            Item {
                objectName: "pageHeader"
                // The title's tip hangs over the tabs and the list below.
                z: 1
                visible: !page.showsFirstRun
                width: parent.width
                height: Math.max(titleRow.height, toggle.height)
                Row {
                    id: titleRow
                    x: 36
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 8
                    Item {
                        id: titleButton
                        objectName: "dashboardTitleButton"
                        anchors.verticalCenter: parent.verticalCenter
                        width: titleLabel.width
                        height: titleLabel.height
                        readonly property bool opensSettings: page.dashboard.folderKnown || page.onPerson
                    Row {
                        id: titleLabel
                        spacing: 10
                        FolderIcon {
                            anchors.verticalCenter: parent.verticalCenter
                            visible: page.dashboard.folderKnown
                            size: 28
                            colorHex: page.dashboard.selectedFolder.colorHex ?? "" // qmllint disable type
                            symbol: page.dashboard.selectedFolder.symbol ?? "" // qmllint disable type
                            emoji: page.dashboard.selectedFolder.emoji ?? "" // qmllint disable type
                        }
                        Avatar {
                            anchors.verticalCenter: parent.verticalCenter
                            visible: page.onPerson
                            size: 28
                            name: page.mainView.navPerson
                        }
                        Text {
                            objectName: "dashboardTitle"
                            anchors.verticalCenter: parent.verticalCenter
                            text: page.onPerson ? page.mainView.navPerson : page.dashboard.pageTitle
                            textFormat: Text.PlainText
                            font.family: Theme.brandFamily
                            font.pixelSize: 24
                            font.weight: Font.Medium
                            color: Theme.textPrimary
                        }
                    }
                        HoverTip {
                            active: titleButton.opensSettings
                            text: page.onPerson ? qsTr("Participant settings") : qsTr("Folder settings")
                        }
                        PointingHandHover { enabled: titleButton.opensSettings }
                        TapHandler {
                            enabled: titleButton.opensSettings
                            onTapped: page.onPerson ? page.showPersonSettings = true : page.showFolderSettings = page.dashboard.folderKnown
                        }
                    }
                    Rectangle {
                        objectName: "noteCountBadge"
                        anchors.verticalCenter: parent.verticalCenter
                        width: countText.implicitWidth + 16
                        height: countText.implicitHeight + 4
                        radius: height / 2
                        color: Theme.chipBackground
                        Text {
                            id: countText
                            anchors.centerIn: parent
                            text: page.dashboard.noteCount
                            textFormat: Text.PlainText
                            font.pixelSize: 13; font.weight: Font.Medium
                            color: Theme.textMuted
                        }
                    }
                }
                Row {
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 8
                    Rectangle {
                        id: sortButton
                        objectName: "sortMenuButton"
                        anchors.verticalCenter: parent.verticalCenter
                        width: sortLabel.implicitWidth + 20
                        height: sortLabel.implicitHeight + 10
                        radius: height / 2
                        color: sortHover.hovered ? Theme.chipBackground : Theme.controlSurface
                        border.width: 1
                        border.color: Theme.border
                        Behavior on color { ColorAnimation { duration: Theme.hoverAnimation.duration } }
                        Row {
                            id: sortLabel
                            anchors.centerIn: parent
                            spacing: 4
                            Icon { anchors.verticalCenter: parent.verticalCenter; name: "arrow.up.arrow.down"; size: 11; color: Theme.textBody }
                            Text {
                                objectName: "sortMenuLabel"
                                text: page.dashboard.sortTitle(page.dashboard.sortOrder)
                                textFormat: Text.PlainText
                                font.pixelSize: 13
                                color: Theme.textBody
                            }
                        }
                        HoverHandler { id: sortHover; cursorShape: Qt.PointingHandCursor }
                        TapHandler { onTapped: sortMenu.popup(sortButton, 0, sortButton.height + 4) }
                        Menu {
                            id: sortMenu
                            objectName: "sortMenu"
                            Repeater {
                                model: page.sortOrders
                                MenuItem {
                                    required property int modelData
                                    objectName: "sortBy_" + text
                                    text: page.dashboard.sortTitle(modelData)
                                    onTriggered: page.dashboard.sortOrder = modelData
                                }
                            }
                        }
                    }
                    Rectangle {
                        id: toggle
                        objectName: "viewModeToggle"
                        anchors.verticalCenter: parent.verticalCenter
                        width: 28; height: 28; radius: 14
                        color: toggleHover.hovered ? Theme.chipBackground : Theme.controlSurface
                        border.width: 1
                        border.color: Theme.border
                        Behavior on color { ColorAnimation { duration: Theme.hoverAnimation.duration } }
                        // The symbol of the layout a click switches to.
                        Icon {
                            objectName: "viewModeSymbol"
                            anchors.centerIn: parent
                            name: page.gridMode ? "list.bullet" : "rectangle.grid.2x2"
                            size: 13
                            color: Theme.textBody
                        }
                        HoverHandler { id: toggleHover; cursorShape: Qt.PointingHandCursor }
                        TapHandler {
                            onTapped: {
                                layoutSwitch.restart()
                                page.gridMode = !page.gridMode
                            }
                        }
                        Accessible.role: Accessible.Button
                        Accessible.name: page.gridMode ? qsTr("Show as list") : qsTr("Show as grid")
                    }
                }
            }
            // The folder's description belongs to the header, 6 under its title.
            Item { width: 1; height: 6; visible: folderDetails.visible }
            Text {
                id: folderDetails
                objectName: "folderDetails"
                width: parent.width
                visible: page.dashboard.selectedFolder.showsDetails ?? false // qmllint disable type
                text: page.dashboard.selectedFolder.details ?? "" // qmllint disable type
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: 13
                color: Theme.textSecondary
            }
            // Under the header: 12 over a folder's tabs, 16 over anything else.
            Item {
                objectName: "headerGap"
                width: 1
                height: page.dashboard.folderKnown ? 12 : 16
                visible: !page.showsFirstRun
            }
            // A folder's Notes and People; the active capsule slides between them.
            Item {
                id: folderTabs
                objectName: "folderTabs"
                x: 36
                width: tabRow.width
                height: tabRow.height
                visible: page.dashboard.folderKnown
                Rectangle {
                    id: tabIndicator
                    objectName: "folderTabIndicator"
                    readonly property Item target: tabRow.children[page.dashboard.folderTab === DashboardModel.FolderTab.people ? 1 : 0] ?? null
                    x: target ? target.x : 0
                    width: target ? target.width : 0
                    height: tabRow.height
                    radius: height / 2
                    color: Theme.controlSurface
                    border.width: 1
                    border.color: Theme.border
                    Behavior on x { NumberAnimation { duration: Theme.reduceMotion ? 200 : 320; easing.type: Easing.OutCubic } }
                    Behavior on width { NumberAnimation { duration: Theme.reduceMotion ? 200 : 320; easing.type: Easing.OutCubic } }
                }
                Row {
                    id: tabRow
                    spacing: 8
                    Repeater {
                        model: [{ tab: DashboardModel.FolderTab.notes, label: qsTr("Notes"), icon: "list.bullet.rectangle" },
                                { tab: DashboardModel.FolderTab.people, label: qsTr("People"), icon: "person.2" }]
                        Rectangle {
                            id: tabPill
                            required property var modelData
                            readonly property bool current: page.dashboard.folderTab === modelData.tab
                            objectName: "folderTab_" + modelData.label
                            width: tabLabel.implicitWidth + 24
                            height: tabLabel.implicitHeight + 12
                            radius: height / 2
                            color: !current && tabHover.hovered ? Qt.rgba(Theme.chipBackground.r, Theme.chipBackground.g, Theme.chipBackground.b, 0.5) : "transparent"
                            Row {
                                id: tabLabel
                                anchors.centerIn: parent
                                spacing: 6
                                Icon { anchors.verticalCenter: parent.verticalCenter; name: tabPill.modelData.icon; size: 12; color: tabText.color }
                                Text {
                                    id: tabText
                                    text: tabPill.modelData.label
                                    textFormat: Text.PlainText
                                    font.pixelSize: 13; font.weight: Font.Medium
                                    color: tabPill.current ? Theme.textPrimary : Theme.textBody
                                }
                            }
                            HoverHandler { id: tabHover; cursorShape: Qt.PointingHandCursor }
                            TapHandler { onTapped: page.dashboard.folderTab = tabPill.modelData.tab }
                        }
                    }
                }
            }

            Item { objectName: "tabsGap"; width: 1; height: 16; visible: folderTabs.visible }

            // "Now" over the recording in progress, in capitals.
            Text {
                objectName: "liveSectionLabel"
                x: 36
                visible: liveRow.visible
                topPadding: 8
                bottomPadding: 12
                text: qsTr("Now")
                textFormat: Text.PlainText
                font.capitalization: Font.AllUppercase
                font.pixelSize: 10
                font.weight: Font.DemiBold
                font.letterSpacing: 0.8
                color: Theme.textMuted
            }
            LiveRecordingRow {
                id: liveRow
                objectName: "dashboardLiveRow"
                x: 24
                width: parent.width - 24
                visible: page.dashboard.showsLiveRow
                height: visible ? implicitHeight : 0
                title: page.dashboard.liveRowTitle
                paused: page.dashboard.liveRowPaused
                clockText: page.environment.liveClock.text
                onOpen: page.mainView.openLiveNote()
            }
            Item { width: 1; height: 16; visible: liveRow.visible }
            Binding { target: page.environment.liveClock; property: "running"; value: liveRow.visible }

            // A folder's people under the columns' headers, inset like the
            // day labels; the headers' widths are the rows' columns.
            Column {
                id: peopleTable
                objectName: "folderPeople"
                x: 36
                width: parent.width - 36
                visible: page.dashboard.showsFolderPeople
                Row {
                    objectName: "folderPeopleHeaders"
                    bottomPadding: 10
                    Repeater {
                        model: [{ label: qsTr("Person"), width: peopleTable.width - 180 }, { label: qsTr("Notes"), width: 70 },
                                { label: qsTr("Last note"), width: 110 }]
                        Text {
                            required property var modelData
                            objectName: "peopleHeader_" + modelData.label
                            width: modelData.width
                            text: modelData.label
                            textFormat: Text.PlainText
                            font.pixelSize: 12
                            font.weight: Font.Medium
                            color: Theme.textMuted
                        }
                    }
                }
                Repeater {
                    model: page.dashboard.showsFolderPeople ? page.dashboard.people : []
                    Column {
                        id: personEntry
                        required property var modelData
                        width: peopleTable.width
                        PersonRow {
                            width: parent.width
                            person: personEntry.modelData
                            onSelect: page.mainView.showPerson(personEntry.modelData.name)
                        }
                        Rectangle { objectName: "personRule"; width: parent.width; height: 1; color: Theme.border }
                    }
                }
            }

            // The notes by day: each day's label over a grid of its own rows,
            // so the label stays with its day while rows come and go beneath
            // it, and a day moves as a whole when one above it changes.
            Column {
                id: notesFlow
                objectName: "notesFlow"
                width: parent.width
                visible: !page.dashboard.showsFolderPeople
                Component.onCompleted: Qt.callLater(() => page.rowsRevealed = true) // qmllint disable type
                move: Transition {
                    enabled: page.springLayout || layoutSwitch.running
                    NumberAnimation {
                        property: "y"
                        duration: Theme.reduceMotion ? 200 : 400
                        easing.type: Theme.reduceMotion ? Easing.InOutQuad : Easing.OutBack
                        easing.overshoot: 0.8
                    }
                }
                Repeater {
                    objectName: "dashboardDays"
                    model: page.dashboard.showsFolderPeople ? null : page.dashboard.dayGroups
                    // A day that goes lets go of the list at once: its item is
                    // only deleted later, and its rows must not follow the list
                    // (or be made again) in the meantime.
                    onItemRemoved: (index, item) => item.letGo()
                    delegate: DayGroupColumn {
                        id: dayGroup
                        width: notesFlow.width
                        bottomPadding: 8
                        rows: dayRows
                        Text {
                            objectName: "dayLabel_" + dayGroup.day
                            x: 36
                            topPadding: 8
                            bottomPadding: 12
                            text: dayGroup.day.toUpperCase()
                            textFormat: Text.PlainText
                            font.pixelSize: 10
                            font.weight: Font.DemiBold
                            font.letterSpacing: 0.8
                            color: Theme.textMuted
                        }
                        Flow {
                            objectName: "dayRows"
                            width: parent.width
                            spacing: page.gridMode ? 12 : 8
                            move: Transition {
                                enabled: page.springLayout || layoutSwitch.running
                                NumberAnimation {
                                    properties: "x,y"
                                    duration: Theme.reduceMotion ? 200 : 400
                                    easing.type: Theme.reduceMotion ? Easing.InOutQuad : Easing.OutBack
                                    easing.overshoot: 0.8
                                }
                            }
                            add: Transition {
                                NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 250 }
                                NumberAnimation { property: "scale"; from: 0.6; to: 1; duration: 250; easing.type: Easing.OutCubic }
                            }
                            Repeater {
                                objectName: "dayNotes"
                                model: DayRowsModel { id: dayRows; dashboard: page.dashboard; day: dayGroup.day }
                                    delegate: Item {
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
                                        // The row's place across all days, for the first cascade.
                                        readonly property int place: dayRows.placeOf(entry.index)
                                        width: page.cellWidth
                                        height: noteRow.height
                                        NoteListRow {
                                            id: noteRow
                                            objectName: "noteRow_" + entry.title
                                            width: page.cellWidth
                                            boxed: page.gridMode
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

                                            // The first rows shown rise and fade in one after another;
                                            // rows made later are in place at once.
                                            opacity: page.rowsRevealed ? 1 : 0
                                            transform: Translate {
                                                y: page.rowsRevealed ? 0 : 8
                                                Behavior on y { RevealAnimation { delay: page.dashboard.revealDelay(entry.place) } }
                                            }
                                            Behavior on opacity { RevealAnimation { delay: page.dashboard.revealDelay(entry.place) } }

                                            // Dragged onto a sidebar folder, the row carries its id in
                                            // capitals; the drag starts once its picture is taken.
                                            // Drag.active is set, not bound: setting it runs the system
                                            // drag's own event loop, which takes the pointer from the
                                            // handler, and a binding on the handler would be re-run
                                            // inside its own write.
                                            readonly property string dragText: dragId
                                            Drag.dragType: Drag.Automatic
                                            Drag.supportedActions: Qt.MoveAction
                                            Drag.keys: ["text/plain"]
                                            Drag.mimeData: { "text/plain": dragId }
                                            Drag.hotSpot: Qt.point(40, 30)
                                            DragHandler {
                                                id: dragger
                                                objectName: "noteRowDragger"
                                                target: null
                                                onActiveChanged: {
                                                    if (!active)
                                                        return
                                                    dragPreview.title = entry.title
                                                    dragPreview.subtitle = entry.subtitle
                                                    dragPreview.folderTint = noteRow.folderTint
                                                    dragPreview.grabToImage(function(result) {
                                                        // Let go before the picture came: no drag.
                                                        if (!dragger.active || noteRow.Drag.active)
                                                            return
                                                        noteRow.Drag.imageSource = result.url
                                                        noteRow.Drag.active = true
                                                    })
                                                }
                                            }
                                        }
                                    }
                                }
                            }
                        }
                    }
                }

            // Nothing on All notes yet: the first-run page, compact under the card.
            EmptyDashboardView {
                objectName: "firstRunPage"
                width: parent.width
                visible: page.showsFirstRun
                compact: cardSlot.active
                // The compact form stands as tall as its picture.
                height: visible ? (compact ? 430 : Math.max(560, scroller.height - 120)) : 0
                gate: page.environment.firstRun
                // The compact form's picture, behind its texts.
                EmptyStateBackdrop {
                    anchors.centerIn: parent
                    visible: parent.compact
                    z: -1
                }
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

    // Floating treatments over the page; clicks go through to it.
    BackgroundDownloadFloatingLayer {
        objectName: "downloadFloatingLayer"
        anchors.fill: parent
        z: 5
        live: page.environment.backgroundDownload
        style: page.switches.bgDownloadStyle
    }

    // Kept off screen, where the dragged row's picture is taken.
    NoteDragPreview {
        id: dragPreview
        objectName: "noteDragPreview"
        x: -width - 100
    }

    // The title's settings sheets; the window picks what to show afterwards.
    DashboardSettingsSheets {
        environment: page.environment
        // Only a known folder opens its sheet; the sheet then stays until it is
        // dismissed, so a deletion from it still reports back.
        showFolderSettings: page.showFolderSettings
        showPersonSettings: page.showPersonSettings && page.onPerson
        onFolderSheetClosed: page.showFolderSettings = false
        onPersonSheetClosed: page.showPersonSettings = false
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
