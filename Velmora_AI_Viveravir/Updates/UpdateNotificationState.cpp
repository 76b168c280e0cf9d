/*
 * Holds the update notice's content and visibility and signals their changes to the views. An
 * update reported by a followed AppUpdater passes through applyUpdate(), which writes the content
 * and then uses the two setters to announce it. Visibility depends on both style and availability,
 * so each setter compares it before and after its change.
 */
#include "UpdateNotificationState.h"

#include "Updates/SoftwareUpdater.h"

QString rawValue(UpdateNotificationStyle style)
{
    switch (style) {
    case UpdateNotificationStyle::off: return QStringLiteral("off");
    case UpdateNotificationStyle::toolbarChip: return QStringLiteral("toolbarChip");
    case UpdateNotificationStyle::thinStrip: return QStringLiteral("thinStrip");
    case UpdateNotificationStyle::gentleCard: return QStringLiteral("gentleCard");
    case UpdateNotificationStyle::footerHint: return QStringLiteral("footerHint");
    }
    return {};
}

QList<UpdateNotificationStyle> allUpdateNotificationStyles()
{
    return {UpdateNotificationStyle::off, UpdateNotificationStyle::toolbarChip, UpdateNotificationStyle::thinStrip,
            UpdateNotificationStyle::gentleCard, UpdateNotificationStyle::footerHint};
}

// Compares through rawValue(), so a style missing from the list above cannot be found by name. The
// match is case-sensitive: "Off" gives nullopt.
std::optional<UpdateNotificationStyle> updateNotificationStyle(const QString &raw)
{
    for (auto s : allUpdateNotificationStyles())
        if (rawValue(s) == raw)
            return s;
    return std::nullopt;
}

UpdateNotificationState::UpdateNotificationState(QObject *parent)
    : QObject(parent)
{
}

void UpdateNotificationState::setStyle(UpdateNotificationStyle style)
{
    const bool wasVisible = isVisible();
    m_style = style;
    // Sent even when the style is unchanged, because it also announces a version or size written
    // beforehand.
    emit contentChanged();
    emit styleChanged();
    if (wasVisible != isVisible())
        emit visibilityChanged();
}

void UpdateNotificationState::setStyleName(const QString &name)
{
    if (const auto s = updateNotificationStyle(name))
        setStyle(*s);
}

void UpdateNotificationState::setAvailable(bool available)
{
    const bool wasVisible = isVisible();
    m_isAvailable = available;
    emit contentChanged();
    emit isAvailableChanged();
    if (wasVisible != isVisible())
        emit visibilityChanged();
}

QString UpdateNotificationState::formatDownloadSize(quint64 bytes)
{
    // For example, 88,080,384 bytes give "84 MB" and 512,000 give "500 KB". The limit is tested
    // before rounding, so 1,048,575 bytes give "1024 KB".
    const double mb = double(bytes) / 1048576.0;
    if (mb >= 1.0)
        return QString::asprintf("%.0f MB", mb);
    return QString::asprintf("%.0f KB", double(bytes) / 1024.0);
}

void UpdateNotificationState::applyUpdate(const QString &displayVersion, quint64 downloadLength)
{
    m_version = displayVersion;
    if (downloadLength != 0)
        m_downloadSize = formatDownloadSize(downloadLength);
    // Replaces whichever style was set, "off" included, so that the next call makes the notice
    // visible.
    setStyle(UpdateNotificationStyle::thinStrip);
    setAvailable(true);
}

void UpdateNotificationState::follow(AppUpdater &updater)
{
    // Capturing the updater by reference holds because Qt drops the connection when either object
    // is destroyed.
    connect(&updater, &AppUpdater::pendingUpdateChanged, this, [this, &updater] {
        if (const auto &item = updater.pendingUpdate())
            applyUpdate(item->displayVersion, item->contentLength);
    });
}

bool UpdateNotificationState::startUpdate(AppUpdater *updater)
{
    if (!updater || !updater->canCheckForUpdates())
        return false;
    updater->checkForUpdates();
    setAvailable(false);
    return true;
}
