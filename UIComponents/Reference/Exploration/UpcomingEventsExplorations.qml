import Velmora.Reference

ExplorationStubPage {
    objectName: "upcomingEventsExplorations"
}
