/*
 * Holds the state behind the update notice and answers from it which banner, chip and texts to
 * show. Four values can change (the offered update, the banner style, the dismissal, the previewed
 * layout); the derived answers are worked out on each read. The setters ignore an equal value and
 * otherwise emit their own signal, which the constructor's connections pass on to the signals of
 * the properties that combine several values. Enum values become text and back through Qt's
 * meta-object data, so an enumerator's spelling is its raw value.
 */
#include "States/AppUpdateState.h"

#include "Foundation/AppInfo.h"

#include <QMetaEnum>

namespace {

// E must be registered with Q_ENUM. A number that matches no enumerator has a null key and gives
// an empty string.
template <typename E>
QString caseName(E value)
{
    return QString::fromLatin1(QMetaEnum::fromType<E>().valueToKey(int(value)));
}

// Matches whole names, case included: "thinStrip" is found, while "ThinStrip" or an empty text
// gives nullopt.
template <typename E>
std::optional<E> caseFrom(const QString &raw)
{
    const QMetaEnum e = QMetaEnum::fromType<E>();
    for (int i = 0; i < e.keyCount(); ++i)
        if (raw == QLatin1String(e.key(i)))
            return E(e.value(i));
    return std::nullopt;
}

template <typename E>
QList<E> allCases()
{
    const QMetaEnum e = QMetaEnum::fromType<E>();
    QList<E> out;
    for (int i = 0; i < e.keyCount(); ++i)
        out << E(e.value(i));
    return out;
}

} // namespace

AppUpdateState::AppUpdateState(QObject *parent) : AppUpdateState(AppInfo::main(), parent) {}

// The version is read once, here; its property is CONSTANT, so no signal would announce a later
// change.
AppUpdateState::AppUpdateState(const AppInfo &info, QObject *parent)
    : QObject(parent), m_currentVersion(info.string(QStringLiteral("CFBundleShortVersionString")).value_or(QStringLiteral("\u2014")))
{
    // showsBanner() depends on both. The signal can fire with the answer unchanged, as when the
    // dismissal is set with no update on offer.
    for (auto signal : {&AppUpdateState::availableChanged, &AppUpdateState::dismissedThisSessionChanged})
        connect(this, signal, this, &AppUpdateState::noticeChanged);
    // The dismissal is left out because bannerVariant() doesn't look at it.
    for (auto signal : {&AppUpdateState::availableChanged, &AppUpdateState::bannerStyleChanged})
        connect(this, signal, this, &AppUpdateState::bannerVariantChanged);
    // The update and the dismissal reach the chip through noticeChanged; connecting them here as
    // well would emit chipChanged twice for one change.
    for (auto signal : {&AppUpdateState::noticeChanged, &AppUpdateState::bannerStyleChanged})
        connect(this, signal, this, &AppUpdateState::chipChanged);
}

QString AppUpdateState::rawValue(BannerStyle style) { return caseName(style); }
std::optional<AppUpdateState::BannerStyle> AppUpdateState::bannerStyleFrom(const QString &raw) { return caseFrom<BannerStyle>(raw); }
QList<AppUpdateState::BannerStyle> AppUpdateState::allBannerStyles() { return allCases<BannerStyle>(); }
QString AppUpdateState::rawValue(WhatsNewStyle style) { return caseName(style); }
std::optional<AppUpdateState::WhatsNewStyle> AppUpdateState::whatsNewStyleFrom(const QString &raw) { return caseFrom<WhatsNewStyle>(raw); }
QList<AppUpdateState::WhatsNewStyle> AppUpdateState::allWhatsNewStyles() { return allCases<WhatsNewStyle>(); }

QString AppUpdateState::title(BannerStyle style)
{
    switch (style) {
    case BannerStyle::thinStrip: return tr("Thin strip");
    case BannerStyle::gentleCard: return tr("Gentle card");
    case BannerStyle::toolbarChip: return tr("Toolbar chip");
    }
    return QString();
}

QString AppUpdateState::title(WhatsNewStyle style)
{
    switch (style) {
    case WhatsNewStyle::carousel: return tr("Carousel");
    case WhatsNewStyle::heroList: return tr("Hero + list");
    case WhatsNewStyle::cornerPopover: return tr("Corner popover");
    case WhatsNewStyle::centeredList: return tr("Centered list");
    case WhatsNewStyle::grid: return tr("2\u00D72 grid");
    case WhatsNewStyle::timeline: return tr("Timeline");
    case WhatsNewStyle::tintedCards: return tr("Tinted feature cards");
    case WhatsNewStyle::compactList: return tr("Compact list");
    case WhatsNewStyle::loom: return tr("List + live preview");
    case WhatsNewStyle::heroSpotlight: return tr("Hero spotlight");
    case WhatsNewStyle::screenshotList: return tr("Screenshot + list");
    case WhatsNewStyle::darkPromo: return tr("Dark promo");
    }
    return QString();
}

