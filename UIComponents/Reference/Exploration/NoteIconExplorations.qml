import Velmora.Reference

ExplorationStubPage {
    objectName: "noteIconExplorations"
}
