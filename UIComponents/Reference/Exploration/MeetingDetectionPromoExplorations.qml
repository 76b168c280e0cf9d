import Velmora.Reference

ExplorationStubPage {
    objectName: "meetingDetectionPromoExplorations"
}
