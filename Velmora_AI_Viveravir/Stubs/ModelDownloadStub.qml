import QtQuick
import Velmora
import Velmora.Design
import Velmora.ModelCatalog

// Stands in for the model-download screen: showing it starts the download,
// and the window moves on by itself once the models the onboarding mode
// needs are on disk. A failure shows with its reason and a retry; once the
// speech model is there the user may go on without the summary model.
StubScreen {
    id: screen
    objectName: "modelDownloadStub"
    required property ModelDownloadState downloads
    readonly property bool failed: downloads.transcriptionStatus === ModelDownloadState.EngineStatus.failed
                                   || downloads.summaryStatus === ModelDownloadState.EngineStatus.failed
    signal continueWithoutSummaries()
    heading: qsTr("Getting the models ready")
    detail: {
        const progress = qsTr("Speech model %1 % · summary model %2 %").arg(Math.round(downloads.transcriptionProgress * 100))
                .arg(Math.round(downloads.summaryProgress * 100))
        return screen.failed && downloads.hasFailure ? progress + "\n" + downloads.failureMessage : progress
    }
    Component.onCompleted: {
        if (!downloads.isComplete && !downloads.isPaused)
            downloads.startIfNeeded()
    }
    PillButton {
        objectName: "retryDownload"
        text: qsTr("Retry")
        variant: PillButton.Primary
        visible: screen.failed
        onClicked: screen.downloads.retry()
    }
    PillButton {
        objectName: "resumeDownload"
        text: qsTr("Resume download")
        variant: PillButton.Secondary
        visible: screen.downloads.isPaused && !screen.failed
        onClicked: screen.downloads.resume()
    }
    PillButton {
        objectName: "continueWithoutSummaries"
        text: qsTr("Continue without summaries")
        variant: PillButton.Secondary
        visible: screen.downloads.transcriptionReady && screen.downloads.summaryStatus === ModelDownloadState.EngineStatus.failed
        onClicked: screen.continueWithoutSummaries()
    }
}
