import QtQuick
import Velmora.Dashboard
import Velmora.Reference

// The dashboard's top bar as a specimen: its own search text and focus,
// recording enabled, every action a no-op, and a sample update state of
// its own for the toolbar chip.
DashboardTopBar {
    id: bar
    objectName: "topBarSpecimen"
    required property DesignSystemSamples samples
    inlineSearch: true
    showSettingsButton: true
    recordEnabled: true
    recordDisabledHelp: qsTr("Available once the AI model finishes downloading.")
    isStarting: false
    updateAccessory: Component {
        AppUpdateToolbarChip { appUpdate: bar.samples.appUpdate }
    }
}
