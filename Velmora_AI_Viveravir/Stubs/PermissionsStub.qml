import QtQuick
import Velmora
import Velmora.Design

// Stands in for the permission screen shown as a launch gate.
StubScreen {
    id: screen
    objectName: "permissionsStub"
    signal continued()
    heading: qsTr("Microphone and system audio")
    detail: qsTr("Velmora records your microphone and what this computer plays. Check the sound settings if recording fails.")
    PillButton {
        objectName: "continuePermissions"
        text: qsTr("Continue")
        onClicked: screen.continued()
    }
}
