import Velmora.Reference

ExplorationStubPage {
    objectName: "notionFullPageExplorations"
}
