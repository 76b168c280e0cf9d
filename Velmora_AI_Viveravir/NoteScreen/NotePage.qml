import QtQuick
import Velmora.ModelDownloadViews
import Velmora.NoteScreen
import Velmora.Design
import Velmora.Participants
import Velmora.ModelCatalog
import Velmora.Summaries
import Velmora.Shortcuts

// The page of one note through its phases: the phase layout in a column at
// most 720 wide, the top bar over it, the ask bar at the bottom, then the
// name card and the copied-prompt card above everything.
// Not bound (pragma ComponentBehavior): this Qt cannot build some of its
// components bound (a Loader's, a list's header or footer). The lint then
// cannot follow ids into the components, and the lines that use them say so.
Item {
    id: page
    objectName: "notePage"
    required property NotePageModel model
    // The notes editor of every phase; the plain canvas unless the host
    // brings another with the same surface (see PlainNotesCanvas).
    property Component notesEditor: Component { PlainNotesCanvas {} }
    // What the finished note's summary tab needs of the application.
    // The summary model's download, which the application owns; none in a bare view.
    property SummaryDownloadChipModel summaryDownload: null
    property bool autoSummarize: true
    // The assistant the ask bar hands questions to; kept by the host.
    property AskProviderSetting askProvider: null
    // Off where the window behind already shows the page's colour: each
    // full-window fill costs a software renderer in every frame.
    property bool paintsBackground: true

    readonly property real contentWidth: Math.max(0, Math.min(width - 48, 720))
    readonly property bool scrolledPhase: model.phase === NotePageModel.Phase.scheduled
                                          || model.phase === NotePageModel.Phase.processing
                                          || model.phase === NotePageModel.Phase.processingDetached
    readonly property real bottomSpacer: model.askBar.shown ? 84 : 48

    focus: true
    // Focus first: the name card that appear() may show takes it then.
    Component.onCompleted: { forceActiveFocus(); model.appear() }
    Component.onDestruction: model.disappear()

    // The page's keys, whichever of its items has the keyboard; find and
    // replace stay with the note editor while it has it.
    KeyDownHandler {
        keyDown: event => {
            const focused = page.Window.activeFocusItem
            const textFocused = focused !== null && focused !== page && focused.hasOwnProperty("cursorPosition")
            const findKey = event.modifiers & Qt.ControlModifier && (event.key === Qt.Key_F || event.key === Qt.Key_H)
            if (page.model.showsNamePrompt || (findKey && page.withinEditor(focused)))
                return false
            return page.model.handleKey(event.key, event.modifiers, textFocused)
        }
    }
    function withinEditor(item: Item): bool {
        for (let i = item; i; i = i.parent)
            if (i.objectName === "markdownNoteEditor")
                return true
        return false
    }

    Connections {
        target: page.model
        function onScrollRequested(delta) {
            const maxY = Math.max(0, flick.contentHeight - flick.height)
            scrollAnimation.to = Math.max(0, Math.min(flick.contentY + delta, maxY))
            scrollAnimation.restart()
        }
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.appBackground
        visible: page.paintsBackground
    }

    Flickable {
        id: flick
        objectName: "notePageScroll"
        anchors.fill: parent
        contentWidth: width
        contentHeight: column.y + column.height + (page.scrolledPhase ? 24 + page.bottomSpacer : 84)
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        NumberAnimation on contentY { id: scrollAnimation; running: false; duration: 160; easing.type: Easing.InOutQuad }

        Column {
            id: column
            objectName: "notePageColumn"
            x: (flick.width - width) / 2
            y: 48 + (page.scrolledPhase ? 0 : 4)
            width: page.contentWidth
            // The recording lost audio on its way to disk: said above the phase.
            Rectangle {
                id: recordingErrorCallout
                objectName: "recordingErrorCallout"
                visible: page.model.recordingError !== ""
                width: parent.width
                height: visible ? recordingErrorText.implicitHeight + 20 : 0
                radius: 10
                color: Theme.dangerBackground
                Text {
                    id: recordingErrorText
                    objectName: "recordingErrorText"
                    // Placed, not anchored: the callout's height follows the text's.
                    x: 10
                    y: 10
                    width: parent.width - 20
                    text: page.model.recordingError
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.family: Theme.brandFamily
                    font.pixelSize: 13
                    color: Theme.dangerText
                }
            }
            Loader {
                id: phaseLoader
                objectName: "phaseLoader"
                width: parent.width
                // The recording and the finished note fill the window; the others scroll.
                // The body is any phase's: the lint cannot know its members.
                height: page.scrolledPhase || (item && item.fills === false) ? implicitHeight // qmllint disable type
                                                                             : Math.max(360, flick.height - column.y - recordingErrorCallout.height - page.bottomSpacer)
                sourceComponent: {
                    switch (page.model.phase) {
                    case NotePageModel.Phase.scheduled: return scheduledBody
                    case NotePageModel.Phase.recording: return recordingBody
                    case NotePageModel.Phase.processing:
                    case NotePageModel.Phase.processingDetached: return processingBody
                    default: return readyBody
                    }
                }
            }
        }
    }

    // qmllint disable unqualified
    Component { id: scheduledBody; ScheduledPhaseBody { model: page.model; notesEditor: page.notesEditor } }
    Component { id: recordingBody; RecordingPhaseBody { model: page.model; notesEditor: page.notesEditor } }
    Component { id: processingBody; ProcessingPhaseBody { model: page.model } }
    Component {
        id: readyBody
        ReadyPhaseBody {
            model: page.model
            notesEditor: page.notesEditor
            download: page.summaryDownload
            autoSummarize: page.autoSummarize
            summaryReady: page.summaryDownload !== null && page.summaryDownload.summaryReady
            // qmllint enable unqualified
        }
    }

    NoteTopBar {
        width: parent.width
        model: page.model
    }

    // A click outside the open ask bar closes it.
    MouseArea {
        anchors.fill: parent
        visible: page.model.askBar.expanded
        onClicked: page.model.askBar.expanded = false
    }

    AIAskBar {
        id: askBar
        objectName: "askBar"
        visible: page.model.askBar.shown
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 20
        availableWidth: page.contentWidth
        placeholder: page.model.askBar.placeholder
        providerRaw: page.askProvider ? page.askProvider.providerRaw : "claude"
        shortcuts: page.model.askBar.shortcuts
        onExpandedChanged: page.model.askBar.expanded = expanded
        onOpened: page.model.askBar.trackOpened()
        onProviderChanged: raw => {
            if (page.askProvider)
                page.askProvider.providerRaw = raw
            page.model.askBar.trackProviderChanged(raw)
        }
        onSubmitted: (instruction, provider, shortcutIndex) => {
            if (!page.model.askBar.submit(instruction, provider, shortcutIndex))
                askBar.keepText = true
        }
    }

    // "What should we call you?", once, over a dimmed page; a fresh card
    // (empty field) each time it shows.
    Item {
        id: namePromptLayer
        objectName: "namePromptLayer"
        anchors.fill: parent
        visible: opacity > 0
        opacity: page.model.showsNamePrompt ? 1 : 0
        Behavior on opacity { NumberAnimation { duration: 200; easing.type: Easing.InOutQuad } }
        Loader {
            anchors.fill: parent
            active: page.model.showsNamePrompt || namePromptLayer.visible
            sourceComponent: MeNamePromptCard {
                // qmllint disable unqualified
                participants: page.model.participants
                onDone: page.model.namePromptDone()
                // qmllint enable unqualified
            }
        }
    }

    // Two ways: the bar opens and closes itself, the page closes it on a
    // click outside; a Binding survives the bar's own writes.
    Binding { target: askBar; property: "expanded"; value: page.model.askBar.expanded }

    // The prompt went to the clipboard: say so, over a dimmed page.
    Item {
        anchors.fill: parent
        visible: page.model.askBar.hasPendingFallback
        opacity: visible ? 1 : 0
        Behavior on opacity { NumberAnimation { duration: 200; easing.type: Easing.InOutQuad } }
        Rectangle {
            anchors.fill: parent
            color: Qt.rgba(0, 0, 0, Theme.dark ? 0.5 : 0.2)
            MouseArea { anchors.fill: parent; onClicked: page.model.askBar.dismissFallback() }
        }
        TranscriptCopiedCard {
            anchors.centerIn: parent
            provider: page.model.askBar.pendingFallbackProvider
            onConfirm: page.model.askBar.confirmFallback()
        }
    }
}
