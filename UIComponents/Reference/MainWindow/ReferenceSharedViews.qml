import QtQuick
import Velmora.Dashboard
import Velmora.MeetingDetection
import Velmora.ModelDownloadViews
import Velmora.NoteScreen
import Velmora.Overlay
import Velmora.QuickAccess
import Velmora.Design
import Velmora.Mocks
import Velmora.Participants
import Velmora.Reference.Kit
import Velmora.Reference.States

// The application's shared views as the reference build shows them: the
// participants views over the reference participants store, the rest over
// the mocks of their interfaces.
Rectangle {
    id: page
    objectName: "referenceSharedViews"
    required property DesignMockEnvironment environment
    signal backRequested()
    color: Theme.appBackground

    // The recording interface is not a QML type, so the lint cannot tell the mock is an object.
    MockRecordingSurface { id: recording; Component.onCompleted: record() } // qmllint disable property
    // The simulated download: "Download again" on the design kit runs it.
    readonly property MockDownloadProgress downloads: environment.modelDownload
    SummaryDownloadChipModel { id: summaryDownload; downloads: page.downloads }
    MockMeetingDetections { id: detections; Component.onCompleted: detect("zoom") }
    QuickAccessPreview { id: quickAccess; recording: recording; downloads: page.downloads }
    RecordingOverlayPreview { id: overlay; recording: recording }
    MeetingOfferPreview { id: offers; detections: detections; recording: recording }
    ListModel {
        id: transcriptLines
        ListElement { time: "00:02"; text: "Shall we start with the launch date?"; isMe: false }
        ListElement { time: "00:07"; text: "Yes, the ninth still works for us."; isMe: true }
    }

    Flickable {
        anchors.fill: parent
        contentHeight: views.height + 48
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        Flow {
            id: views
            objectName: "sharedViews"
            x: 24
            y: 24
            width: page.width - 48
            spacing: 24
            KitPillButton {
                objectName: "backToKit"
                variant: PillButton.Secondary
                text: qsTr("Design kit")
                onClicked: page.backRequested()
            }
            ParticipantsPill { store: page.environment.participantsStore; noteId: "" }
            AddParticipantPopover { store: page.environment.participantsStore; noteId: "" }
            ParticipantsListPopover { store: page.environment.participantsStore; noteId: "" }
            MeNamePromptCard { width: 420; height: 300; participants: page.environment.participantsStore }
            SummaryDownloadChip { model: summaryDownload }
            SummarizeCTAView { width: 320; download: summaryDownload }
            RecordingOverlayView { model: overlay.model }
            MeetingDetectedNoticeCard { width: 640; model: offers.card }
            MeetingDetectedBanner { width: 480; height: 144; model: offers.banner }
            DetachedRecordingPill { title: "Weekly sync" }
            QuickAccessView { width: 612; height: 260; model: quickAccess.model }
        }
    }
}
