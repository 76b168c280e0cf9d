import Velmora.Reference

ExplorationStubPage {
    objectName: "meNamePromptExplorations"
}
