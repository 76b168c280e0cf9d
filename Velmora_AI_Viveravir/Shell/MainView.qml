import QtQuick
import QtQuick.Controls.Basic
import Velmora
import Velmora.Design
import Velmora.NoteData

// The main window's content once the gates are passed: the page the view
// model picks, with the layers over it from the lowest to the highest:
// update overlays, detached pill, feedback chip, feedback form, what's new,
// search palette, toasts, and the delete confirmation above everything.
Item {
    id: view
    objectName: "mainView"
    required property MainViewModel viewModel
    required property KeyboardShortcutStore shortcutStore
    required property NotesListModel notes
    required property UpdateNotificationState updateNotice
    required property WhatsNewState whatsNew
    readonly property int page: viewModel.page

    implicitWidth: 1280
    implicitHeight: 800

    Component.onCompleted: viewModel.appear()
    Component.onDestruction: viewModel.disappear()

    Rectangle {
        anchors.fill: parent
        color: Theme.appBackground
    }

    Column {
        id: column
        anchors.fill: parent
        spacing: 0

        // The top region: only while no note page is in front.
        Item {
            id: topRegion
            objectName: "topRegion"
            width: parent.width
            height: visible ? 48 : 0
            visible: view.page === MainViewModel.Page.dashboard || view.page === MainViewModel.Page.settings

            Rectangle {
                anchors.fill: parent
                color: Theme.appBackground
                visible: view.page === MainViewModel.Page.settings
                BackToDashboardButton {
                    objectName: "backToDashboard"
                    anchors.left: parent.left
                    anchors.leftMargin: 92
                    anchors.verticalCenter: parent.verticalCenter
                    onClicked: view.viewModel.backToDashboard()
                }
                Rectangle {
                    anchors.bottom: parent.bottom
                    width: parent.width
                    height: 1
                    color: Theme.border
                }
            }
            DashboardTopBarStub {
                objectName: "dashboardTopBar"
                anchors.fill: parent
                visible: view.page === MainViewModel.Page.dashboard
                recordEnabled: view.viewModel.recordEnabled
                recordDisabledHelp: view.viewModel.newNoteBlockReason
                onOpenSearch: view.viewModel.openSearch("dashboard_top_bar")
                onNewNote: view.viewModel.startNewNote()
                onOpenSettings: view.viewModel.openSettings()
            }
        }

        UpdateStrip {
            objectName: "updateStrip"
            width: parent.width
            visible: view.viewModel.showsUpdateNotice && view.updateNotice.style === "thinStrip"
            dark: Theme.dark
            onUpdateRequested: view.viewModel.startUpdate()
            onDismiss: view.viewModel.dismissUpdateNotice()
        }

        Loader {
            id: pageLoader
            objectName: "pageLoader"
            width: parent.width
            height: column.height - topRegion.height
            sourceComponent: {
                switch (view.page) {
                case MainViewModel.Page.liveNote: return livePage
                case MainViewModel.Page.openedNote: return openedPage
                case MainViewModel.Page.settings: return settingsPage
                default: return dashboardPage
                }
            }
        }
    }

    Component {
        id: livePage
        NotePage {
            objectName: "liveNotePage"
            downloads: App.modelDownload
            autoSummarize: App.summarizationSettings.autoSummarize
            askProvider: App.askProvider
            model: NotePageModel {
                mode: NotePageModel.Mode.live
                recordingState: App.recordingState
                notesStore: App.notesStore
                myName: App.userNameStore.resolvedName
                toast: view.viewModel.toast
                modalPresented: view.viewModel.modalPresented
                onBackRequested: view.viewModel.liveNoteBack()
                onDeleteRequested: view.viewModel.deleteLiveNote()
            }
        }
    }
    Component {
        id: openedPage
        NotePage {
            objectName: "openedNotePage"
            downloads: App.modelDownload
            autoSummarize: App.summarizationSettings.autoSummarize
            askProvider: App.askProvider
            model: NotePageModel {
                mode: NotePageModel.Mode.ready
                recordingState: App.recordingState
                notesStore: App.notesStore
                myName: App.userNameStore.resolvedName
                noteId: view.viewModel.openedNoteId
                toast: view.viewModel.toast
                modalPresented: view.viewModel.modalPresented
                onBackRequested: view.viewModel.closeOpenedNote()
                onDeleteRequested: view.viewModel.requestOpenedDelete()
            }
        }
    }
    Component {
        id: settingsPage
        SettingsStub {
            initialTab: view.viewModel.settingsInitialTab
            onFeedbackRequested: (kind, body) => view.viewModel.openFeedbackForm(kind, body)
        }
    }
    Component {
        id: dashboardPage
        DashboardStub {
            notes: view.notes
            showLiveRow: view.viewModel.showsDetachedPill
            liveRowTitle: view.viewModel.liveNoteTitle
            liveRowPaused: view.viewModel.livePaused
            onOpenLiveNote: view.viewModel.showLiveNote()
            onSelectNote: (noteId, date) => view.viewModel.selectDashboardNote(noteId, date)
            Component.onCompleted: view.whatsNew.scheduleAutoPresent()
        }
    }

    // 1. The update card and hint.
    UpdateNotificationOverlays {
        anchors.fill: parent
        notice: view.updateNotice
        dark: Theme.dark
        active: view.viewModel.showsUpdateNotice
        detachedPillVisible: view.viewModel.showsDetachedPill
        onUpdateRequested: view.viewModel.startUpdate()
    }

    // 2. The detached recording pill.
    DetachedPillStub {
        objectName: "detachedPill"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 16
        visible: view.viewModel.showsDetachedPill
        opacity: visible ? 1 : 0
        Behavior on opacity { NumberAnimation { duration: 200; easing.type: Easing.OutCubic } }
        title: view.viewModel.liveNoteTitle
        paused: view.viewModel.livePaused
        maxTitleWidth: 220
        onOpen: view.viewModel.showLiveNote()
        onStop: view.viewModel.stopFromPill()
    }

    // 3. The feedback chip, on the dashboard only.
    SendFeedbackChip {
        objectName: "sendFeedbackChip"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.rightMargin: 16
        anchors.bottomMargin: 16
        visible: view.viewModel.isOnDashboard
        onClicked: view.viewModel.openFeedbackForm()
    }

    // 4. The feedback form.
    ModalStub {
        objectName: "feedbackForm"
        anchors.fill: parent
        visible: view.viewModel.showSendFeedback
        heading: qsTr("Send feedback")
        onClosed: view.viewModel.showSendFeedback = false
    }

    // 5. What's new.
    ModalStub {
        objectName: "whatsNewModal"
        anchors.fill: parent
        visible: view.whatsNew.hasPending
        heading: qsTr("What's new in %1").arg(view.whatsNew.pendingVersion)
        onClosed: view.viewModel.closeWhatsNew()
    }

    // 6. The search palette.
    ModalStub {
        objectName: "searchPalette"
        anchors.fill: parent
        visible: view.viewModel.showGlobalSearch
        heading: qsTr("Search notes")
        onClosed: view.viewModel.showGlobalSearch = false
    }

    // 7. Toasts.
    ToastOverlay {
        objectName: "toastLayer"
        anchors.fill: parent
        toasts: view.viewModel.toast
    }

    // 8. The delete confirmation, above everything including toasts.
    ConfirmDeleteStub {
        objectName: "deleteDialog"
        anchors.fill: parent
        visible: view.viewModel.hasPendingDelete
        title: view.viewModel.deleteDialogTitle
        message: view.viewModel.deleteDialogMessage
        onCancel: view.viewModel.cancelOpenedDelete()
        onConfirm: view.viewModel.confirmOpenedDelete()
    }

    // The window's three commands, while their handlers are registered.
    Repeater {
        model: view.shortcutStore.registeredCommands
        delegate: Item {
            required property string modelData
            Shortcut {
                sequence: view.shortcutStore.chord(modelData)
                context: Qt.WindowShortcut
                onActivated: view.shortcutStore.trigger(modelData)
            }
        }
    }
}
