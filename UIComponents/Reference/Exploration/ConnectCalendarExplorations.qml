import Velmora.Reference

ExplorationStubPage {
    objectName: "connectCalendarExplorations"
}
