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
    // The legal pages the welcome page links, when not its own.
    property url termsURL
    property url privacyURL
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
            case OnboardingFlow.Page.permissionsSkip: return permissionsSkip
            case OnboardingFlow.Page.modelDownload: return download
            case OnboardingFlow.Page.modelDownloadSkip: return skip
            case OnboardingFlow.Page.connectCalendarSkip: return calendarSkip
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
            Binding on termsURL { when: container.termsURL.toString() !== ""; value: container.termsURL }
            Binding on privacyURL { when: container.privacyURL.toString() !== ""; value: container.privacyURL }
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
            showsTimeLeft: container.flow.showsTimeLeft
            offersContinueWithoutSummaries: container.flow.offersContinueWithoutSummaries
            onCompleted: container.flow.continueFrom(OnboardingState.Step.modelDownload)
            onContinueWithoutSummaries: container.flow.continueFrom(OnboardingState.Step.modelDownload)
        }
    }
    // The empty views in place of a page move on by themselves (the flow
    // advances as they are shown).
    Component {
        id: permissionsSkip
        Item { objectName: "permissionsSkip" }
    }
    Component {
        id: skip
        Item { objectName: "modelDownloadSkip" }
    }
    Component {
        id: calendarSkip
        Item { objectName: "connectCalendarSkip" }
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
