import Velmora.Reference

ExplorationStubPage {
    objectName: "askBarExplorations"
}
