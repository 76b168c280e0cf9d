import Velmora.Reference

ExplorationStubPage {
    objectName: "meetingBannerExplorations"
}
