#include "ExploreBanners/LeadTimeMock.h"

#include "Notifications/NotificationSettingsState.h"

#include <QVariantMap>

QList<int> LeadTimeMock::optionsOf(Variant variant)
{
    // The compact menu is the shipped one, with no 0 or 2; the others offer
    // what the settings pane offers.
    if (variant == Variant::compactMenu)
        return {1, 5, 10, 15};
    return NotificationSettingsState::leadTimeOptions();
}

QString LeadTimeMock::itemLabel(Variant variant, int minutes)
{
    switch (variant) {
    case Variant::sentenceMenu: return NotificationSettingsState::leadTimeLabel(minutes);
    case Variant::chips:
        if (minutes == 0)
            return tr("At start");
        break;
    case Variant::compactMenu: break;
    }
    //: A lead time in minutes, "5 min"
    return tr("%1 min").arg(minutes);
}

QString LeadTimeMock::menuLabelOf(Variant variant, int minutes)
{
    if (variant == Variant::sentenceMenu)
        return NotificationSettingsState::leadTimeLabel(minutes);
    // The shipped menu's button reads the number and " min" as they stand.
    return QString::number(minutes) + QStringLiteral(" min");
}

void LeadTimeMock::setVariant(Variant variant)
{
    if (variant == m_variant)
        return;
    const QString label = menuLabel();
    m_variant = variant;
    // The lead is always one the mock offers.
    if (!optionsOf(m_variant).contains(m_lead))
        setLead(initialLead);
    emit variantChanged();
    if (menuLabel() != label)
        emit menuLabelChanged();
}

QVariantList LeadTimeMock::items() const
{
    QVariantList out;
    for (int minutes : options())
        out.append(QVariantMap{{QStringLiteral("minutes"), minutes},
                               {QStringLiteral("label"), itemLabel(m_variant, minutes)}});
    return out;
}

bool LeadTimeMock::choose(int minutes)
{
    if (!options().contains(minutes))
        return false;
    setLead(minutes);
    return true;
}

void LeadTimeMock::setLead(int minutes)
{
    if (minutes == m_lead)
        return;
    m_lead = minutes;
    emit leadChanged();
    emit menuLabelChanged();
}

void LeadTimeMock::setEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    emit enabledChanged();
}

void LeadTimeMock::setLinkOnly(bool linkOnly)
{
    if (linkOnly == m_linkOnly)
        return;
    m_linkOnly = linkOnly;
    emit linkOnlyChanged();
}
