/*
 * Supplies the badge's symbol, label and tooltip from its mode alone, and turns a click into a
 * reconnect request when the mode allows it.
 */
#include "Calendar/OfflineBadgeContent.h"

void OfflineBadgeContent::setMode(Mode mode)
{
    // modeChanged refreshes all the bound properties, so an unchanged mode must not emit it.
    if (m_mode == mode)
        return;
    m_mode = mode;
    emit modeChanged();
}

QString OfflineBadgeContent::symbolFor(Mode mode)
{
    return mode == Mode::offline ? QStringLiteral("wifi.slash") : QStringLiteral("arrow.clockwise");
}

QString OfflineBadgeContent::labelFor(Mode mode)
{
    return mode == Mode::offline ? tr("Offline") : tr("Reconnect");
}

QString OfflineBadgeContent::tooltipFor(Mode mode)
{
    return mode == Mode::offline
               ? tr("Can't reach Google \u2014 showing your last synced events. We'll reconnect automatically.")
               : tr("Your Google session expired \u2014 tap to reconnect.");
}

void OfflineBadgeContent::activate()
{
    if (clickable())
        emit reconnectRequested();
}
