import QtQuick
import Velmora
import Velmora.Design

// Stands in for the permission screen shown as a launch gate.
PlaceholderScreen {
    id: screen
    objectName: "permissionsPlaceholder"
    signal continued()
    heading: "Microphone and system audio"
    detail: "Velmora records your microphone and what this computer plays. Check the sound settings if recording fails."
    PillButton {
        objectName: "continuePermissions"
        text: "Continue"
        onClicked: screen.continued()
    }
}
