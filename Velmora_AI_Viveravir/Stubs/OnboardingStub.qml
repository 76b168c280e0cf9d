import QtQuick
import Velmora
import Velmora.Design

// Stands in for the onboarding flow until it is built.
StubScreen {
    id: screen
    objectName: "onboardingStub"
    signal finished()
    heading: qsTr("Welcome to Velmora AI Viveravir")
    detail: qsTr("Your meetings, noted on this computer. The guided set-up comes in a later version.")
    PillButton {
        objectName: "finishOnboarding"
        text: qsTr("Get started")
        size: PillButton.Large
        onClicked: screen.finished()
    }
}