const QList<AppUpdateState::WhatsNewStyle> &AppUpdateState::modalStyles()
{
    // The enum's first four values. isLayoutCard() counts everything declared after centeredList
    // as a card, so the enum's order and this list must change together.
    static const QList<WhatsNewStyle> styles{WhatsNewStyle::carousel, WhatsNewStyle::heroList, WhatsNewStyle::cornerPopover,
                                             WhatsNewStyle::centeredList};
    return styles;
}

std::optional<AppUpdateState::UpdateInfo> AppUpdateState::sampleContent(Sample sample)
{
    switch (sample) {
    case Sample::none: return std::nullopt;
    case Sample::optional:
        return UpdateInfo{QStringLiteral("1.4.0"), Severity::optional, QStringLiteral("Faster transcription and folder colors"), 84};
    case Sample::required:
        return UpdateInfo{QStringLiteral("1.4.0"), Severity::required, QStringLiteral("Update to keep using Velmora"), 84};
    }
    return std::nullopt;
}

AppUpdateState::BannerVariant AppUpdateState::bannerVariant(const std::optional<UpdateInfo> &update, BannerStyle style)
{
    if (!update)
        return BannerVariant::none;
    const bool required = update->severity == Severity::required;
    switch (style) {
    case BannerStyle::thinStrip: return required ? BannerVariant::thinStripRequired : BannerVariant::thinStripOptional;
    case BannerStyle::gentleCard: return required ? BannerVariant::gentleCardRequired : BannerVariant::gentleCardOptional;
    // One variant for both severities, unlike the two inline designs.
    case BannerStyle::toolbarChip: return BannerVariant::toolbarChip;
    }
    return BannerVariant::none;
}

QString AppUpdateState::downloadText(qint64 megabytes)
{
    // Plain digits: "1200 MB", never "1,200 MB".
    return QString::number(megabytes) + QStringLiteral(" MB");
}

QString AppUpdateState::readyTitle() const
{
    return m_available ? tr("Version %1 is ready").arg(m_available->version) : QString();
}

// The severity isn't checked: the optional sample also yields "Faster transcription and folder
// colors · 84 MB".
QString AppUpdateState::requiredDetail() const
{
    return m_available ? m_available->headline + QStringLiteral(" \u00B7 ") + downloadText() : QString();
}

void AppUpdateState::setAvailable(const std::optional<UpdateInfo> &update)
{
    // Equality covers all four fields, so a new headline alone counts as a change. The dismissal
    // is left as it was: once set, it also hides another optional update set here.
    if (update == m_available)
        return;
    m_available = update;
    emit availableChanged();
}

void AppUpdateState::setBannerStyle(BannerStyle style)
{
    if (style == m_bannerStyle)
        return;
    m_bannerStyle = style;
    emit bannerStyleChanged();
}

void AppUpdateState::setDismissedThisSession(bool dismissed)
{
    if (dismissed == m_dismissed)
        return;
    m_dismissed = dismissed;
    emit dismissedThisSessionChanged();
}

bool AppUpdateState::showsBanner() const
{
    if (!m_available)
        return false;
    return isRequired() || !m_dismissed;
}

void AppUpdateState::dismiss()
{
    // With the flag left alone under a required update, an optional one that later replaces it
    // isn't hidden by this call.
    if (isRequired())
        return;
    setDismissedThisSession(true);
}

void AppUpdateState::setWhatsNew(const std::optional<WhatsNewStyle> &style)
{
    if (style == m_whatsNew)
        return;
    m_whatsNew = style;
    emit whatsNewPreviewChanged();
}

void AppUpdateState::previewWhatsNew(WhatsNewStyle style) { setWhatsNew(style); }
void AppUpdateState::closeWhatsNewPreview() { setWhatsNew(std::nullopt); }

void AppUpdateState::apply(Sample sample)
{
    // Needed even when the sample is already on offer: setAvailable() then returns early, and this
    // reset alone brings a dismissed notice back.
    setDismissedThisSession(false);
    setAvailable(sampleContent(sample));
}
