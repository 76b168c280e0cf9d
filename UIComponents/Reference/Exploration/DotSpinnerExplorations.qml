import Velmora.Reference

ExplorationStubPage {
    objectName: "dotSpinnerExplorations"
}
