import QtQuick
import Velmora.Design
import Velmora.Participants
import Velmora.Reference.States

// The reference note page, on the note the window opened or on the live
// session: the phase's body (recording, processing, ready) in a centred
// scrolling column. The window's top bar (NoteHeaderBar) lies over the
// column's first `topInset` points, and the column scrolls under it.
Rectangle {
    id: page
    objectName: live ? "liveNotePage" : "openedNotePage"
    required property DesignMockEnvironment environment
    property bool live: false
    // The people pill of the chip rows.
    property Component participantsPill: Component {
        ParticipantsPill {
            objectName: "notePagePeople"
            store: page.environment.participantsStore // qmllint disable unqualified
            noteId: page.controller.noteId // qmllint disable unqualified
            navigator: page.environment.participantsNavigator // qmllint disable unqualified
            ctrlReturnSubmits: true
        }
    }
    readonly property NotePageController controller: environment.notePageController
    readonly property int phase: controller.phase
    readonly property alias scroll: scroll
    readonly property alias column: column
    property real topInset: 0
    // The note box's body fills what the window leaves below the chips.
    readonly property real boxBodyHeight: scroll.height - topInset - 260
    color: Theme.appBackground

    Component.onCompleted: {
        environment.showNotePage(live)
        controller.appear()
    }

    Flickable {
        id: scroll
        objectName: "notePageScroll"
        anchors.fill: parent
        contentWidth: width
        contentHeight: column.y + column.height + 24
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        Column {
            id: column
            objectName: "notePageColumn"
            x: (page.width - width) / 2
            y: page.topInset
            width: Math.max(0, Math.min(720, page.width - 48))
            Loader {
                id: bodyLoader
                objectName: "phaseBody"
                width: column.width
                sourceComponent: page.phase === NotePageController.Phase.recording ? recordingBody
                               : page.phase === NotePageController.Phase.processing ? processingBody : readyBody
            }
            Item { width: 1; height: 48 }
        }
    }

    Component {
        id: recordingBody
        ReferenceRecordingPhaseBody {
            controller: page.controller // qmllint disable unqualified
            environment: page.environment // qmllint disable unqualified
            participantsPill: page.participantsPill // qmllint disable unqualified
            boxBodyHeight: page.boxBodyHeight // qmllint disable unqualified
        }
    }
    Component {
        id: processingBody
        ReferenceProcessingPhaseBody {
            controller: page.controller // qmllint disable unqualified
            environment: page.environment // qmllint disable unqualified
            participantsPill: page.participantsPill // qmllint disable unqualified
            boxBodyHeight: page.boxBodyHeight // qmllint disable unqualified
        }
    }
    Component {
        id: readyBody
        ReferenceReadyPhaseBody {
            controller: page.controller // qmllint disable unqualified
            environment: page.environment // qmllint disable unqualified
            participantsPill: page.participantsPill // qmllint disable unqualified
            boxBodyHeight: page.boxBodyHeight // qmllint disable unqualified
        }
    }
}
