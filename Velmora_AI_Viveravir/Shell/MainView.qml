import QtQuick
import QtQuick.Controls.Basic
import Velmora
import Velmora.Design

// The main window's content once the gates are passed: the page the view
// model picks, with the layers over it from the lowest to the highest:
// update overlays, detached pill, feedback chip, feedback form, what's new,
// search palette, toasts, and the delete confirmation above everything.
Item {
    id: view
    objectName: "mainView"
    property var viewModel
    property var shortcutStore: null
    property var notes: null
    readonly property string page: viewModel ? viewModel.pageName : "dashboard"

    implicitWidth: 1280
    implicitHeight: 800

    Component.onCompleted: if (viewModel) viewModel.appear()
    Component.onDestruction: if (viewModel) viewModel.disappear()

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
            visible: view.page === "dashboard" || view.page === "settings"

            Rectangle {
                anchors.fill: parent
                color: Theme.appBackground
                visible: view.page === "settings"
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
            DashboardTopBarPlaceholder {
                objectName: "dashboardTopBar"
                anchors.fill: parent
                visible: view.page === "dashboard"
                recordEnabled: view.viewModel ? view.viewModel.recordEnabled : true
                recordDisabledHelp: view.viewModel ? view.viewModel.newNoteBlockReason : ""
                onOpenSearch: view.viewModel.openSearch("dashboard_top_bar")
                onNewNote: view.viewModel.startNewNote()
                onOpenSettings: view.viewModel.openSettings()
            }
        }

        UpdateStrip {
            objectName: "updateStrip"
            width: parent.width
            visible: view.viewModel ? (view.viewModel.showsUpdateNotice && updateNotif.style === "thinStrip") : false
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
                case "liveNote": return livePage
                case "openedNote": return openedPage
                case "settings": return settingsPage
                default: return dashboardPage
                }
            }
        }
    }

    Component {
        id: livePage
        NotePagePlaceholder {
            live: true
            title: view.viewModel.liveNoteTitle
            onBack: view.viewModel.liveNoteBack()
            onDeleteRequested: view.viewModel.deleteLiveNote()
        }
    }
    Component {
        id: openedPage
        NotePagePlaceholder {
            live: false
            title: view.viewModel.openedNoteTitle
            date: view.viewModel.openedNoteDate
            onBack: view.viewModel.closeOpenedNote()
            onDeleteRequested: view.viewModel.requestOpenedDelete()
        }
    }
    Component {
        id: settingsPage
        SettingsPlaceholder {
            initialTab: view.viewModel.settingsInitialTab
            onFeedbackRequested: (kind, body) => view.viewModel.openFeedbackForm(kind, body)
        }
    }
    Component {
        id: dashboardPage
        DashboardPlaceholder {
            notes: view.notes
            showLiveRow: view.viewModel.showsDetachedPill
            liveRowTitle: view.viewModel.liveNoteTitle
            liveRowPaused: view.viewModel.livePaused
            onOpenLiveNote: view.viewModel.showLiveNote()
            onSelectNote: (noteId, date) => view.viewModel.selectDashboardNote(noteId, date)
            Component.onCompleted: if (typeof whatsNew !== "undefined") whatsNew.scheduleAutoPresent()
        }
    }

    // 1. The update card and hint.
    Loader {
        anchors.fill: parent
        active: typeof updateNotif !== "undefined"
        sourceComponent: UpdateNotificationOverlays {
            notice: updateNotif
            dark: Theme.dark
            active: view.viewModel ? view.viewModel.showsUpdateNotice : false
            detachedPillVisible: view.viewModel ? view.viewModel.showsDetachedPill : false
            onUpdateRequested: view.viewModel.startUpdate()
        }
    }

    // 2. The detached recording pill.
    DetachedPillPlaceholder {
        objectName: "detachedPill"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 16
        visible: view.viewModel ? view.viewModel.showsDetachedPill : false
        opacity: visible ? 1 : 0
        Behavior on opacity { NumberAnimation { duration: 200; easing.type: Easing.OutCubic } }
        title: view.viewModel ? view.viewModel.liveNoteTitle : ""
        paused: view.viewModel ? view.viewModel.livePaused : false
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
        visible: view.viewModel ? view.viewModel.isOnDashboard : false
        onClicked: view.viewModel.openFeedbackForm()
    }

    // 4. The feedback form.
    ModalPlaceholder {
        objectName: "feedbackForm"
        anchors.fill: parent
        visible: view.viewModel ? view.viewModel.showSendFeedback : false
        heading: "Send feedback"
        onClosed: view.viewModel.showSendFeedback = false
    }

    // 5. What's new.
    ModalPlaceholder {
        objectName: "whatsNewModal"
        anchors.fill: parent
        visible: typeof whatsNew !== "undefined" && whatsNew.hasPending
        heading: visible ? "What's new in " + whatsNew.pendingVersion : ""
        onClosed: view.viewModel.closeWhatsNew()
    }

    // 6. The search palette.
    ModalPlaceholder {
        objectName: "searchPalette"
        anchors.fill: parent
        visible: view.viewModel ? view.viewModel.showGlobalSearch : false
        heading: "Search notes"
        onClosed: view.viewModel.showGlobalSearch = false
    }

    // 7. Toasts.
    ToastOverlay {
        objectName: "toastLayer"
        anchors.fill: parent
        toasts: view.viewModel ? view.viewModel.toast : null
    }

    // 8. The delete confirmation, above everything including toasts.
    ConfirmDeletePlaceholder {
        objectName: "deleteDialog"
        anchors.fill: parent
        visible: view.viewModel ? view.viewModel.hasPendingDelete : false
        title: view.viewModel ? view.viewModel.deleteDialogTitle : ""
        message: view.viewModel ? view.viewModel.deleteDialogMessage : ""
        onCancel: view.viewModel.cancelOpenedDelete()
        onConfirm: view.viewModel.confirmOpenedDelete()
    }

    // The window's three commands, while their handlers are registered.
    Repeater {
        model: view.shortcutStore ? view.shortcutStore.registeredCommands : []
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
