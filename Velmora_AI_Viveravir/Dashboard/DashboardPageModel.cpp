/*
 * Turns the notes store, the calendar and a saved preference into state a QML page can bind to,
 * and turns clicks and keys into request signals. The constructor caches the content kind, the
 * banner flag and the calendar error; its handlers recompute them on a change and emit only when
 * the answer differs. Keys go through the navigation rules and may move the selection, which is
 * forwarded to the notes model. Deletion takes two steps: requestDelete makes a note pending, then
 * confirmDelete or cancelDelete resolves it.
 */
#include "Dashboard/DashboardPageModel.h"

#include "Dashboard/DashboardLabels.h"
#include "Design/ToastState.h"
#include "Foundation/UserDefaults.h"
#include "NoteData/NotesStore.h"

namespace {
const QString collapsedKey = QStringLiteral("calendar.card.collapsed");
}

// m_clock is declared before m_notes, so the notes model receives a clock that is already filled
// in, with system time as the fallback when the caller gives none.
DashboardPageModel::DashboardPageModel(Dependencies deps, QObject *parent)
    : QObject(parent)
    , m_store(deps.store)
    , m_defaults(deps.defaults)
    , m_calendar(deps.calendar)
    , m_toasts(deps.toasts)
    , m_usage(std::move(deps.usage))
    , m_clock(deps.clock ? std::move(deps.clock) : Clock([] { return QDateTime::currentDateTime(); }))
    , m_firstLaunch(deps.firstLaunch)
    , m_notes(deps.store, m_clock)
{
    // The hooks lead back to this object, so the events model reads and writes the same stored
    // collapsed flag instead of holding a second one that could drift.
    m_upcoming = std::make_unique<UpcomingEventsModel>(
        m_calendar, UpcomingEventsModel::Hooks{[this] { return calendarCollapsed(); },
                                               [this](bool collapsed) { setCalendarCollapsed(collapsed); }, m_usage, m_clock});
    connect(m_upcoming.get(), &UpcomingEventsModel::eventOpened, this, &DashboardPageModel::openEvent);
    connect(this, &DashboardPageModel::calendarCollapsedChanged, m_upcoming.get(),
            &UpcomingEventsModel::collapsedPreferenceChanged);
    // Taken before the handlers are connected, so the first signal is compared with real state. A
    // count going from 3 to 2 still gives notesList and stays silent; going from 1 to 0 without a
    // live row emits.
    m_lastContent = content();
    auto recheck = [this] {
        const Content now = content();
        if (now != m_lastContent) {
            m_lastContent = now;
            emit contentChanged();
        }
    };
    connect(&m_notes, &DashboardNotesModel::countChanged, this, recheck);
    connect(&m_notes, &DashboardNotesModel::filterChanged, this, recheck);
    connect(&m_calendar, &DashboardCalendar::changed, this, recheck);
    m_lastShowsBanner = showsCalendarBanner();
    m_lastCalendarError = calendarError();
    connect(&m_calendar, &DashboardCalendar::changed, this, [this] {
        if (const bool shows = showsCalendarBanner(); shows != m_lastShowsBanner) {
            m_lastShowsBanner = shows;
            emit showsCalendarBannerChanged();
        }
        if (const QString error = calendarError(); error != m_lastCalendarError) {
            m_lastCalendarError = error;
            emit calendarErrorChanged();
        }
    });
    connect(this, &DashboardPageModel::showLiveRowChanged, this, recheck);
    // An event selection, or none, passes nullopt, so the notes model does not keep the previously
    // selected note.
    connect(this, &DashboardPageModel::selectionChanged, this, [this] {
        m_notes.setSelectedNote(m_selection && m_selection->kind == DashboardNavID::Kind::note
                                    ? std::optional<QUuid>(m_selection->noteId)
                                    : std::nullopt);
    });
}

QDateTime DashboardPageModel::now() const
{
    return m_clock();
}

// The order of the tests decides. A live row alone is enough for notesList, and an empty starred
// filter gives starredEmpty even while the calendar is disconnected.
DashboardPageModel::Content DashboardPageModel::content() const
{
    if (m_notes.count() > 0 || m_showLiveRow)
        return Content::notesList;
    if (m_notes.filter() == DashboardNotesModel::NoteFilter::starred)
        return Content::starredEmpty;
    if (m_calendar.connection() == DashboardCalendar::Connection::disconnected)
        return Content::emptyFull;
    return Content::emptyCompact;
}

