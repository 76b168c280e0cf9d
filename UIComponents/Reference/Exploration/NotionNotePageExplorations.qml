import Velmora.Reference

ExplorationStubPage {
    objectName: "notionNotePageExplorations"
}
