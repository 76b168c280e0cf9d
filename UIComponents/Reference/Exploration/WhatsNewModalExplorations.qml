import Velmora.Reference

ExplorationStubPage {
    objectName: "whatsNewModalExplorations"
    // The update state and the views it is previewed over.
    required property DesignMockEnvironment environment
}