void DashboardPageModel::setShowLiveRow(bool show)
{
    if (show == m_showLiveRow)
        return;
    m_showLiveRow = show;
    emit showLiveRowChanged();
}

void DashboardPageModel::setModalPresented(bool presented)
{
    if (presented == m_modalPresented)
        return;
    m_modalPresented = presented;
    emit modalPresentedChanged();
}

bool DashboardPageModel::calendarCollapsed() const
{
    // Read from the defaults on each call, with no cached copy; a preference that yields no value
    // counts as expanded.
    return m_defaults.boolValue(collapsedKey).valueOr(false);
}

void DashboardPageModel::setCalendarCollapsed(bool collapsed)
{
    if (collapsed == calendarCollapsed())
        return;
    // Stored before the signal, because listeners read the flag back through calendarCollapsed().
    m_defaults.setBool(collapsedKey, collapsed);
    emit calendarCollapsedChanged();
}

QString DashboardPageModel::deleteDialogTitle() const
{
    return m_pendingDelete ? DashboardLabels::deleteDialogTitle(m_pendingDelete->title) : QString();
}

QString DashboardPageModel::deleteDialogMessage() const
{
    return DashboardLabels::deleteDialogMessage();
}

QString DashboardPageModel::selectedNoteId() const
{
    return m_selection && m_selection->kind == DashboardNavID::Kind::note ? uuidText(m_selection->noteId) : QString();
}

QString DashboardPageModel::selectedEventId() const
{
    return m_selection && m_selection->kind == DashboardNavID::Kind::event ? m_selection->eventId : QString();
}

QList<DashboardNavID> DashboardPageModel::navigationOrder() const
{
    // Rebuilt on each call, so a key press works on the events and notes of that moment.
    return DashboardNavigation::navigationOrder(m_calendar.upcomingEventIds(), calendarCollapsed(), m_notes.noteIds());
}

void DashboardPageModel::setSelection(const std::optional<DashboardNavID> &selection)
{
    if (selection == m_selection)
        return;
    m_selection = selection;
    emit selectionChanged();
}

bool DashboardPageModel::handleKey(int key, int modifiers, bool textInputFocused)
{
    using DashboardNavigation::KeyAction;
    DashboardNavigation::KeyContext context{m_pendingDelete.has_value(), m_modalPresented, textInputFocused, {}};
    // A selection whose item is gone counts as none for Return and Command-Delete.
    const QList<DashboardNavID> order = navigationOrder();
    if (m_selection)
        context.selection = m_selection;
    const KeyAction action = DashboardNavigation::keyAction(key, Qt::KeyboardModifiers(modifiers), context);
    switch (action) {
    case KeyAction::pass:
        return false;
    case KeyAction::requestDelete:
        if (order.contains(*m_selection))
            requestDelete(uuidText(m_selection->noteId));
        return true;
    case KeyAction::activate:
        activateSelection();
        return true;
    case KeyAction::clearSelection:
        setSelection(std::nullopt);
        return true;
    case KeyAction::moveDown:
    case KeyAction::moveUp: {
        // When there is nowhere to move, the key still counts as used. The scroll request goes out
        // even if the target equals the current selection, since only setSelection filters
        // repeats. Events have no row in the notes model, so they ask for the top.
        const auto next = DashboardNavigation::moveSelection(order, m_selection, action == KeyAction::moveDown ? 1 : -1);
        if (!next)
            return true;
        setSelection(next);
        if (next->kind == DashboardNavID::Kind::note)
            emit scrollToRowRequested(m_notes.rowOf(next->noteId));
        else
            emit scrollToTopRequested();
        return true;
    }
    }
    return false;
}

void DashboardPageModel::activateSelection()
{
    if (!m_selection)
        return;
    if (m_selection->kind == DashboardNavID::Kind::note) {
        const int row = m_notes.rowOf(m_selection->noteId);
        if (row >= 0)
            emit openNoteRequested(uuidText(m_selection->noteId), m_notes.groupLabelAt(row));
        return;
    }
    // Keyboard activation reaches only the first maxNavEvents events, and none while the section
    // is collapsed; mid() accepts a shorter list. A click goes through openEvent, which has no
    // such limits.
    const QList<QString> events = m_calendar.upcomingEventIds().mid(0, DashboardNavigation::maxNavEvents);
    if (!calendarCollapsed() && events.contains(m_selection->eventId))
        emit openEventRequested(m_selection->eventId);
}

