import QtQuick
import Velmora
import Velmora.Design

// Stands in for the model-download screen: the window moves on by itself
// once the models the onboarding mode needs are on disk.
PlaceholderScreen {
    id: screen
    objectName: "modelDownloadPlaceholder"
    property var downloads: null
    heading: "Getting the models ready"
    detail: downloads
            ? "Speech model " + Math.round(downloads.transcriptionProgress * 100) + " % · summary model "
              + Math.round(downloads.summaryProgress * 100) + " %"
            : ""
    PillButton {
        text: "Resume download"
        variant: PillButton.Secondary
        visible: screen.downloads !== null && !screen.downloads.isComplete
        onClicked: screen.downloads.startIfNeeded()
    }
}
