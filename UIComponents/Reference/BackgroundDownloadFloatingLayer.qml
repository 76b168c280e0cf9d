import QtQuick
import Velmora.Design
import Velmora.Reference

// The floating background-download treatments over the dashboard: the
// toast at the bottom right, the models panel at the top right, the setup
// card in the middle. The layer never takes a click or a hover: they reach
// the page beneath, through the treatment too.
Item {
    id: layer
    required property BackgroundDownloadLive live
    property int style: 1
    readonly property int content: BackgroundDownload.layerContent(style)
    readonly property bool holding: loader.status === Loader.Ready && visible
    enabled: false

    onHoldingChanged: holding ? live.retain() : live.release()
    Component.onDestruction: if (holding) live.release()
    Binding {
        target: layer.live; property: "reduceMotion"; value: Theme.reduceMotion
        restoreMode: Binding.RestoreNone
    }

    Loader {
        id: loader
        objectName: "layerContent"
        active: layer.content !== BackgroundDownload.Content.nothing
        x: {
            if (!item)
                return 0
            return layer.content === BackgroundDownload.Content.setupCard ? (layer.width - width) / 2
                 : layer.content === BackgroundDownload.Content.toast ? layer.width - width - 20
                 : layer.width - width - 18
        }
        y: {
            if (!item)
                return 0
            return layer.content === BackgroundDownload.Content.setupCard ? (layer.height - height) / 2
                 : layer.content === BackgroundDownload.Content.toast ? layer.height - height - 96
                 : 12
        }
        sourceComponent: {
            switch (layer.content) {
            case BackgroundDownload.Content.toast: return toast
            case BackgroundDownload.Content.downloadsPanel: return panel
            case BackgroundDownload.Content.setupCard: return setup
            default: return null
            }
        }
    }
    Component { id: toast; BGToast { progress: layer.live.fraction } }
    Component { id: panel; BGDownloadsPanel { progress: layer.live.fraction } }
    Component { id: setup; BGSetupCard { progress: layer.live.fraction } }
}
