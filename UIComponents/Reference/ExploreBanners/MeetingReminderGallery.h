#pragma once

#include "CalendarCore/CalendarModel.h"
#include "MeetingDetection/MeetingDetectedBannerViewState.h"
#include "States/LiveMeetingReminderBannerModel.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// What the meeting-reminder gallery's live-preview controls offer and the
// fixed meetings of its provider-mark card.
class MeetingReminderGallery : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // {provider, label} of the provider picker's segments, in order.
    Q_PROPERTY(QVariantList providerSegments READ providerSegmentList CONSTANT)
    // {provider, title, time} of the provider-mark card's three banners.
    Q_PROPERTY(QVariantList providerBanners READ providerBannerList CONSTANT)
public:
    struct ProviderBanner
    {
        UIComponents::MeetingProvider provider;
        QString title;
        QString time;
    };

    using QObject::QObject;

    // The style menu: {key, title, checkable, checked} of every style in
    // order, each titled by its raw value, the chosen one checked.
    Q_INVOKABLE static QVariantList styleEntries(LiveReminderStyle::Value chosen);
    // The provider picker stands under the style menu for the provider-led style only.
    Q_INVOKABLE static bool showsProviderPicker(LiveReminderStyle::Value style);

    static QList<UIComponents::MeetingProvider> providers();
    static const QList<ProviderBanner> &providerBanners();
    static QVariantList providerSegmentList();
    static QVariantList providerBannerList();
};
