#include "DashboardPage/ComingUpCardPreview.h"

#include "States/ReferenceUpcomingEvents.h"

std::optional<UpcomingEvent> ScriptedUpcomingCalendar::nextUpcomingEvent() const
{
    for (const auto &d : days)
        if (!d.events.isEmpty())
            return d.events.first();
    return std::nullopt;
}

namespace {

// A few kinds of event, so the rows show marks, places and colours.
UpcomingEvent sampleEvent(const QDate &day, int index)
{
    static const char *titles[] = {"Design review", "Weekly sync", "Customer call", "Budget check-in", "Research readout"};
    static const char *colors[] = {"design", "", "payments", "accounting", "research"};
    const QDateTime start(day, QTime(9, 0).addSecs(index * 45 * 60));
    UpcomingEvent e;
    e.id = QStringLiteral("preview-%1-%2").arg(day.toString(Qt::ISODate)).arg(index);
    e.summary = QString::fromLatin1(titles[index % 5]);
    e.start = start;
    e.end = start.addSecs(30 * 60);
    e.startDate = start;
    if (colors[index % 5][0])
        e.colorId = QString::fromLatin1(colors[index % 5]);
    switch (index % 4) {
    case 0: e.hangoutLink = QStringLiteral("https://meet.google.com/abc-defg-hij"); break;
    case 1: e.location = QStringLiteral("https://acme.zoom.us/j/123456"); break;
    case 2: e.location = QStringLiteral("Room 4, second floor"); break;
    default: break;
    }
    return e;
}

} // namespace

ComingUpCardPreview::ComingUpCardPreview(QObject *parent)
    : QObject(parent)
    , m_calendar(std::make_unique<ScriptedUpcomingCalendar>())
    , m_today(QDateTime::currentDateTime())
{
    UpcomingEventsModel::Hooks hooks;
    hooks.collapsed = [this] { return m_folded; };
    hooks.setCollapsed = [this](bool folded) { setFolded(folded); };
    hooks.clock = [this] { return m_today; };
    m_card = std::make_unique<UpcomingEventsModel>(*m_calendar, std::move(hooks), ReferenceUpcomingEvents::cardOptions());
}

ComingUpCardPreview::~ComingUpCardPreview() = default;

void ComingUpCardPreview::setFolded(bool folded)
{
    if (folded == m_folded)
        return;
    m_folded = folded;
    emit foldedChanged();
    m_card->collapsedPreferenceChanged();
}

void ComingUpCardPreview::showConnecting()
{
    m_calendar->state = DashboardCalendar::Connection::connecting;
    m_calendar->days.clear();
    emit m_calendar->changed();
}

void ComingUpCardPreview::showDays(const QVariantList &eventsPerDay)
{
    m_calendar->state = DashboardCalendar::Connection::connected;
    m_calendar->days.clear();
    const QDate today = m_today.date();
    for (int d = 0; d < eventsPerDay.size(); ++d) {
        EventDayGroup group{today.addDays(d), {}};
        for (int i = 0; i < eventsPerDay.at(d).toInt(); ++i)
            group.events.append(sampleEvent(group.day, i));
        m_calendar->days.append(group);
    }
    emit m_calendar->changed();
}
