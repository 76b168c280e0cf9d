import QtQuick
import QtQuick.Controls.Basic
import Velmora.Dashboard
import Velmora.Design
import Velmora.Mocks
import Velmora.Participants
import Velmora.Reference.AskAIWindows
import Velmora.Reference.DashboardPage
import Velmora.Reference.Downloads
import Velmora.Reference.Kit
import Velmora.Reference.NotePage
import Velmora.Reference.SettingsFeedback
import Velmora.Reference.SidebarFolders
import Velmora.Reference.States
import Velmora.Reference.WhatsNew

// The reference build's main window: the sidebar beside the routed detail
// column (top bar, screen, bottom stack with the detached pill), and above
// them the search palette, the name prompt, the what's-new card and the
// feedback form. Every decision is the view model's; this only lays out.
// Screens that are not built yet are named stand-ins, each in its own slot.
Item {
    id: view
    objectName: "referenceMainView"
    required property DesignMockEnvironment environment
    readonly property ReferenceMainViewModel model: environment.mainView
    readonly property MockRecordingSurface recording: environment.recording

    // Slots the sidebar, the update banner and the dashboard's card go into.
    property Component sidebar: Component {
        SidebarView {
            downloadSlot: Component {
                BackgroundDownloadSlot {
                    objectName: "sidebarDownloadSlot"
                    live: view.environment.backgroundDownload // qmllint disable unqualified
                    placement: BackgroundDownload.Placement.sidebarBottom
                    style: view.environment.developerSwitches.bgDownloadStyle // qmllint disable unqualified
                }
            }
            model: SidebarModel {
                notesStore: view.environment.notesStore // qmllint disable unqualified
                folderStore: view.environment.folderStore // qmllint disable unqualified
                participantsStore: view.environment.participantsStore // qmllint disable unqualified
                // The window owns the selection: the sidebar starts from it
                // and writes every choice back.
                selection: view.model.navSelection // qmllint disable unqualified
                onSelectionChanged: view.model.navSelection = selection // qmllint disable unqualified
            }
        }
    }
    property Component updateBanner: null
    property Component dashboardCard: Component {
        ComingUpSection {
            objectName: "dashboardComingUp"
            events: view.environment.upcomingEvents // qmllint disable unqualified
        }
    }
    // The developer menu's panel, at the window's right edge.
    property bool showDebugMenu: false
    property bool showDesignKit: false

    MainViewAskAIModel {
        id: mainAskAI
        objectName: "mainAskAI"
        mainView: view.model
        recording: view.recording
    }

    Component.onCompleted: model.appear()
    Component.onDestruction: model.disappear()

    // Ctrl+K (or the user's chord) opens the palette through its command.
    Shortcut {
        sequence: view.environment.shortcuts.chord("openSearch") !== "" ? view.environment.shortcuts.chord("openSearch") : "Ctrl+K"
        context: Qt.WindowShortcut
        onActivated: view.environment.shortcuts.perform("openSearch")
    }
    Shortcut {
        sequence: "F12"
        context: Qt.WindowShortcut
        onActivated: view.showDebugMenu = !view.showDebugMenu
    }

    SplitView {
        id: split
        objectName: "mainSplit"
        anchors.fill: parent
        orientation: Qt.Horizontal
        handle: Rectangle {
            implicitWidth: 1
            color: Theme.border
        }

        Rectangle {
            id: sidebarColumn
            objectName: "sidebarColumn"
            visible: view.model.sidebarVisible
            SplitView.minimumWidth: 200
            SplitView.preferredWidth: 220
            SplitView.maximumWidth: 280
            color: Theme.sidebarBackground
            Loader {
                anchors.fill: parent
                anchors.bottomMargin: 44
                sourceComponent: view.sidebar
            }
            KitPillButton {
                objectName: "openDebugMenu"
                anchors.left: parent.left
                anchors.bottom: parent.bottom
                anchors.margins: 10
                variant: PillButton.Secondary
                iconBadge: "gearshape"
                text: qsTr("Developer")
                onClicked: view.showDebugMenu = !view.showDebugMenu
            }
        }

        Rectangle {
            id: detail
            objectName: "detailColumn"
            SplitView.fillWidth: true
            color: Theme.appBackground
            clip: true

            Loader {
                id: banner
                objectName: "updateBannerSlot"
                width: parent.width
                active: view.updateBanner !== null
                sourceComponent: view.updateBanner
            }
            DashboardTopBar {
                id: topBar
                objectName: "topBar"
                // Its tips hang over the screen below it.
                z: 1
                anchors.top: banner.bottom
                width: parent.width
                visible: view.model.topBar === ReferenceMainViewModel.TopBar.dashboardTools
                height: visible ? 48 : 0
                recordEnabled: view.model.canStartRecording
                recordDisabledHelp: view.model.startRecordingDisabledReason
                isStarting: view.model.isStarting
                newNoteSymbols: true
                showSettingsButton: false
                updateAfterNewNote: true
                downloadAccessory: Component {
                    BackgroundDownloadSlot {
                        objectName: "toolbarDownloadSlot"
                        live: view.environment.backgroundDownload // qmllint disable unqualified
                        placement: BackgroundDownload.Placement.toolbar
                        style: view.environment.developerSwitches.bgDownloadStyle // qmllint disable unqualified
                    }
                }
                updateAccessory: Component {
                    AppUpdateToolbarChip { appUpdate: view.environment.appUpdate } // qmllint disable unqualified
                }
                onOpenSearch: view.model.showSearch = true
                onNewNote: view.model.startNewNote()
            }
            // A note page's top bar lies over the page, which scrolls under it.
            Loader {
                id: noteTopBar
                objectName: "noteTopBarSlot"
                z: 1
                anchors.top: banner.bottom
                width: parent.width
                active: view.model.topBar === ReferenceMainViewModel.TopBar.noteHeader
                onActiveChanged: if (!active) noteDeleteConfirm.asked = false
                sourceComponent: NoteHeaderBar {
                    environment: view.environment // qmllint disable unqualified
                    onBackRequested: view.model.noteBack() // qmllint disable unqualified
                    onDeleteRequested: noteDeleteConfirm.asked = true // qmllint disable unqualified
                }
            }
            Loader {
                id: screen
                objectName: "routedScreen"
                anchors.top: noteTopBar.active ? banner.bottom : topBar.bottom
                anchors.bottom: bottomStack.top
                width: parent.width
                sourceComponent: {
                    switch (view.model.page) {
                    case ReferenceMainViewModel.Page.liveNote: return liveNote
                    case ReferenceMainViewModel.Page.openedNote: return openedNote
                    case ReferenceMainViewModel.Page.settingsScreen: return settingsPage
                    case ReferenceMainViewModel.Page.askAIHome: return askAIPage
                    default: return dashboard
                    }
                }
            }
            Column {
                id: bottomStack
                objectName: "bottomStack"
                z: 1
                anchors.bottom: parent.bottom
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 10
                // The selection bar comes with its own screen.
                Item {
                    id: pillSlot
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: pill.width
                    height: view.model.pillVisible ? pill.height + 16 : 0
                    visible: view.model.pillVisible || pillMove.running
                    DetachedRecordingPill {
                        id: pill
                        title: view.model.pillTitle
                        paused: view.model.pillPaused
                        y: view.model.pillVisible ? 0 : height + 16
                        opacity: view.model.pillVisible ? 1 : 0
                        onOpen: view.model.openLiveNote()
                        onStop: view.model.stopFromPill()
                        Behavior on y {
                            SequentialAnimation {
                                id: pillMove
                                PauseAnimation { duration: view.model.pillVisible ? 120 : 0 }
                                NumberAnimation {
                                    duration: view.model.pillVisible ? 300 : 180
                                    easing.type: Easing.Bezier
                                    easing.bezierCurve: [0.23, 1, 0.32, 1, 1, 1]
                                }
                            }
                        }
                        Behavior on opacity {
                            SequentialAnimation {
                                PauseAnimation { duration: view.model.pillVisible ? 120 : 0 }
                                NumberAnimation { duration: view.model.pillVisible ? 300 : 180 }
                            }
                        }
                    }
                }
                MainAskAIBarSlot {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: Math.min(760, detail.width)
                    askAI: mainAskAI
                }
            }
            // A click beside the expanded bar collapses it.
            MouseArea {
                objectName: "askBarCollapseLayer"
                anchors.fill: parent
                visible: mainAskAI.barFocused
                onClicked: mainAskAI.barFocused = false
            }
            MainAskChatPanel {
                anchors.fill: parent
                z: 2
                askAI: mainAskAI
            }
            // Asked from the note's options; dropped with the note page.
            ConfirmDeleteDialog {
                id: noteDeleteConfirm
                property bool asked: false
                anchors.fill: parent
                z: 3
                visible: asked && noteTopBar.active
                title: qsTr("Delete this note?")
                message: view.model.page === ReferenceMainViewModel.Page.liveNote
                         ? qsTr("The recording and its saved note will be removed.")
                         : qsTr("“%1” will be removed from your notes.").arg(view.environment.notePageController.title)
                onCancelled: asked = false
                onConfirmed: {
                    asked = false
                    view.model.noteDelete()
                }
            }
        }
    }

    Component {
        id: dashboard
        ReferenceDashboardView {
            environment: view.environment // qmllint disable unqualified
            card: view.dashboardCard // qmllint disable unqualified
        }
    }
    Component {
        id: liveNote
        ReferenceNotePage { environment: view.environment; live: true; topInset: noteTopBar.height } // qmllint disable unqualified
    }
    Component {
        id: openedNote
        ReferenceNotePage { environment: view.environment; live: false; topInset: noteTopBar.height } // qmllint disable unqualified
    }
    Component {
        id: settingsPage
        ReferenceSettingsView { environment: view.environment } // qmllint disable unqualified
    }
    Component {
        id: askAIPage
        AskAIHomeView { userNameStore: view.environment.userNameStore } // qmllint disable unqualified
    }

    // ---- Layers over the split view ----

    Loader {
        objectName: "searchPaletteLayer"
        anchors.fill: parent
        z: 10
        active: view.model.showSearch
        sourceComponent: ReferenceSearchPalette {
            model: view.environment.searchPalette // qmllint disable unqualified
            onFinished: view.model.showSearch = false // qmllint disable unqualified
            onFolderChosen: (folderId) => view.model.showFolder(folderId)
            onPersonChosen: (name) => view.model.showPerson(name)
            onNoteChosen: (noteId, dateGroup) => view.model.openNoteById(noteId, dateGroup)
        }
    }
    Item {
        objectName: "namePromptLayer"
        anchors.fill: parent
        z: 30
        visible: opacity > 0
        opacity: view.model.showMeNamePrompt ? 1 : 0
        Behavior on opacity { NumberAnimation { duration: 180; easing.type: Easing.OutQuad } }
        // The card brings its own dimming backdrop, which takes every click.
        Loader {
            anchors.fill: parent
            active: view.model.showMeNamePrompt
            scale: view.model.showMeNamePrompt ? 1 : 0.96
            Behavior on scale { NumberAnimation { duration: 180; easing.type: Easing.OutQuad } }
            sourceComponent: MeNamePromptCard {
                participants: view.environment.participantsStore // qmllint disable unqualified
                onDone: view.model.showMeNamePrompt = false // qmllint disable unqualified
            }
        }
    }
    // The what's-new card the debug menu (or the update state) previews.
    WhatsNewPresentation {
        objectName: "whatsNewLayer"
        anchors.fill: parent
        z: 35
        appUpdate: view.environment.appUpdate
    }
    ReferenceFeedbackModalHost {
        objectName: "feedbackLayer"
        anchors.fill: parent
        z: 40
        presented: view.environment.showSendFeedback
        environment: view.environment.feedback
        toasts: view.environment.toasts
        onCloseRequested: view.environment.showSendFeedback = false
    }

    Loader {
        objectName: "designKitLayer"
        anchors.fill: parent
        z: 45
        active: view.showDesignKit
        sourceComponent: DesignKitPage {
            environment: view.environment // qmllint disable unqualified
            onCloseRequested: view.showDesignKit = false // qmllint disable unqualified
        }
    }
    Rectangle {
        objectName: "debugMenuPanel"
        z: 50
        visible: view.showDebugMenu
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        width: 340
        // The menu draws white on a dark surface, which its host provides.
        color: "#1C1C1E"
        // The menu's tap handlers let presses on, so the panel keeps every
        // press from reaching the page beneath it.
        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.AllButtons
            hoverEnabled: true
            onWheel: (wheel) => wheel.accepted = true
        }
        DesignDebugMenu {
            anchors.fill: parent
            anchors.bottomMargin: 44
            model: view.environment.debugMenu
            floatingWindows: view.environment.floatingWindows
            onWhatsNewChosen: (style) => view.environment.appUpdate.previewWhatsNew(style)
            onSendFeedbackChosen: {
                view.showDebugMenu = false
                view.environment.showSendFeedback = true
            }
        }
        Row {
            anchors.bottom: parent.bottom
            anchors.left: parent.left
            anchors.margins: 8
            spacing: 8
            KitPillButton {
                objectName: "openDesignKit"
                variant: PillButton.Secondary
                dark: true
                text: qsTr("Design kit")
                onClicked: { view.showDesignKit = true; view.showDebugMenu = false }
            }
            KitPillButton {
                objectName: "closeDebugMenu"
                variant: PillButton.Secondary
                dark: true
                text: qsTr("Close")
                onClicked: view.showDebugMenu = false
            }
        }
    }
}
