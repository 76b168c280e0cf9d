import QtQuick
import Velmora.Design
import Velmora.Onboarding

// The first-run onboarding: one page per step, each handed the continue
// action of its own step, with a short slide-and-fade between them (a fade
// only under reduced motion).
Rectangle {
    id: container
    objectName: "onboardingContainer"
    required property OnboardingFlow flow
    required property CalendarConnection calendar
    property Component calendarBadge: null
    signal introStarted()

    color: Theme.appBackground

    Component.onCompleted: flow.containerShown()
    Component.onDestruction: flow.containerHidden()

    Loader {
        id: pageLoader
        objectName: "onboardingPage"
        width: container.width
        height: container.height
        sourceComponent: {
            switch (container.flow.page) {
            case OnboardingFlow.Page.welcome: return welcome
            case OnboardingFlow.Page.permissions: return permissions
            case OnboardingFlow.Page.modelDownload: return download
            case OnboardingFlow.Page.modelDownloadSkip: return skip
            default: return calendarPage
            }
        }
        onLoaded: entrance.restart()
        ParallelAnimation {
            id: entrance
            NumberAnimation { target: pageLoader; property: "opacity"; from: 0; to: 1; duration: 200; easing.type: Easing.InOutQuad }
            NumberAnimation {
                target: pageLoader
                property: "x"
                from: Theme.reduceMotion ? 0 : 40
                to: 0
                duration: 200
                easing.type: Easing.InOutQuad
            }
        }
    }

    // A Loader cannot build a bound component on this Qt, so this file is not
    // bound, and the lint cannot follow the container's id into the pages.
    // qmllint disable unqualified
    Component {
        id: welcome
        WelcomeView {
            onGetStarted: container.flow.getStarted()
            onIntroStarted: container.introStarted()
        }
    }
    Component {
        id: permissions
        PermissionsOnboardingView {
            permissions: container.flow.permissions
            onContinued: container.flow.continueFrom(OnboardingState.Step.permissions)
        }
    }
    Component {
        id: download
        ModelDownloadView {
            downloads: container.flow.downloads
            gatedDownload: container.flow.gatedDownload
            onCompleted: container.flow.continueFrom(OnboardingState.Step.modelDownload)
            onContinueWithoutSummaries: container.flow.continueFrom(OnboardingState.Step.modelDownload)
        }
    }
    Component {
        id: skip
        // Moves on by itself (the flow advances as it is shown).
        Item { objectName: "modelDownloadSkip" }
    }
    Component {
        id: calendarPage
        ConnectCalendarOnboardingView {
            calendar: container.calendar
            badge: container.calendarBadge
            onContinued: container.flow.continueFrom(OnboardingState.Step.connectCalendar)
        }
    }
    // qmllint enable unqualified
}
