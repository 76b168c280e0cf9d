/*
 * Builds the settings that onboarding runs with here: probes that answer from fixed values without
 * asking the system, and flow options bound to the caller's calendar connection.
 */
#include "States/ReferenceOnboarding.h"

#include "Onboarding/CalendarConnection.h"

namespace ReferenceOnboarding {

PermissionsManager::Probes grantingProbes()
{
    PermissionsManager::Probes p;
    p.microphone = [] { return true; };
    p.systemAudioPreflight = [] { return 0; };
    p.systemAudioRequest = [](std::chrono::milliseconds) { return true; };
    // The answer arrives before this call returns, so callers must be ready for a synchronous
    // reply.
    p.notificationStatus = [](std::function<void(NotificationAuthorization)> answer) {
        answer(NotificationAuthorization::authorized);
    };
    p.openSettings = [](Permissions::Permission) {};
    p.track = [](const QString &, const QVariantMap &) {};
    p.logs = false;
    return p;
}

OnboardingFlow::Options flowOptions(CalendarConnection &calendar)
{
    OnboardingFlow::Options o;
    o.skipsAllowedPermissions = true;
    // Just the address is stored, so the calendar has to outlive the use of these options.
    o.connectedCalendar = &calendar;
    o.showsTimeLeft = false;
    o.offersContinueWithoutSummaries = false;
    return o;
}

} // namespace ReferenceOnboarding
