import QtQuick
import Velmora
import Velmora.Design

// Stands in for the onboarding flow until it is built.
PlaceholderScreen {
    id: screen
    objectName: "onboardingPlaceholder"
    signal finished()
    heading: "Welcome to Velmora AI Viveravir"
    detail: "Your meetings, noted on this computer. The guided set-up comes in a later version."
    PillButton {
        objectName: "finishOnboarding"
        text: "Get started"
        size: PillButton.Large
        onClicked: screen.finished()
    }
}
