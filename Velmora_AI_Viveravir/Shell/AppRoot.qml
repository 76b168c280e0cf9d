import QtQuick
import Velmora
import Velmora.Design

// The root content: shows the screen the gate decides, carries the window's
// application commands and runs the start-up wiring once it is on screen.
Item {
    id: root
    objectName: "appRoot"
    readonly property string screen: rootGate.screenName

    Component.onCompleted: {
        Theme.buttonAccent = buttonAccentStyle
        app.wireUpControllers()
    }

    Loader {
        id: screenLoader
        objectName: "screenLoader"
        anchors.fill: parent
        sourceComponent: {
            switch (root.screen) {
            case "onboarding": return onboardingScreen
            case "permissions": return permissionsScreen
            case "modelDownload": return downloadScreen
            default: return mainScreen
            }
        }
    }

    Component {
        id: onboardingScreen
        OnboardingPlaceholder {
            onFinished: onboarding.setComplete(true)
        }
    }
    Component {
        id: permissionsScreen
        PermissionsPlaceholder {
            onContinued: rootGate.continuePastPermissions()
        }
    }
    Component {
        id: downloadScreen
        // The decision moves on by itself when the model flags change.
        ModelDownloadPlaceholder {
            downloads: modelDownload
        }
    }
    Component {
        id: mainScreen
        MainView {
            viewModel: mainView
            shortcutStore: shortcuts
            notes: notesStore.notesModel
        }
    }

    // "Close Window" stands where Quit would: closing hides the window.
    Shortcut {
        sequence: "Ctrl+Q"
        context: Qt.ApplicationShortcut
        onActivated: mainWindowController.closeKeyWindow()
    }
}
