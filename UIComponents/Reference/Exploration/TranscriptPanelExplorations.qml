import Velmora.Reference

ExplorationStubPage {
    objectName: "transcriptPanelExplorations"
}
