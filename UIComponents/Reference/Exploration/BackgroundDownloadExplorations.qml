import Velmora.Reference

ExplorationStubPage {
    objectName: "backgroundDownloadExplorations"
}
