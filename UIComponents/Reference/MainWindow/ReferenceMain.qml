import QtQuick
import QtQuick.Window
import Velmora.Design
import Velmora.Reference.OnboardingPages
import Velmora.Reference.States

// The reference build's window: onboarding until it is complete, then the
// main view, over the mock environment the program hands in. While it is
// shown the root holds the hot key and follows the mock detection; primary
// buttons take the root's accent.
Window {
    id: window
    objectName: "referenceWindow"
    required property DesignMockEnvironment environment
    readonly property ComponentsRootModel root: environment.root

    width: 1280
    height: 800
    visible: true
    title: "Velmora AI Viveravir — Reference"
    color: Theme.appBackground
    // Controls' tips in the design's dark tip, as in the application's window.
    palette.toolTipBase: Theme.toolTipFill
    palette.toolTipText: Theme.toolTipText

    Binding { target: Theme; property: "buttonAccent"; value: window.root.accentName }
    Component.onCompleted: root.appear()
    onClosing: root.disappear()

    Loader {
        id: page
        objectName: "rootPage"
        anchors.fill: parent
        sourceComponent: window.root.page === ComponentsRootModel.Page.Main ? mainView : onboarding
    }
    Component {
        id: onboarding
        ReferenceOnboardingPage { environment: window.environment } // qmllint disable unqualified
    }
    Component {
        id: mainView
        ReferenceMainView { environment: window.environment } // qmllint disable unqualified
    }

    ToastOverlay {
        anchors.fill: parent
        toasts: window.environment.toasts
    }
}
