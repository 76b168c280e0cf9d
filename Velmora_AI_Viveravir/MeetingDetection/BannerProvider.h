/*
 * Translates a calendar event's meeting service into the banner's own provider value, giving none
 * for an event without a service.
 */
#pragma once

#include "CalendarCore/CalendarModel.h"
#include "MeetingDetection/MeetingDetectedBannerViewState.h"

#include <optional>

// The mark a banner draws for a calendar event's meeting service.
inline MeetingDetectedBannerViewState::Provider bannerProvider(std::optional<UIComponents::MeetingProvider> provider)
{
    using P = MeetingDetectedBannerViewState::Provider;
    if (!provider)
        return P::none;
    switch (*provider) {
    case UIComponents::MeetingProvider::googleMeet: return P::googleMeet;
    case UIComponents::MeetingProvider::zoom: return P::zoom;
    case UIComponents::MeetingProvider::teams: return P::teams;
    }
    // Reached only by a value outside the cases; without a default label, compilers can warn about
    // an enumerator not handled here.
    return P::none;
}
