import QtQuick
import QtQuick.Window
import Velmora
import Velmora.Design
import Velmora.Mocks
import Velmora.Participants

// The reference build's window; its gallery fills it. Until then it holds
// the application's shared views, each over mock state.
Window {
    objectName: "referenceWindow"
    width: 1280
    height: 800
    visible: true
    title: "Velmora AI Viveravir — Reference"
    color: Theme.appBackground

    MockParticipantsDirectory { id: people; Component.onCompleted: addPeople("", ["Ada Lovelace", "Grace Hopper"]) }
    MockRecordingSurface { id: recording; Component.onCompleted: record() }
    MockDownloadProgress { id: downloads; summaryProgress: 0.42; summaryBytes: 420000000; summaryBytesPerSecond: 2500000 }
    SummaryDownloadChipModel { id: summaryDownload; downloads: downloads }
    MockMeetingDetections { id: detections; Component.onCompleted: detect("Zoom", "us.zoom.xos") }
    QuickAccessPreview { id: quickAccess; recording: recording; downloads: downloads }
    RecordingOverlayPreview { id: overlay; recording: recording }
    MeetingOfferPreview { id: offers; detections: detections; recording: recording }
    ListModel {
        id: transcriptLines
        ListElement { time: "00:02"; text: "Shall we start with the launch date?"; isMe: false }
        ListElement { time: "00:07"; text: "Yes, the ninth still works for us."; isMe: true }
    }

    Flow {
        objectName: "sharedViews"
        anchors.fill: parent
        anchors.margins: 24
        spacing: 24
        ParticipantsPill { store: people; noteId: "" }
        AddParticipantPopover { store: people; noteId: "" }
        ParticipantsListPopover { store: people; noteId: "" }
        MeNamePromptCard { width: 420; height: 300; participants: people }
        SummaryDownloadChip { model: summaryDownload }
        SummarizeCTAView { width: 320; download: summaryDownload }
        RecordingOverlayView { model: overlay.model }
        MeetingDetectedNoticeCard { width: 380; model: offers.card }
        MeetingDetectedBanner { width: 480; height: 144; model: offers.banner }
        DetachedRecordingPill { title: "Weekly sync" }
        TranscriptPanel { width: 420; height: implicitHeight; entries: transcriptLines; liveIndicator: true }
        QuickAccessView { width: 612; height: 260; model: quickAccess.model }
    }
}
