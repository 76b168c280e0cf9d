/*
 * Links calendar events to folders and feeds the chip that shows an event's folder.
 * ReferenceUpcomingEvents reads and writes assignments through the calendar, resolves them in the
 * folder store and merges changes from both into foldersChanged. EventFolderChipModel answers that
 * signal by refreshing its cached assignment and folder, from which its getters derive what is
 * shown. A choice in the chip's menu travels back through assign.
 */
#include "States/ReferenceUpcomingEvents.h"

#include "CalendarCore/CalendarStore.h"
#include "States/FolderStore.h"
#include "Kit/FolderStyle.h"

ReferenceUpcomingEvents::ReferenceUpcomingEvents(UIComponents::CalendarStore &calendar, FolderStore &folders,
                                                 QObject *parent)
    : QObject(parent)
    , m_calendar(&calendar)
    , m_folders(folders)
    , m_shared(&calendar)
{
    UpcomingEventsModel::Hooks hooks;
    // The hooks test m_calendar on each call: without a calendar the card counts as not collapsed,
    // a collapse request is dropped and the clock falls back to the system time.
    hooks.collapsed = [this] { return m_calendar && m_calendar->isCollapsed(); };
    hooks.setCollapsed = [this](bool collapsed) {
        if (m_calendar)
            m_calendar->setCollapsed(collapsed);
    };
    hooks.clock = [this] { return m_calendar ? m_calendar->now() : QDateTime::currentDateTime(); };
    m_card = std::make_unique<UpcomingEventsModel>(m_shared, std::move(hooks), cardOptions());
    // The card is the receiver, so this connection ends when the card is destroyed.
    connect(&calendar, &UIComponents::CalendarStore::isCollapsedChanged, m_card.get(),
            &UpcomingEventsModel::collapsedPreferenceChanged);

    // Assignment changes and folder changes share one signal, so a chip needs a single connection.
    connect(&calendar, &UIComponents::CalendarStore::eventFoldersChanged, this, &ReferenceUpcomingEvents::foldersChanged);
    // Renamed, recoloured, added, deleted or moved folders redraw the chips.
    auto changed = [this] { emit foldersChanged(); };
    connect(&folders, &FolderStore::rowsInserted, this, changed);
    connect(&folders, &FolderStore::rowsRemoved, this, changed);
    connect(&folders, &FolderStore::rowsMoved, this, changed);
    connect(&folders, &FolderStore::modelReset, this, changed);
    connect(&folders, &FolderStore::dataChanged, this, changed);
}

ReferenceUpcomingEvents::~ReferenceUpcomingEvents() = default;

UpcomingEventsModel::Options ReferenceUpcomingEvents::cardOptions()
{
    UpcomingEventsModel::Options options;
    options.loadingUntilFirstEvents = true;
    options.unfoldedWhileConnecting = true;
    options.emptyMessage = true;
    return options;
}

// Empty both when there is no calendar and when the event has no entry.
std::optional<QUuid> ReferenceUpcomingEvents::assignedFolder(const QString &eventId) const
{
    if (!m_calendar)
        return std::nullopt;
    const auto it = m_calendar->eventFolders().constFind(eventId);
    return it == m_calendar->eventFolders().constEnd() ? std::nullopt : std::optional<QUuid>(*it);
}

std::optional<Folder> ReferenceUpcomingEvents::currentFolder(const QString &eventId) const
{
    const auto id = assignedFolder(eventId);
    // The lookup is itself optional, so an event can have an assigned id and still no folder to
    // show.
    return id ? m_folders.folder(*id) : std::nullopt;
}

// An empty folder clears the assignment. Nothing is emitted here; the chips depend on the
// calendar's eventFoldersChanged.
void ReferenceUpcomingEvents::assign(const std::optional<QUuid> &folder, const QString &eventId)
{
    if (m_calendar)
        m_calendar->assignFolder(folder, eventId);
}

void EventFolderChipModel::setEvents(ReferenceUpcomingEvents *events)
{
    if (events == m_events)
        return;
    // Without this the previous source would go on refreshing the chip. A null source is accepted,
    // and refresh then empties both cached values.
    disconnect(m_link);
    m_events = events;
    if (events)
        m_link = connect(events, &ReferenceUpcomingEvents::foldersChanged, this, &EventFolderChipModel::refresh);
    emit eventsChanged();
    refresh();
}

void EventFolderChipModel::setEventId(const QString &id)
{
    if (id == m_eventId)
        return;
    m_eventId = id;
    refresh();
}

void EventFolderChipModel::setShowWhenEmpty(bool show)
{
    if (show == m_showWhenEmpty)
        return;
    m_showWhenEmpty = show;
    emit changed();
}

void EventFolderChipModel::setMenuOpen(bool open)
{
    if (open == m_menuOpen)
        return;
    m_menuOpen = open;
    emit changed();
}

// Reads both values together so they describe the same event, and emits changed even if neither
// differs.
void EventFolderChipModel::refresh()
{
    m_assigned = m_events ? m_events->assignedFolder(m_eventId) : std::nullopt;
    m_folder = m_events ? m_events->currentFolder(m_eventId) : std::nullopt;
    emit changed();
}

QString EventFolderChipModel::folderName() const
{
    return m_folder ? m_folder->name : QString();
}

QString EventFolderChipModel::folderColorHex() const
{
    return m_folder ? m_folder->colorHex : QString();
}

QString EventFolderChipModel::folderSymbol() const
{
    return m_folder ? m_folder->symbol.value_or(QString()) : QString();
}

QString EventFolderChipModel::folderEmoji() const
{
    return m_folder ? m_folder->emoji.value_or(QString()) : QString();
}

// True for a folder whose emoji is missing or empty; a folder with an emoji is not tinted, and
// tint then returns an invalid colour.
bool EventFolderChipModel::tinted() const
{
    return m_folder && m_folder->emoji.value_or(QString()).isEmpty();
}

QColor EventFolderChipModel::tint() const
{
    return tinted() ? folderColorFromHex(m_folder->colorHex) : QColor();
}

QString EventFolderChipModel::assignedId() const
{
    return m_assigned ? m_assigned->toString(QUuid::WithoutBraces) : QString();
}

void EventFolderChipModel::choose(const QString &folderId)
{
    // Text that is not a UUID parses to a null id, so nothing is assigned, but the menu still
    // closes.
    const QUuid id = QUuid::fromString(folderId);
    if (m_events && !id.isNull())
        m_events->assign(id, m_eventId);
    setMenuOpen(false);
}

void EventFolderChipModel::removeFromFolder()
{
    // Skips the store when no folder is assigned; the menu closes either way.
    if (m_events && m_assigned)
        m_events->assign(std::nullopt, m_eventId);
    setMenuOpen(false);
}
