import Velmora.Reference

ExplorationStubPage {
    objectName: "recordingWidgetExplorations"
}
