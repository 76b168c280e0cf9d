/*
 * Turns the enum values of AppUpdateState into lists of maps that QML can repeat over, and words
 * the texts that go with them. Each value travels as an int beside its title, so a delegate can
 * hand the int back to the invokable functions that take the enum. The state titles feed both the
 * chips and the status line, which keeps their wording the same. No state is kept here.
 */
#include "ExploreBanners/UpdateGallery.h"

#include <QVariantMap>

QVariantList UpdateGallery::styleChips()
{
    QVariantList out;
    for (const AppUpdateState::BannerStyle style : AppUpdateState::allBannerStyles())
        out.append(QVariantMap{{QStringLiteral("style"), int(style)}, {QStringLiteral("title"), AppUpdateState::title(style)}});
    return out;
}

QString UpdateGallery::stateChipTitle(AppUpdateState::Sample sample)
{
    // There is no default label, so a compiler can warn when a Sample is added. The empty string
    // after the switch covers an int from QML that matches no enumerator.
    switch (sample) {
    case AppUpdateState::Sample::optional: return tr("Optional");
    case AppUpdateState::Sample::required: return tr("Required");
    case AppUpdateState::Sample::none: return tr("Clear");
    }
    return QString();
}

QVariantList UpdateGallery::stateChips()
{
    QVariantList out;
    for (const AppUpdateState::Sample sample :
         {AppUpdateState::Sample::optional, AppUpdateState::Sample::required, AppUpdateState::Sample::none})
        out.append(QVariantMap{{QStringLiteral("sample"), int(sample)}, {QStringLiteral("title"), stateChipTitle(sample)}});
    return out;
}

QVariantList UpdateGallery::showButtons()
{
    QVariantList out;
    for (const AppUpdateState::WhatsNewStyle style : AppUpdateState::modalStyles())
        out.append(QVariantMap{{QStringLiteral("style"), int(style)}, {QStringLiteral("label"), showButtonLabel(style)}});
    return out;
}

bool UpdateGallery::stateChipActive(AppUpdateState::Sample sample, bool hasUpdate, bool required)
{
    // The required flag counts only together with hasUpdate: for false and true the none chip
    // alone is active. Each pair of flags therefore matches exactly one chip.
    switch (sample) {
    case AppUpdateState::Sample::none: return !hasUpdate;
    case AppUpdateState::Sample::optional: return hasUpdate && !required;
    case AppUpdateState::Sample::required: return hasUpdate && required;
    }
    return false;
}

QString UpdateGallery::currentlyText(bool hasUpdate, bool required, AppUpdateState::BannerStyle style)
{
    // Tested first because required and style have no meaning while no update is on offer.
    if (!hasUpdate)
        return tr("Currently: up to date \u2014 no banner showing.");
    //: "Currently showing: Optional · Gentle card."
    return tr("Currently showing: %1 \u00B7 %2.")
        .arg(stateChipTitle(required ? AppUpdateState::Sample::required : AppUpdateState::Sample::optional),
             AppUpdateState::title(style));
}

QString UpdateGallery::showButtonLabel(AppUpdateState::WhatsNewStyle style)
{
    //: A button that presents the what's-new modal in a style: "Show carousel"
    return tr("Show %1").arg(AppUpdateState::title(style).toLower());
}
