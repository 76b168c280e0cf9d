import QtQuick
import Velmora.Design
import Velmora.Mocks
import Velmora.Reference.States

// The dashboard's strip while the models download in the background and the
// rest of the program stays usable; Hide puts it away for this page.
DownloadStrip {
    id: banner
    required property MockDownloadProgress modelDownload
    progress: modelDownload.overallProgress
    title: qsTr("Setting up Velmora")
    status: BackgroundDownload.bannerStatus(progress, modelDownload.isPaused)
    note: BackgroundDownload.bannerNote(progress)
    keepsSliver: false
    hideWorks: true
}