void DashboardPageModel::openNote(const QString &noteId)
{
    // An id without a row in the notes model is ignored, because the group label sent along is
    // looked up by row.
    const int row = m_notes.rowOf(parseUuid(noteId));
    if (row >= 0)
        emit openNoteRequested(noteId, m_notes.groupLabelAt(row));
}

void DashboardPageModel::openEvent(const QString &eventId)
{
    emit openEventRequested(eventId);
}

void DashboardPageModel::requestDelete(const QString &noteId)
{
    const QUuid id = parseUuid(noteId);
    for (const Sample::Note &n : m_store.notes()) {
        if (n.id == id) {
            // A copy is kept, so the dialog title and the later age calculation do not depend on
            // the store's list. An unknown id leaves the pending note as it was.
            m_pendingDelete = n;
            emit pendingDeleteChanged();
            return;
        }
    }
}

void DashboardPageModel::cancelDelete()
{
    if (!m_pendingDelete)
        return;
    m_pendingDelete.reset();
    emit pendingDeleteChanged();
}

// The event goes out only once the store has deleted the note; a refusal
// keeps the note and says so.
void DashboardPageModel::confirmDelete()
{
    if (!m_pendingDelete)
        return;
    // Copied out first because reset() destroys the stored note. The pending state ends before the
    // store is asked, so the dialog's bindings update whether or not the deletion succeeds.
    const Sample::Note note = *m_pendingDelete;
    m_pendingDelete.reset();
    emit pendingDeleteChanged();
    const qint64 age = DashboardLabels::ageSeconds(note.savedAt, now());
    const DataStatus status = m_store.deleteNote(note.id);
    if (status) {
        track(QStringLiteral("Dranivo Note Deleted"),
              {{QStringLiteral("entry_point"), QStringLiteral("dashboard")}, {QStringLiteral("duration_seconds"), age}});
        return;
    }
    // The toast is optional, but deleteFailed is emitted either way, so a listener learns of the
    // refusal without one.
    if (m_toasts)
        m_toasts->show(QStringLiteral("exclamationmark.triangle"), tr("Couldn't delete the note"), status.error().description);
    emit deleteFailed(status.error().description);
}

bool DashboardPageModel::toggleStar(const QString &noteId)
{
    // The store's answer is the state after the toggle; it picks the event name and goes back to
    // the caller.
    const bool starred = m_store.toggleStar(parseUuid(noteId));
    track(starred ? QStringLiteral("Dranivo Note Starred") : QStringLiteral("Dranivo Note Unstarred"),
          {{QStringLiteral("entry_point"), QStringLiteral("dashboard")}});
    return starred;
}

void DashboardPageModel::setFilterStarred(bool starred)
{
    m_notes.setFilter(starred ? DashboardNotesModel::NoteFilter::starred : DashboardNotesModel::NoteFilter::all);
}

bool DashboardPageModel::showsCalendarBanner() const
{
    return !m_calendarBannerHidden && m_calendar.connection() == DashboardCalendar::Connection::disconnected;
}

void DashboardPageModel::hideCalendarBanner()
{
    if (m_calendarBannerHidden)
        return;
    // Stays set for the life of this object, so a later disconnect does not bring the banner back.
    // Updating the cached flag as well keeps the next calendar change from emitting the same
    // transition again.
    m_calendarBannerHidden = true;
    if (m_lastShowsBanner) {
        m_lastShowsBanner = false;
        emit showsCalendarBannerChanged();
    }
}

void DashboardPageModel::connectCalendar()
{
    m_calendar.connectAccount();
}

void DashboardPageModel::trackViewed()
{
    track(QStringLiteral("Dranivo Dashboard Viewed"), {{QStringLiteral("is_first_launch"), m_firstLaunch}});
}

void DashboardPageModel::track(const QString &event, const QVariantMap &properties) const
{
    // The usage sink may be empty, and calling an empty std::function would throw.
    if (m_usage)
        m_usage(event, properties);
}
