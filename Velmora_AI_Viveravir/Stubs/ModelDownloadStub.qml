import QtQuick
import Velmora
import Velmora.Design
import Velmora.ModelCatalog

// Stands in for the model-download screen: the window moves on by itself
// once the models the onboarding mode needs are on disk.
StubScreen {
    id: screen
    objectName: "modelDownloadStub"
    required property ModelDownloadState downloads
    heading: qsTr("Getting the models ready")
    detail: qsTr("Speech model %1 % · summary model %2 %").arg(Math.round(downloads.transcriptionProgress * 100))
                .arg(Math.round(downloads.summaryProgress * 100))
    PillButton {
        text: qsTr("Resume download")
        variant: PillButton.Secondary
        visible: !screen.downloads.isComplete
        onClicked: screen.downloads.startIfNeeded()
    }
}
