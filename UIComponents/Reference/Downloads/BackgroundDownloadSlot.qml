import QtQuick
import Velmora.Design
import Velmora.Reference.Downloads
import Velmora.Reference.States

// The background-download treatment of one spot of the window, as the
// developer switch picks it: the docked banners under the top bar, the top
// bar's chip or ring, the sidebar's foot row. A style that belongs to
// another spot draws nothing here and takes no room.
Item {
    id: slot
    required property BackgroundDownloadLive live
    property int placement: BackgroundDownload.Placement.topDocked
    property int style: 1
    readonly property int content: BackgroundDownload.slotContent(placement, style)
    // Shown treatments keep the shared clock going.
    readonly property bool holding: loader.status === Loader.Ready && visible
    visible: content !== BackgroundDownload.Content.nothing
    implicitWidth: loader.item ? loader.item.implicitWidth : 0 // qmllint disable type
    implicitHeight: loader.item ? loader.item.implicitHeight : 0 // qmllint disable type

    onHoldingChanged: holding ? live.retain() : live.release()
    Component.onDestruction: if (holding) live.release()
    Binding {
        target: slot.live; property: "reduceMotion"; value: Theme.reduceMotion
        restoreMode: Binding.RestoreNone
    }

    Loader {
        id: loader
        objectName: "slotContent"
        width: parent.width
        active: slot.content !== BackgroundDownload.Content.nothing
        sourceComponent: {
            switch (slot.content) {
            case BackgroundDownload.Content.dockedBanner: return docked
            case BackgroundDownload.Content.chipPill: return chip
            case BackgroundDownload.Content.sidebarSyncRow: return syncRow
            case BackgroundDownload.Content.ring: return ring
            case BackgroundDownload.Content.summariseWaiting: return waiting
            case BackgroundDownload.Content.errorRetry: return failed
            case BackgroundDownload.Content.pauseResume: return pauseResume
            default: return null
            }
        }
    }

    Component { id: docked; BGDockedBanner { progress: slot.live.fraction } } // qmllint disable unqualified
    Component { id: chip; BGChipPill { progress: slot.live.fraction } } // qmllint disable unqualified
    Component {
        id: syncRow
        Column {
            Rectangle { width: parent.width; height: 1; color: Theme.border }
            Item {
                width: parent.width
                implicitHeight: row.implicitHeight + 20
                BGSidebarSyncRow {
                    id: row
                    x: 12; y: 10
                    width: parent.width - 24
                    progress: slot.live.fraction // qmllint disable unqualified
                }
            }
        }
    }
    Component { id: ring; BGRingBadge { progress: slot.live.fraction } } // qmllint disable unqualified
    Component { id: failed; BGErrorRetry {} }
    // Centred in the full width, 10 above and below, 16 at the sides.
    Component {
        id: waiting
        Item {
            implicitHeight: card.implicitHeight + 20
            implicitWidth: card.implicitWidth + 32
            BGSummariseWaiting {
                id: card
                anchors.centerIn: parent
                width: Math.min(implicitWidth, parent.width - 32)
                progress: slot.live.fraction // qmllint disable unqualified
            }
        }
    }
    // A new row each time the style comes back, so it starts unpaused.
    Component {
        id: pauseResume
        Item {
            implicitHeight: row.implicitHeight + 20
            implicitWidth: row.implicitWidth + 32
            BGPauseResume {
                id: row
                objectName: "pauseResumeRow"
                anchors.centerIn: parent
                width: Math.min(implicitWidth, parent.width - 32)
                progress: slot.live.fraction // qmllint disable unqualified
            }
        }
    }
}
