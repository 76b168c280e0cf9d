import Velmora.Reference

ExplorationStubPage {
    objectName: "connectCalendarOnboardingExplorations"
}
