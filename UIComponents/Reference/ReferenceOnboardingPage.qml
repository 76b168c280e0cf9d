import QtQuick
import Velmora.Design
import Velmora.Reference

// Stands for the reference build's onboarding until its screens exist: the
// brand symbol and one button that completes it.
Rectangle {
    id: page
    objectName: "onboardingPage"
    required property ReferenceOnboardingState onboarding
    color: Theme.appBackground

    Column {
        anchors.centerIn: parent
        spacing: 24
        VelmoraSymbol { anchors.horizontalCenter: parent.horizontalCenter; width: 44; height: 66 }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: qsTr("Welcome to the reference build")
            textFormat: Text.PlainText
            font.family: Theme.brandFamily
            font.pixelSize: 28
            font.weight: Font.DemiBold
            color: Theme.textPrimary
        }
        KitPillButton {
            objectName: "completeOnboarding"
            anchors.horizontalCenter: parent.horizontalCenter
            text: qsTr("Continue")
            size: PillButton.Large
            onClicked: page.onboarding.complete()
        }
    }
}
