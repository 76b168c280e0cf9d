import QtQuick
import Velmora.Calendar
import Velmora.Shell
import Velmora.Design
import Velmora.Onboarding

// The root content: shows the screen the gate decides and carries the
// window's application commands.
Item {
    id: root
    objectName: "appRoot"

    Loader {
        id: screenLoader
        objectName: "screenLoader"
        anchors.fill: parent
        // The lint of this Qt takes RootGate.Screen for the Screen attached type.
        // qmllint disable type
        sourceComponent: {
            switch (App.rootGate.screen) {
            case RootGate.Screen.onboarding: return onboardingScreen
            case RootGate.Screen.permissions: return permissionsScreen
            case RootGate.Screen.modelDownload: return downloadScreen
            default: return mainScreen
            }
        }
        // qmllint enable type
    }

    Component {
        id: onboardingScreen
        OnboardingContainer {
            flow: App.onboardingFlow
            calendar: App.calendarConnection
            calendarBadge: Component { GoogleCalendarBadge {} }
            onIntroStarted: App.playIntroSound()
        }
    }
    Component {
        id: permissionsScreen
        // After onboarding, when recording was not possible at launch.
        PermissionsOnboardingView {
            permissions: App.permissions
            onContinued: App.rootGate.continuePastPermissions()
        }
    }
    Component {
        id: downloadScreen
        // The decision moves on by itself when the model flags change, so
        // the page's own completion has nothing to do here.
        ModelDownloadView {
            downloads: App.modelDownloadProgress
            gatedDownload: App.onboardingFlow.gatedDownload
            onContinueWithoutSummaries: App.rootGate.continueWithoutSummaryModel()
        }
    }
    Component {
        id: mainScreen
        MainView {
            viewModel: App.mainView
            shortcutStore: App.shortcuts
            notes: App.notesStore.notesModel
            updateNotice: App.updateNotif
            whatsNew: App.whatsNew
            dashboard: App.dashboard
            notePages: App.notePages
            noteLinkStore: App.notesStore
            updateCheck: App.updateCheck
            spellingPreferences: App.spellingPreferences
        }
    }

    // "Close Window" stands where Quit would: closing hides the window.
    Shortcut {
        sequence: "Ctrl+Q"
        context: Qt.ApplicationShortcut
        onActivated: App.mainWindowController.closeKeyWindow()
    }
}
