/*
 * Keeps the active settings tab and supplies the tabs' names, titles and row list. Row selection,
 * the initial tab and bus requests all end in setActive(), which signals only a real change.
 * Selecting the feedback row is the exception: it emits a request and leaves the active tab alone.
 */
#include "Settings/SettingsNavigation.h"

#include "Foundation/MessageBus.h"

#include <QMetaEnum>

SettingsNavigation::SettingsNavigation(QObject *parent)
    : QObject(parent)
{
}

// The enumerator's own name is the raw value, so Tab::models gives "models". Renaming an
// enumerator therefore changes the strings that tabFromRawValue() accepts.
QString SettingsNavigation::rawValue(Tab tab)
{
    return QString::fromLatin1(QMetaEnum::fromType<Tab>().valueToKey(int(tab)));
}

std::optional<SettingsNavigation::Tab> SettingsNavigation::tabFromRawValue(const QString &raw)
{
    bool ok = false;
    // Success is read from ok rather than from the number, because keyToValue() returns -1 for an
    // unknown key.
    const int value = QMetaEnum::fromType<Tab>().keyToValue(raw.toLatin1().constData(), &ok);
    if (!ok || raw.isEmpty())
        return std::nullopt;
    return Tab(value);
}

QString SettingsNavigation::title(Tab tab)
{
    switch (tab) {
    case Tab::preferences: return tr("Voice dictation");
    case Tab::notifications: return tr("Notifications");
    case Tab::general: return tr("General");
    case Tab::calendar: return tr("Calendar");
    case Tab::models: return tr("Models");
    case Tab::keyboardShortcuts: return tr("Keyboard Shortcuts");
    case Tab::helpCenter: return tr("Help Center");
    case Tab::sendFeedback: return tr("Send feedback");
    }
    return {};
}

QString SettingsNavigation::feedbackText(Tab tab)
{
    // Only the title is translated; in English the models tab gives "Re: Models — ", trailing
    // space included.
    return QStringLiteral("Re: ") + title(tab) + QStringLiteral(" \u2014 ");
}

QString SettingsNavigation::comingSoonSubtitle() const
{
    // Shown verbatim, not translated.
    return m_active == Tab::helpCenter ? QStringLiteral("Guides, troubleshooting, and FAQ.") : QString();
}

void SettingsNavigation::setInitialTab(const QString &raw)
{
    // The text is kept as given even when it names no tab, in which case general becomes active.
    m_initialTab = raw;
    emit initialTabChanged();
    setActive(tabFromRawValue(raw).value_or(Tab::general));
}

void SettingsNavigation::setBus(MessageBus *bus)
{
    if (m_bus == bus)
        return;
    // Dropping the old connection first keeps requests on the previous bus from moving the tab. A
    // null bus simply leaves none connected.
    disconnect(m_busConnection);
    m_bus = bus;
    if (bus)
        m_busConnection = connect(bus, &MessageBus::posted, this, [this](const QString &name) { handleRequest(name); });
}

QVariantList SettingsNavigation::rows() const
{
    struct Row
    {
        Tab tab;
        const char *icon;
        int group;
    };
    // The rows are returned in this order. The help center has no row, yet it can still become
    // active through setInitialTab().
    static const Row rows[] = {
        {Tab::general, "gearshape", 0},
        {Tab::notifications, "bell", 0},
        {Tab::calendar, "calendar", 0},
        {Tab::preferences, "mic", 0},
        {Tab::keyboardShortcuts, "keyboard", 0},
        {Tab::models, "cpu", 0},
        {Tab::sendFeedback, "bubble.left", 1},
    };
    QVariantList out;
    for (const Row &row : rows) {
        out.append(QVariantMap{
            {QStringLiteral("tab"), int(row.tab)},
            {QStringLiteral("title"), title(row.tab)},
            {QStringLiteral("icon"), QString::fromLatin1(row.icon)},
            {QStringLiteral("group"), row.group},
        });
    }
    return out;
}

void SettingsNavigation::select(Tab tab)
{
    if (tab == Tab::sendFeedback) {
        emit feedbackRequested(QString(), QString());
        return;
    }
    setActive(tab);
}

void SettingsNavigation::requestPaneFeedback()
{
    emit feedbackRequested(QStringLiteral("feature"), feedbackText(m_active));
}

// The result tells whether the name was recognised, not whether the tab changed. The bus
// connection ignores it, since unrelated messages arrive through the same signal.
bool SettingsNavigation::handleRequest(const QString &name)
{
    if (name == QLatin1String(MessageBus::openCalendarSettings))
        setActive(Tab::calendar);
    else if (name == QLatin1String(MessageBus::openMeetingDetectionSettings))
        setActive(Tab::notifications);
    else
        return false;
    return true;
}

void SettingsNavigation::setActive(Tab tab)
{
    if (m_active == tab)
        return;
    // Assigned before the signal, so that handlers reading the active tab get the new one.
    m_active = tab;
    emit activeTabChanged();
}
