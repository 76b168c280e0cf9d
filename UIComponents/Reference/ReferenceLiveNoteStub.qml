import QtQuick
import Velmora.Dashboard
import Velmora.Design
import Velmora.Reference

// Stands for the reference live note: the mock session's status and lines,
// Back (which detaches a running recording), Stop, and Delete behind the
// confirmation.
Rectangle {
    id: page
    objectName: "liveNoteStub"
    required property DesignMockEnvironment environment
    readonly property ReferenceMainViewModel model: environment.mainView
    readonly property ReferenceRecordingState recording: environment.recording
    readonly property bool running: recording.statusName === "recording" || recording.statusName === "paused"
    color: Theme.appBackground

    Row {
        x: 16
        y: 12
        spacing: 8
        KitPillButton {
            objectName: "liveNoteBack"
            variant: PillButton.Secondary
            text: qsTr("Back")
            onClicked: page.model.liveBack()
        }
        KitPillButton {
            objectName: "liveNoteStop"
            visible: page.running
            variant: PillButton.Primary
            iconBadge: "stop.fill"
            text: qsTr("Stop")
            onClicked: page.recording.stopRecording()
        }
        KitPillButton {
            objectName: "liveNoteDelete"
            variant: PillButton.Destructive
            iconBadge: "trash"
            text: qsTr("Delete")
            onClicked: confirm.visible = true
        }
    }
    Column {
        x: 40
        y: 80
        width: parent.width - 80
        spacing: 10
        Text {
            objectName: "liveNoteTitle"
            text: page.model.pillTitle
            textFormat: Text.PlainText
            font.pixelSize: 26
            font.weight: Font.DemiBold
            color: Theme.textPrimary
        }
        Text {
            objectName: "liveNoteStatus"
            text: page.recording.hasSummary ? qsTr("Summary: %1").arg(page.recording.summaryTitle) : page.recording.statusName
            textFormat: Text.PlainText
            font.pixelSize: 13
            color: Theme.textSecondary
        }
        Text {
            objectName: "liveNoteLines"
            width: parent.width
            wrapMode: Text.Wrap
            text: page.recording.transcript
            textFormat: Text.PlainText
            font.pixelSize: 13
            color: Theme.textBody
        }
        Text {
            width: parent.width
            wrapMode: Text.Wrap
            text: qsTr("Stand-in live note: the reference recording page comes with its own screens.")
            textFormat: Text.PlainText
            font.pixelSize: 12
            color: Theme.textMuted
        }
    }
    ConfirmDeleteDialog {
        id: confirm
        anchors.fill: parent
        visible: false
        title: qsTr("Delete this note?")
        message: qsTr("The recording and its saved note will be removed.")
        onCancelled: visible = false
        onConfirmed: { visible = false; page.model.liveDelete() }
    }
}
