import QtQuick
import QtTest
import Velmora
import Velmora.Design

// The main view's pages and layers over a stand-in view model.
Item {
    id: root
    width: 1280
    height: 800

    ToastState { id: toasts }

    QtObject {
        id: model
        property string pageName: "dashboard"
        property bool recordEnabled: true
        property string newNoteBlockReason: ""
        property bool showsUpdateNotice: false
        property string liveNoteTitle: "Weekly sync"
        property bool livePaused: false
        property string openedNoteTitle: "Budget review"
        property string openedNoteDate: "Today"
        property string settingsInitialTab: ""
        property bool showsDetachedPill: false
        property bool isOnDashboard: true
        property bool showSendFeedback: false
        property bool showGlobalSearch: false
        property bool hasPendingDelete: false
        property string deleteDialogTitle: "Delete \u201CBudget review\u201D?"
        property string deleteDialogMessage: "This removes the audio, transcript, and note from this computer. This can't be undone."
        property var toast: toasts
        property int appeared: 0
        property var calls: []
        function appear() { appeared += 1 }
        function disappear() {}
        function record(name) { calls = calls.concat([name]) }
        function showLiveNote() { record("showLiveNote") }
        function stopFromPill() { record("stopFromPill") }
        function openFeedbackForm(kind, body) { record("openFeedbackForm") }
        function confirmOpenedDelete() { record("confirmOpenedDelete") }
        function cancelOpenedDelete() { record("cancelOpenedDelete") }
        function backToDashboard() { record("backToDashboard") }
        function liveNoteBack() {}
        function deleteLiveNote() {}
        function closeOpenedNote() {}
        function requestOpenedDelete() {}
        function openSearch(entry) { record("openSearch:" + entry) }
        function startNewNote() {}
        function openSettings() {}
        function selectDashboardNote(id, date) {}
    }

    MainView {
        id: view
        anchors.fill: parent
        viewModel: model
    }

    TestCase {
        name: "ShellMainView"
        when: windowShown

        function pageItem(name) { return findChild(view, name) }

        function test_pages() {
            compare(model.appeared, 1)
            const pages = [["dashboard", "dashboardPlaceholder"], ["settings", "settingsPlaceholder"],
                           ["openedNote", "openedNotePlaceholder"], ["liveNote", "liveNotePlaceholder"]]
            for (const [page, item] of pages) {
                model.pageName = page
                tryVerify(() => pageItem(item) !== null, 2000, page)
            }
            // A note page carries its own header.
            verify(!findChild(view, "topRegion").visible)
            model.pageName = "settings"
            verify(findChild(view, "topRegion").visible)
            model.pageName = "dashboard"
        }

        function test_layersAndPill() {
            model.showsDetachedPill = true
            model.isOnDashboard = false
            const pill = findChild(view, "detachedPill")
            verify(pill.visible)
            verify(!findChild(view, "sendFeedbackChip").visible)
            mouseClick(findChild(pill, "pillStop"))
            compare(model.calls[model.calls.length - 1], "stopFromPill")

            // The delete confirmation lies above the toasts.
            model.hasPendingDelete = true
            toasts.show("trash", "Note deleted")
            const layers = view.children
            const toastIndex = Array.prototype.indexOf.call(layers, findChild(view, "toastLayer"))
            const dialogIndex = Array.prototype.indexOf.call(layers, findChild(view, "deleteDialog"))
            verify(toastIndex >= 0 && dialogIndex > toastIndex)
            mouseClick(findChild(view, "deleteConfirm"))
            compare(model.calls[model.calls.length - 1], "confirmOpenedDelete")
            model.pageName = "openedNote"
            wait(0)
            const image = grabImage(view)
            image.save(screenshotDir + "/shell_main_view_layers.png")
            model.hasPendingDelete = false
            model.showsDetachedPill = false
            model.isOnDashboard = true
            toasts.clear()
        }
    }
}
