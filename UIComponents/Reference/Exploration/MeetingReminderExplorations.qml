import Velmora.Reference

ExplorationStubPage {
    objectName: "meetingReminderExplorations"
    // Its switch and pickers write the hub's live reminder.
    required property ExplorationHubState hub
}
