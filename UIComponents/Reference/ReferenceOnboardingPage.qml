import QtQuick
import Velmora.Onboarding
import Velmora.Reference

// The application's onboarding over the reference state: the granted mock
// permissions, the simulated model download and the preview calendar.
OnboardingContainer {
    id: page
    objectName: "referenceOnboarding"
    required property DesignMockEnvironment environment
    flow: environment.onboardingFlow
    calendar: environment.calendarConnection
}
