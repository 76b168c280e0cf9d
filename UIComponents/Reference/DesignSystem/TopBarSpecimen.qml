import QtQuick
import Velmora.Dashboard
import Velmora.Reference.Downloads
import Velmora.Reference.States
import Velmora.Reference.WhatsNew

// The dashboard's top bar as a specimen: its own search text and focus,
// recording enabled, every action a no-op, and a sample update state of
// its own for the toolbar chip. Its download slot shows the treatment the
// debug menu picks, as the dashboard's bar does.
DashboardTopBar {
    id: bar
    objectName: "topBarSpecimen"
    required property DesignSystemSamples samples
    required property DesignMockEnvironment environment
    inlineSearch: true
    showSettingsButton: true
    // The reference bar's New note and order: the chip after the button.
    newNoteSymbols: true
    updateAfterNewNote: true
    recordEnabled: true
    recordDisabledHelp: qsTr("Available once the AI model finishes downloading.")
    isStarting: false
    // The bar's Loader makes the chip, and Qt 6.4's Loader cannot make a
    // component bound to this file, so the lint cannot see that `bar` is
    // this file's root here.
    updateAccessory: Component {
        AppUpdateToolbarChip {
            appUpdate: bar.samples.appUpdate // qmllint disable unqualified
        }
    }
    downloadAccessory: Component {
        BackgroundDownloadSlot {
            objectName: "specimenDownloadSlot"
            live: bar.environment.backgroundDownload // qmllint disable unqualified
            placement: BackgroundDownload.Placement.toolbar
            style: bar.environment.developerSwitches.bgDownloadStyle // qmllint disable unqualified
        }
    }
}
