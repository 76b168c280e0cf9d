import QtQuick
import Velmora
import Velmora.Design

// Stands in for the settings page, opened on a tab when a request names one.
StubScreen {
    id: screen
    objectName: "settingsStub"
    property string initialTab: ""
    signal feedbackRequested(string kind, string body)
    heading: qsTr("Settings")
    detail: initialTab.length > 0 ? qsTr("Opened on %1.").arg(initialTab) : qsTr("Preferences come in a later version.")
    PillButton {
        text: qsTr("Report a bug")
        variant: PillButton.Secondary
        onClicked: screen.feedbackRequested("bug", "")
    }
}
