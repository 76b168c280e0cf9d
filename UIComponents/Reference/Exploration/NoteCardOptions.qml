import Velmora.Reference

ExplorationStubPage {
    objectName: "noteCardOptions"
}
