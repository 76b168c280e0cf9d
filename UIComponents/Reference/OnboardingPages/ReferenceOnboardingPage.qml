import QtQuick
import Velmora.Calendar
import Velmora.Onboarding
import Velmora.Reference.States

// The application's onboarding over the reference state: the granted mock
// permissions, the simulated model download and the preview calendar, each
// step passed over while its store does not need it.
OnboardingContainer {
    id: page
    objectName: "referenceOnboarding"
    required property DesignMockEnvironment environment
    flow: environment.onboardingFlow
    calendar: environment.calendarConnection
    calendarBadge: Component { GoogleCalendarBadge {} }
    termsURL: environment.debugMenu.termsOfServiceURL
    privacyURL: environment.debugMenu.privacyPolicyURL
}
