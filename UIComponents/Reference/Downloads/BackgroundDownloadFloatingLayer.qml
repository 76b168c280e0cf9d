import QtQuick
import Velmora.Design
import Velmora.Reference.Downloads
import Velmora.Reference.States

// The floating background-download treatments over the dashboard: the
// toast at the bottom right, the models panel at the top right, the setup
// card in the middle. The layer never takes a click or a hover: they reach
// the page beneath, through the treatment too.
Item {
    // Not "layer": inside a treatment that name is the item's own layer.
    id: floating
    required property BackgroundDownloadLive live
    property int style: 1
    readonly property int content: BackgroundDownload.layerContent(style)
    readonly property bool holding: loader.status === Loader.Ready && visible
    enabled: false

    onHoldingChanged: holding ? live.retain() : live.release()
    Component.onDestruction: if (holding) live.release()
    Binding {
        target: floating.live; property: "reduceMotion"; value: Theme.reduceMotion
        restoreMode: Binding.RestoreNone
    }

    Loader {
        id: loader
        objectName: "layerContent"
        active: floating.content !== BackgroundDownload.Content.nothing
        // From the treatment's own size, which the loader follows.
        x: {
            if (!item)
                return 0
            return floating.content === BackgroundDownload.Content.setupCard ? (floating.width - item.width) / 2 // qmllint disable type
                 : floating.content === BackgroundDownload.Content.toast ? floating.width - item.width - 20
                 : floating.width - item.width - 18
        }
        y: {
            if (!item)
                return 0
            return floating.content === BackgroundDownload.Content.setupCard ? (floating.height - item.height) / 2 // qmllint disable type
                 : floating.content === BackgroundDownload.Content.toast ? floating.height - item.height - 96
                 : 12
        }
        sourceComponent: {
            switch (floating.content) {
            case BackgroundDownload.Content.toast: return toast
            case BackgroundDownload.Content.downloadsPanel: return panel
            case BackgroundDownload.Content.setupCard: return setup
            default: return null
            }
        }
    }
    Component { id: toast; BGToast { progress: floating.live.fraction } } // qmllint disable unqualified
    Component { id: panel; BGDownloadsPanel { progress: floating.live.fraction } } // qmllint disable unqualified
    Component { id: setup; BGSetupCard { progress: floating.live.fraction } } // qmllint disable unqualified
}
