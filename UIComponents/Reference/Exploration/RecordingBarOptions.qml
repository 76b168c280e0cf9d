import Velmora.Reference

ExplorationStubPage {
    objectName: "recordingBarOptions"
}
