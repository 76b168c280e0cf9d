import QtQuick
import Velmora
import Velmora.Design

// Stands in for the settings page, opened on a tab when a request names one.
PlaceholderScreen {
    id: screen
    objectName: "settingsPlaceholder"
    property string initialTab: ""
    signal feedbackRequested(string kind, string body)
    heading: "Settings"
    detail: initialTab.length > 0 ? "Opened on " + initialTab + "." : "Preferences come in a later version."
    PillButton {
        text: "Report a bug"
        variant: PillButton.Secondary
        onClicked: screen.feedbackRequested("bug", "")
    }
}
