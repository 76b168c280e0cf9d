/*
 * Prepares the meeting reminder gallery's data: the style menu, the service picker's segments and
 * one sample banner per service. The lists for display are variant maps built anew at each call,
 * with enum values turned into plain integers. Services are passed through bannerProvider, so they
 * come out as banner provider marks and not as the calendar's own values.
 */
#include "ExploreBanners/MeetingReminderGallery.h"

#include "MeetingDetection/BannerProvider.h"

#include <QVariantMap>

// Each style is checkable, and the one equal to `chosen` is checked; the list is a snapshot and
// must be asked for again when the choice changes.
QVariantList MeetingReminderGallery::styleEntries(LiveReminderStyle::Value chosen)
{
    QVariantList out;
    for (LiveReminderStyle::Value style : LiveReminderStyle::all())
        out.append(QVariantMap{{QStringLiteral("key"), int(style)},
                               {QStringLiteral("title"), LiveReminderStyle::rawValue(style)},
                               {QStringLiteral("checkable"), true},
                               {QStringLiteral("checked"), style == chosen}});
    return out;
}

bool MeetingReminderGallery::showsProviderPicker(LiveReminderStyle::Value style)
{
    return style == LiveReminderStyle::Value::providerLed;
}

// Sets the order of the picker's segments. The sample banners below list their services
// separately, so a change here does not reach them.
QList<UIComponents::MeetingProvider> MeetingReminderGallery::providers()
{
    using UIComponents::MeetingProvider;
    return {MeetingProvider::googleMeet, MeetingProvider::zoom, MeetingProvider::teams};
}

const QList<MeetingReminderGallery::ProviderBanner> &MeetingReminderGallery::providerBanners()
{
    using UIComponents::MeetingProvider;
    // Made once, on the first call, which keeps the returned reference valid.
    static const QList<ProviderBanner> banners{
        {MeetingProvider::googleMeet, QStringLiteral("Product Standup"), QStringLiteral("10:00 AM \u2013 10:30 AM")},
        {MeetingProvider::zoom, QStringLiteral("Velmora Lunch & Learn"), QStringLiteral("12:00 PM \u2013 1:00 PM")},
        {MeetingProvider::teams, QStringLiteral("Acme \u2014 design walkthrough"), QStringLiteral("2:00 PM \u2013 3:00 PM")},
    };
    return banners;
}

QVariantList MeetingReminderGallery::providerSegmentList()
{
    QVariantList out;
    for (UIComponents::MeetingProvider provider : providers())
        out.append(QVariantMap{{QStringLiteral("provider"), int(bannerProvider(provider))},
                               {QStringLiteral("label"), UIComponents::meetingProviderTitle(provider)}});
    return out;
}

QVariantList MeetingReminderGallery::providerBannerList()
{
    QVariantList out;
    for (const ProviderBanner &b : providerBanners())
        out.append(QVariantMap{{QStringLiteral("provider"), int(bannerProvider(b.provider))},
                               {QStringLiteral("title"), b.title},
                               {QStringLiteral("time"), b.time}});
    return out;
}
