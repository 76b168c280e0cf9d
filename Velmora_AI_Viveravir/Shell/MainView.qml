import QtQuick
import QtQuick.Controls.Basic
import Velmora.Dashboard
import Velmora.Feedback
import Velmora.ModelDownloadViews
import Velmora.NoteScreen
import Velmora.Shell
import Velmora.Shortcuts
import Velmora.Updates
import Velmora.Design
import Velmora.NoteData
import Velmora.Settings
import DazidozeRizova.Editor
import Velmora.Feedback

// The main window's content once the gates are passed: the page the view
// model picks, with the layers over it from the lowest to the highest:
// update overlays, detached pill, feedback chip, feedback form, what's new,
// search palette, toasts, and the delete confirmation above everything.
// Not bound (pragma ComponentBehavior): a Loader cannot build a bound
// component on this Qt. The lint then cannot follow ids into the
// components, and the lines that use them say so.
Item {
    id: view
    objectName: "mainView"
    required property MainViewModel viewModel
    required property KeyboardShortcutStore shortcutStore
    required property NotesListModel notes
    required property UpdateNotificationState updateNotice
    required property WhatsNewState whatsNew
    required property DashboardHost dashboard
    // The note pages, wired by the application.
    required property NotePageHost notePages
    // The window's own update check; none: its command stays disabled.
    property UpdateCheck updateCheck: null
    // The notes a "[[" link in a note may name; none: no link picker.
    property NotesStore noteLinkStore: null
    // Where the note editors' spelling choices are kept; none: for this run only.
    property SpellingPreferences spellingPreferences: null
    readonly property int page: viewModel.page
    // The window's "Actions" (its menu opens with F10).
    readonly property alias actions: actionsMenu

    implicitWidth: 1280
    implicitHeight: 800

    Component.onCompleted: viewModel.appear()
    Component.onDestruction: viewModel.disappear()

    // The window clears to the page colour (the application's does): then
    // neither the view nor its note pages fill it again, since a software
    // renderer pays for each full-window fill in every frame, and the live
    // note page draws many frames a second.
    readonly property bool windowShowsBackground: Window.window !== null && Qt.colorEqual(Window.window.color, Theme.appBackground)
    Rectangle {
        anchors.fill: parent
        color: Theme.appBackground
        visible: !view.windowShowsBackground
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
            // Above the page: the download chip's card hangs down over it.
            z: 1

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
            DashboardTopBar {
                objectName: "dashboardTopBar"
                anchors.fill: parent
                visible: view.page === MainViewModel.Page.dashboard
                recordEnabled: view.viewModel.recordEnabled
                updateAccessory: view.viewModel.showsUpdateNotice && view.updateNotice.style === "toolbarChip" ? updateChip : null
                downloadAccessory: App.summaryDownload.shown ? downloadChip : null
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
            // The page takes the keyboard: the dashboard walks its list with the arrows.
            focus: true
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
        id: downloadChip
        SummaryDownloadChip { model: App.summaryDownload }
    }
    Component {
        id: updateChip
        UpdateChip {
            // qmllint disable unqualified
            version: view.updateNotice.version
            downloadSize: view.updateNotice.downloadSize
            summary: view.updateNotice.summary
            onUpdateRequested: view.viewModel.startUpdate()
            onLater: view.viewModel.dismissUpdateNotice()
            // qmllint enable unqualified
        }
    }
    // The note page edits notes and summaries in the markdown editor.
    // Links to other notes are picked from the notes store and open that note.
    NoteLinkPickerModel { id: noteLinks; notesStore: view.noteLinkStore }
    // A note's undo history lasts while the window does, across its pages.
    EditorUndoHistories { id: noteUndoHistories }
    // One spelling dictionary for every note editor, read once.
    EditorSpelling {
        id: noteSpelling
        Component.onCompleted: if (view.spellingPreferences) view.spellingPreferences.attach(noteSpelling)
    }
    Component {
        id: markdownNotesEditor
        MarkdownNoteEditor {
            // qmllint disable unqualified
            linkTargets: noteLinks
            undoHistories: noteUndoHistories
            spelling: noteSpelling
            // qmllint enable unqualified
            // The page of this note goes first (committing what was typed),
            // so the linked note opens on a page of its own.
            onNoteLinkActivated: noteId => {
                // A link to the note already open leaves it open: opening
                // it again would load it over what was just typed.
                if (noteId === view.viewModel.openedNoteId)
                    return
                view.viewModel.closeOpenedNote()
                view.viewModel.openSearchResult(noteId)
            }
            onRefused: message => view.viewModel.toast.show("exclamationmark.triangle", message)
        }
    }
    Component {
        id: livePage
        NotePage {
            id: livePageItem
            objectName: "liveNotePage"
            // qmllint disable unqualified
            paintsBackground: !view.windowShowsBackground
            notesEditor: markdownNotesEditor
            summaryDownload: App.summaryDownload
            autoSummarize: App.summarizationSettings.autoSummarize
            askProvider: App.askProvider
            model: view.notePages.makeLivePage(livePageItem)
            // qmllint enable unqualified
        }
    }
    Component {
        id: openedPage
        NotePage {
            id: openedPageItem
            objectName: "openedNotePage"
            // qmllint disable unqualified
            paintsBackground: !view.windowShowsBackground
            notesEditor: markdownNotesEditor
            summaryDownload: App.summaryDownload
            autoSummarize: App.summarizationSettings.autoSummarize
            askProvider: App.askProvider
            model: view.notePages.makeOpenedPage(openedPageItem)
            // qmllint enable unqualified
        }
    }
    Component {
        id: settingsPage
        SettingsView {
            id: settingsView
            navigation: SettingsNavigation {
                // qmllint disable unqualified
                initialTab: view.viewModel.settingsInitialTab
                // qmllint enable unqualified
                onFeedbackRequested: (kind, text) => view.viewModel.openFeedbackForm(kind, text)
            }
            dictation: App.settings ? App.settings.dictation : null
            notifications: App.settings ? App.settings.notifications : null
            general: App.settings ? App.settings.general : null
            calendar: App.settings ? App.settings.calendar : null
            models: ModelsPaneModel {
                downloads: App.settings ? App.settings.downloads : null
                speechRecognizer: App.settings ? App.settings.speechRecognizer : ""
            }
            shortcutsPane: Component {
                ShortcutsSettingsView {
                    // qmllint disable unqualified
                    store: view.shortcutStore
                    // qmllint enable unqualified
                    dictationEnabled: App.settings ? App.settings.dictation.dictationEnabled : false
                }
            }
            Component.onCompleted: if (App.settings) App.settings.attach(navigation)
        }
    }
    Component {
        id: dashboardPage
        // A fresh page each time the dashboard comes back: its filter,
        // selection and dismissed banner start over.
        DashboardView {
            id: dashboardView
            // qmllint disable unqualified
            page: view.dashboard.makePage(view.viewModel.toast, dashboardView)
            meetingCard: view.dashboard.meetingCard
            emptyState: view.dashboard.emptyState
            liveRowTitle: view.viewModel.liveNoteTitle
            liveRowPaused: view.viewModel.livePaused
            liveRowStartedAt: view.dashboard.sessionStartedAt
            liveClock: view.dashboard.makeLiveClock(dashboardView)
            onOpenLiveNote: view.viewModel.showLiveNote()
            Binding { target: dashboardView.page; property: "showLiveRow"; value: view.viewModel.showsDetachedPill }
            Binding { target: dashboardView.page; property: "modalPresented"; value: view.viewModel.modalPresented }
            Connections {
                target: dashboardView.page
                function onOpenNoteRequested(noteId, groupLabel) { view.viewModel.selectDashboardNote(noteId, groupLabel) }
                function onOpenEventRequested(eventId) { view.viewModel.openCalendarEvent({ id: eventId }) }
            }
            Component.onCompleted: view.whatsNew.scheduleAutoPresent()
            // qmllint enable unqualified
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
    DetachedRecordingPill {
        objectName: "detachedPill"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        // Comes up from the bottom edge while fading in, and leaves the same way.
        readonly property bool shown: view.viewModel.showsDetachedPill
        anchors.bottomMargin: shown ? 16 : -height
        visible: shown || opacity > 0
        opacity: shown ? 1 : 0
        enabled: shown
        Behavior on opacity { NumberAnimation { duration: 200; easing.type: Easing.OutCubic } }
        Behavior on anchors.bottomMargin { NumberAnimation { duration: 200; easing.type: Easing.OutCubic } }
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
    SendFeedbackModalHost {
        objectName: "feedbackModal"
        anchors.fill: parent
        presented: view.viewModel.showSendFeedback
        environment: App.feedback
        initialKind: view.viewModel.feedbackPrefillKind
        initialBody: view.viewModel.feedbackPrefillBody
        onCloseRequested: view.viewModel.showSendFeedback = false
        onSent: (icon, title, subtitle) => view.viewModel.feedbackSent(icon, title, subtitle)
    }

    // 5. What's new.
    Loader {
        objectName: "whatsNewLayer"
        anchors.fill: parent
        active: view.whatsNew.hasPending
        sourceComponent: WhatsNewModalHost {
            // qmllint disable unqualified
            version: view.whatsNew.pendingVersion
            features: view.whatsNew.pendingFeatures
            onClose: view.viewModel.closeWhatsNew()
            // qmllint enable unqualified
        }
    }

    // 6. The search palette: a fresh one for each opening.
    Loader {
        objectName: "searchPaletteLayer"
        anchors.fill: parent
        active: view.viewModel.showGlobalSearch
        // Closing hands the keyboard back to the page.
        onActiveChanged: if (!active) pageLoader.forceActiveFocus()
        sourceComponent: GlobalSearchPalette {
            id: palette
            // qmllint disable unqualified
            model: view.dashboard.makePalette(view.viewModel.globalSearchEntryPoint, palette)
            onFinished: view.viewModel.showGlobalSearch = false
            Connections {
                target: palette.model
                function onNoteChosen(noteId) { view.viewModel.openSearchResult(noteId) }
                // qmllint enable unqualified
            }
        }
    }

    // 7. Toasts.
    ToastOverlay {
        objectName: "toastLayer"
        anchors.fill: parent
        toasts: view.viewModel.toast
    }

    // 8. The delete confirmation, above everything including toasts.
    ConfirmDeleteDialog {
        objectName: "deleteDialog"
        anchors.fill: parent
        visible: view.viewModel.hasPendingDelete
        title: view.viewModel.deleteDialogTitle
        message: view.viewModel.deleteDialogMessage
        onCancelled: view.viewModel.cancelOpenedDelete()
        onConfirmed: view.viewModel.confirmOpenedDelete()
    }

    // The window's "Actions": its commands with their current chords, as
    // shortcuts and as a menu (F10 opens it at the top-left corner).
    ShortcutActionsMenu {
        id: actionsMenu
        objectName: "actionsMenu"
        model: view.viewModel.actionsMenu
    }
    Shortcut {
        sequence: "F10"
        context: Qt.WindowShortcut
        onActivated: actionsMenu.popup(view, 12, 12)
    }

    // "Check for Updates…" ends the menu, after the window's commands; its
    // outcome shows over everything.
    MenuSeparator { id: updatesSeparator }
    MenuItem {
        id: checkForUpdatesItem
        objectName: "menuItem-checkForUpdates"
        text: qsTr("Check for Updates\u2026")
        enabled: view.updateCheck !== null && view.updateCheck.canStart
        onTriggered: view.updateCheck.start()
        // In the look of the commands above it.
        implicitHeight: 30
        leftPadding: 10
        rightPadding: 10
        contentItem: Text {
            text: checkForUpdatesItem.text
            textFormat: Text.PlainText
            font.family: Theme.brandFamily
            font.pixelSize: 13
            color: checkForUpdatesItem.enabled ? Theme.textPrimary : Theme.textMuted
            verticalAlignment: Text.AlignVCenter
        }
        background: Rectangle {
            radius: 6
            color: checkForUpdatesItem.highlighted ? Theme.chipBackground : "transparent"
        }
        Component.onCompleted: {
            actionsMenu.menu.addItem(updatesSeparator)
            actionsMenu.menu.addItem(checkForUpdatesItem)
        }
    }
    Loader {
        objectName: "updateCheckLayer"
        anchors.fill: parent
        z: 30
        active: view.updateCheck !== null && view.updateCheck.phase !== UpdateCheck.Phase.idle
        // Closing hands the keyboard back to the page.
        onActiveChanged: if (!active) pageLoader.forceActiveFocus()
        sourceComponent: CheckForUpdatesView {
            check: view.updateCheck // qmllint disable unqualified
        }
    }
}
