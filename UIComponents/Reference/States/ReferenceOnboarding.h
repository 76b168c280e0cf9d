#pragma once

#include "Onboarding/OnboardingFlow.h"
#include "Onboarding/PermissionsManager.h"

class CalendarConnection;

// How the reference build runs the application's onboarding pages over its
// mock stores: every permission granted at once and nothing logged or
// reported; a step is passed over whenever the stores say it is not needed
// (recording allowed, the mock download complete, a calendar account
// connected), also while its page is up; the download page as the
// simulation reads, without the time left or going on without summaries.
namespace ReferenceOnboarding {

PermissionsManager::Probes grantingProbes();
OnboardingFlow::Options flowOptions(CalendarConnection &calendar);

} // namespace ReferenceOnboarding
