pragma ComponentBehavior: Bound
import QtQuick
import Velmora.Design
import Velmora.Reference.Downloads
import Velmora.Reference.ExplorationKit
import Velmora.Reference.Kit
import Velmora.Reference.States
import Velmora.ModelDownloadViews

// Ten treatments of the summary model's background download, each live on
// the one shared clock of the mock download, over a backdrop that follows the
// appearance. Only the pause button of the last one works; a page built
// anew starts it unpaused.
Column {
    id: root
    required property BackgroundDownloadLive live
    readonly property real progress: live.fraction
    // The treatments keep the shared clock going while the page is shown.
    readonly property bool holding: visible
    objectName: "backgroundDownloadExplorations"
    spacing: 14

    property bool retained: false
    function hold() {
        if (holding === retained)
            return
        retained = holding
        holding ? live.retain() : live.release()
    }
    onHoldingChanged: hold()
    Component.onCompleted: hold()
    Component.onDestruction: if (retained) live.release()
    Binding {
        target: root.live; property: "reduceMotion"; value: Theme.reduceMotion
        restoreMode: Binding.RestoreNone
    }

    // The preview's backdrop: the treatment centred, 20 from every edge.
    component Backdrop: ExplorationPreviewWell {
        objectName: "treatmentBackdrop"
        verticalPadding: 20
        horizontalPadding: 20
        topColor: Theme.adaptive(0xF4F6FA, 0x161618, 1, Theme.dark)
        bottomColor: topColor
    }
    component Card: ExplorationVariantCard {
        width: root.width
    }

    Card {
        number: 1
        title: qsTr("Docked banner — current")
        tag: qsTr("CURRENT")
        rationale: "Today's treatment: a full-width banner under the toolbar with an icon, size/ETA subtitle, progress bar, percentage + reassurance, and Hide. Most informative, most space."
        Backdrop {
            id: dockedWell
            BGDockedBanner { width: dockedWell.width - 40; progress: root.progress }
        }
    }
    Card {
        number: 2
        title: qsTr("Toolbar status chip")
        rationale: "A compact ring + “Setting up AI” pill that lives in the top bar and expands on hover. Always visible, near-zero footprint — never competes with content."
        Backdrop {
            id: toolbarWell
            // A mock top bar with the chip at its trailing end.
            Item {
                objectName: "mockToolbar"
                width: Math.min(520, toolbarWell.width - 40)
                height: 48
                ContinuousRectangle { anchors.fill: parent; radius: 12; color: Theme.appBackground }
                Rectangle { x: 12; width: parent.width - 24; anchors.bottom: parent.bottom; height: 1; color: Theme.border }
                BGChipPill {
                    anchors.right: parent.right
                    anchors.rightMargin: 12
                    anchors.verticalCenter: parent.verticalCenter
                    progress: root.progress
                }
                ContinuousRectangle { anchors.fill: parent; radius: 12; borderColor: Theme.cardBorder; borderWidth: 1 }
            }
        }
    }
    Card {
        number: 3
        title: qsTr("Sidebar sync row")
        rationale: "A quiet row pinned to the bottom of the sidebar (like a cloud-sync indicator): thin bar + label + %. Ambient and persistent without a banner."
        Backdrop {
            // A small mock sidebar with the sync row at its foot.
            Item {
                objectName: "mockSidebar"
                width: 260
                height: 230
                ContinuousRectangle {
                    anchors.fill: parent
                    radius: 14
                    color: Theme.sidebarBackground
                    borderColor: Theme.cardBorder
                    borderWidth: 1
                }
                Column {
                    x: 14
                    y: 14
                    spacing: 10
                    Repeater {
                        model: [qsTr("All notes"), qsTr("Starred"), qsTr("Folders")]
                        Row {
                            id: navRow
                            required property string modelData
                            spacing: 8
                            Rectangle { anchors.verticalCenter: parent.verticalCenter; width: 14; height: 14; radius: 7; color: Theme.chipBackground }
                            Text {
                                anchors.verticalCenter: parent.verticalCenter
                                textFormat: Text.PlainText
                                text: navRow.modelData
                                font.pixelSize: 13
                                color: Theme.textBody
                            }
                        }
                    }
                }
                Rectangle { x: 14; width: parent.width - 28; y: syncRow.y - 12 - height; height: 1; color: Theme.border }
                BGSidebarSyncRow {
                    id: syncRow
                    objectName: "mockSidebarSyncRow"
                    x: 14
                    width: parent.width - 28
                    y: parent.height - 14 - height
                    progress: root.progress
                }
            }
        }
    }
    Card {
        number: 4
        title: qsTr("Floating toast")
        rationale: "A small dismissible card in the corner with a progress ring, title, and a pause control — the familiar download-toast pattern, out of the content's way."
        Backdrop { BGToast { progress: root.progress } }
    }
    Card {
        number: 5
        title: qsTr("Minimal ring badge")
        rationale: "Just a determinate ring with the % inside and a tiny caption. The lightest possible signal — pair with a tooltip for detail on hover."
        Backdrop {
            Column {
                spacing: 8
                SummaryProgressRing {
                    objectName: "ringBadge"
                    anchors.horizontalCenter: parent.horizontalCenter
                    progress: root.progress
                    size: 46
                    line: 3.5
                    showPercent: true
                    label: BackgroundDownload.ringNumber(root.progress)
                    labelScale: 0.3
                    labelColor: Theme.textSecondary
                }
                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    textFormat: Text.PlainText
                    text: qsTr("Summary AI")
                    font.pixelSize: 11
                    font.weight: Font.Medium
                    color: Theme.textSecondary
                }
            }
        }
    }
    Card {
        number: 6
        title: qsTr("Downloads panel")
        rationale: "A popover that lists both models — Transcription ✓ Ready, Summary downloading — each with its own bar. A tiny “download manager” for power users."
        Backdrop { BGDownloadsPanel { progress: root.progress } }
    }
    Card {
        number: 7
        title: qsTr("Setup hero card")
        rationale: "An onboarding-flavoured card for the empty dashboard: “Finishing setup”, reassurance that recording already works, and a slim progress bar. Welcoming, not nagging."
        Backdrop { BGSetupCard { progress: root.progress } }
    }
    Card {
        number: 8
        title: qsTr("“Summarise” waiting")
        rationale: "The ticket's not-ready-in-time case (§5): a finished note shows an inactive Summarise button with “Summary AI 80% — activates when ready”; it turns on the moment the download completes."
        Backdrop { BGSummariseWaiting { progress: root.progress } }
    }
    Card {
        number: 9
        title: qsTr("Error + retry")
        rationale: "The checksum-fail state (§4): a red-tinted card — “Download failed. Something went wrong with the file.” — with a clear Retry. Same anatomy as the banner so the transition is calm."
        Backdrop {
            id: errorWell
            BGErrorRetry { width: errorWell.width - 40; red: FolderTileStyle.color("E5484D") }
        }
    }
    Card {
        number: 10
        title: qsTr("Pause / resume control")
        rationale: "Surfaces the pause/resume nice-to-have (§6): a download row with live speed + ETA and a prominent Pause/Resume button, ready for HTTP-Range resume across launches."
        Backdrop { BGPauseResume { objectName: "galleryPauseResume"; progress: root.progress } }
    }
}
