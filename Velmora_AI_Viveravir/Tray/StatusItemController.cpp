/*
 * Keeps the tray icon, its tooltip and its menu in step with the calendar, the detection flags and
 * the recording status, and carries out what the user picks. refresh() works out the view state,
 * creates the icon and menu once a tray is there, then rebuilds the menu from StatusMenu's
 * entries. Menu actions lead to choose(), which drives the recording object or calls one of the
 * std::function hooks. Those hooks and the recording object may be unset, so they are tested
 * before use. Between refreshes a timer updates the icon and tooltip, and the menu is rebuilt
 * whenever it opens.
 */
#include "Tray/StatusItemController.h"

#include "Calendar/GoogleCalendarStore.h"
#include "CalendarCore/MenuBarPresenter.h"
#include "Design/AppIcon.h"
#include "Foundation/MessageBus.h"
#include "Recording/RecordingState.h"
#include "Tray/StatusMenuStyle.h"

#include <QApplication>
#include <QLabel>
#include <QStyle>
#include <QWidgetAction>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QPixmap>
#include <QScreen>
#include <QSystemTrayIcon>
#include <QTimeZone>

using namespace StatusMenu;

// The three member actions are connected once, here, so they work without a tray and rebuildMenu()
// can add them again and again without connecting them anew.
StatusItemController::StatusItemController(QObject *parent)
    : QObject(parent)
    , m_open(tr("Open Velmora AI Viveravir"))
    , m_checkForUpdates(tr("Check for Updates\u2026"))
    , m_quit(tr("Quit Completely"))
{
    // Stays disabled until refresh() or rebuildMenu() has asked canCheckForUpdates.
    m_checkForUpdates.setEnabled(false);
    connect(&m_checkForUpdates, &QAction::triggered, this, [this] { choose(Command::checkForUpdates); });
    connect(&m_open, &QAction::triggered, this, [this] { choose(Command::openMainWindow); });
    connect(&m_quit, &QAction::triggered, this, [this] { choose(Command::quitCompletely); });
}

StatusItemController::~StatusItemController() = default;

bool StatusItemController::systemTrayAvailable()
{
    // The tray's menu is a widget: without a widget application there is none.
    return qobject_cast<QApplication *>(QCoreApplication::instance()) && QSystemTrayIcon::isSystemTrayAvailable();
}

QObject *StatusItemController::resetSubscriptions()
{
    // Replacing the pointer deletes the earlier object, and Qt then drops the connections that had
    // it as sender or context. A pointer from a previous call must not be used after this.
    m_subscriptions = std::make_unique<QObject>();
    return m_subscriptions.get();
}

void StatusItemController::restartMenuTimer(std::chrono::milliseconds interval)
{
    // The earlier timer is destroyed with its connection, so two intervals never run side by side.
    m_menuTimer = std::make_unique<QTimer>();
    m_menuTimer->setInterval(interval);
    // The menu's entries are left alone here; aboutToShow rebuilds them when they are next seen.
    connect(m_menuTimer.get(), &QTimer::timeout, this, [this] {
        recompute(std::nullopt);
        if (m_tray)
            applyToTray();
    });
    m_menuTimer->start();
}

QDateTime StatusItemController::wallNow() const
{
    return wallClock ? wallClock() : QDateTime::currentDateTimeUtc();
}

StatusMenu::IconState StatusItemController::iconState() const
{
    // An unset hook and a hook returning none both end as "no detection", and a recording object
    // that is gone counts as no status.
    const auto flags = detectionFlags ? detectionFlags() : std::nullopt;
    const auto status = m_recording ? std::optional(m_recording->status()) : std::nullopt;
    return StatusMenu::iconState(flags, status);
}

QList<StatusMenu::Entry> StatusItemController::menuEntries() const
{
    Inputs in;
    in.icon = iconState();
    in.viewState = m_viewState;
    in.recordingStatus = m_recording ? std::optional(m_recording->status()) : std::nullopt;
    in.canCheckForUpdates = canCheckForUpdates && canCheckForUpdates();
    in.version = version;
    return build(in);
}

// Rebuilds the view state for one moment: the given time if there is one, else the store's clock,
// else the wall clock. The timer passes none and so follows the store; refresh() and an opening
// menu pass the wall time.
void StatusItemController::recompute(const std::optional<QDateTime> &at)
{
    if (!sortedVisibleEvents)
        return; // no calendar: the view state keeps its last value
    const QDateTime now = at ? *at : (storeNow ? storeNow() : wallNow());
    m_viewState = UIComponents::MenuBarPresenter::makeViewState(sortedVisibleEvents(), now, QTimeZone::systemTimeZone(),
                                                                QLocale());
}

// Can be called at any time and repeatedly. A tray that appears late is picked up by the next
// call, while an existing icon is only updated.
void StatusItemController::refresh()
{
    recompute(wallNow());
    m_checkForUpdates.setEnabled(canCheckForUpdates && canCheckForUpdates());
    if (!m_tray && systemTrayAvailable()) {
        m_menu = std::make_unique<QMenu>();
        applyMenuStyle();
        // The menu's relative times follow the clock of the moment it opens.
        connect(m_menu.get(), &QMenu::aboutToShow, this, [this] {
            recompute(wallNow());
            applyMenuStyle();
            rebuildMenu();
        });
        // setContextMenu() does not take ownership, so m_menu must outlive the tray icon. Members
        // are destroyed in reverse order, which is why m_menu is declared before m_tray.
        m_tray = std::make_unique<QSystemTrayIcon>();
        m_tray->setContextMenu(m_menu.get());
        connect(m_tray.get(), &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
            // Only a plain click opens the window; the other activation reasons are ignored here.
            if (reason == QSystemTrayIcon::Trigger)
                showWindow();
        });
        // The icon is set before show(), since a tray item needs one to be visible.
        applyToTray();
        m_tray->show();
    } else if (m_tray) {
        applyToTray();
    }
    rebuildMenu();
}

void StatusItemController::applyMenuStyle()
{
    // A new sheet repolishes the menu: only when the appearance changed.
    const QString sheet = StatusMenuStyle::menuStyleSheet(darkAppearance && darkAppearance());
    if (m_menu && m_menu->styleSheet() != sheet)
        m_menu->setStyleSheet(sheet);
}

void StatusItemController::applyToTray()
{
    m_tray->setIcon(QIcon(QPixmap::fromImage(iconImage(2))));
    m_tray->setToolTip(toolTip());
}

// Refills the menu from menuEntries(), turning each entry kind into an action. Without a menu it
// still updates the update action and emits menuRebuilt().
void StatusItemController::rebuildMenu()
{
    m_checkForUpdates.setEnabled(canCheckForUpdates && canCheckForUpdates());
    if (m_menu) {
        // clear() deletes the actions the menu owns. The three member actions have no parent, so
        // they are only taken out and can be added again below.
        m_menu->clear();
        for (const Entry &e : menuEntries()) {
            switch (e.kind) {
            case EntryKind::separator:
                m_menu->addSeparator();
                break;
            case EntryKind::command: {
                // Commands with a member action reuse it; the others, such as toggleRecording and
                // the settings pages, get null and a fresh action.
                QAction *action = e.command == Command::openMainWindow    ? &m_open
                                : e.command == Command::checkForUpdates   ? &m_checkForUpdates
                                : e.command == Command::quitCompletely    ? &m_quit
                                                                          : nullptr;
                if (!action) {
                    action = m_menu->addAction(e.title);
                    const Command c = e.command;
                    // The command is captured by value because the entry is gone by the time the
                    // action triggers.
                    connect(action, &QAction::triggered, this, [this, c] { choose(c); });
                } else {
                    // No connect here: the constructor made it, and a second one would run
                    // choose() twice for one click.
                    action->setText(e.title);
                    m_menu->addAction(action);
                }
                action->setEnabled(e.enabled);
                if (!e.shortcut.isEmpty())
                    action->setShortcut(QKeySequence(e.shortcut));
                break;
            }
            case EntryKind::event: {
                // The second line goes in the shortcut column, right-aligned.
                QAction *action = m_menu->addAction(e.subtitle.isEmpty() ? e.title : e.title + QLatin1Char('\t') + e.subtitle);
                // Only the id is kept, so choose() looks the event up again in the list as it is
                // when clicked.
                const QString id = e.eventId;
                connect(action, &QAction::triggered, this, [this, id] { choose(Command::openEvent, id); });
                if (e.provider)
                    action->setIcon(QIcon(QPixmap::fromImage(eventIcon(*e.provider, 2))));
                break;
            }
            case EntryKind::header:
            case EntryKind::sectionTitle:
            case EntryKind::placeholder:
            case EntryKind::info: {
                // Only the recording header takes the coloured label; the other text rows become
                // plain disabled actions.
                if (e.kind == EntryKind::header && e.alert) {
                    m_menu->addAction(alertHeader(e.title, m_menu.get()));
                    break;
                }
                QAction *action = m_menu->addAction(e.title);
                action->setEnabled(false);
                if (e.kind == EntryKind::header)
                    action->setFont(headerFont(action->font()));
                break;
            }
            }
        }
    }
    // An open menu grows from its corner when its entries change (a
    // recording starts, an event comes): keep it inside the screen.
    if (m_menu && m_menu->isVisible()) {
        // The size must be settled first, because the frame below is fitted from the menu's new
        // geometry.
        m_menu->adjustSize();
        if (const QScreen *screen = m_menu->screen())
            m_menu->setGeometry(fittedMenuFrame(m_menu->geometry(), screen->availableGeometry()));
    }
    emit menuRebuilt();
}

QFont StatusItemController::headerFont(QFont font)
{
    // A 10 pt menu font gives a 8.5 pt header.
    font.setPointSizeF(font.pointSizeF() * 0.85);
    font.setWeight(QFont::Medium);
    return font;
}

// Builds the row as a disabled widget action. Its parent is the menu, so the next clear() in
// rebuildMenu() deletes it.
QAction *StatusItemController::alertHeader(const QString &title, QMenu *menu)
{
    // A plain item has no colour of its own, so the menu draws a label of
    // ours in the alert red. A tray that exports its menu over D-Bus shows
    // the action's text instead, in the menu's own colour.
    auto *action = new QWidgetAction(menu);
    action->setText(title);
    action->setEnabled(false);
    auto *label = new QLabel(title);
    label->setObjectName(QStringLiteral("trayAlertHeader"));
    label->setFont(headerFont(menu->font()));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, StatusMenu::alertColor());
    label->setPalette(palette);
    // The left inset is the style's own menu margin plus 8: a style margin of 4 puts the text at
    // 12.
    label->setContentsMargins(menu->style()->pixelMetric(QStyle::PM_MenuHMargin, nullptr, menu) + 8, 3, 8, 3);
    // The action takes ownership of the label, so nothing else has to delete it.
    action->setDefaultWidget(label);
    return action;
}

void StatusItemController::showWindow()
{
    if (onOpen)
        onOpen();
}

// Returns whether the quit may go ahead. The confirmQuit hook decides alone when set; otherwise a
// modal dialog blocks until it is answered.
bool StatusItemController::askToQuit()
{
    if (confirmQuit)
        return confirmQuit();
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return true;
    QMessageBox box(QMessageBox::Warning, tr("Quit Velmora AI Viveravir completely?"),
                    tr("Quit Velmora AI Viveravir completely?"));
    box.setInformativeText(tr("Velmora will stop watching your calendar and won\u2019t detect or record meetings until "
                              "you open it again."));
    box.setStyleSheet(StatusMenuStyle::dialogStyleSheet(darkAppearance && darkAppearance()));
    box.setIconPixmap(QPixmap::fromImage(AppIcon::image(64)));
    box.setWindowIcon(QApplication::windowIcon());
    QPushButton *quit = box.addButton(tr("Quit Completely"), QMessageBox::AcceptRole);
    box.addButton(tr("Cancel"), QMessageBox::RejectRole);
    // Enter confirms the quit; Escape picks the reject button.
    box.setDefaultButton(quit);
    box.exec();
    // Cancelling or closing the dialog leaves another button, or none, as the clicked one, so the
    // answer is no.
    return box.clickedButton() == quit;
}

// Carries out one command. Every case but openEvent returns inside the switch; openEvent breaks
// out to the lookup below it.
void StatusItemController::choose(Command command, const QString &eventId)
{
    switch (command) {
    case Command::none:
        return;
    case Command::openMainWindow:
        showWindow();
        return;
    case Command::toggleRecording: {
        // The status is read at the click, not taken from the entry, so a menu built earlier
        // cannot start a recording that is already running.
        const auto status = m_recording ? std::optional(m_recording->status()) : std::nullopt;
        const ToggleDecision d = toggleRecording(status);
        // From idle the window comes up before the recording starts; a running or paused recording
        // is stopped without raising it.
        if (d.showsWindowFirst)
            showWindow();
        if (!m_recording)
            return;
        if (d.action == ToggleDecision::Action::stop)
            m_recording->stopRecording(RecordingState::RecordingEntryPoint::mainWindow);
        else if (d.action == ToggleDecision::Action::start)
            m_recording->startRecording(RecordingState::RecordingEntryPoint::mainWindow);
        return;
    }
    case Command::openSettings:
    case Command::openCalendarSettings:
        // The window is shown before the page is asked for, and is still shown when no
        // openSettingsPage hook is set.
        showWindow();
        if (openSettingsPage)
            openSettingsPage(QLatin1String(command == Command::openSettings ? MessageBus::openMeetingDetectionSettings
                                                                            : MessageBus::openCalendarSettings));
        return;
    case Command::checkForUpdates:
        if (checkForUpdates)
            checkForUpdates();
        return;
    case Command::quitCompletely:
        // The question comes first, and onQuit runs only after a yes.
        if (askToQuit() && onQuit)
            onQuit();
        return;
    case Command::openEvent:
        break;
    }

    // An event: it may have gone since the menu was built.
    if (eventId.isEmpty() || !sortedVisibleEvents || !openEvent) {
        showWindow();
        return;
    }
    // This local copy must live to the end of the method, as `it` points into it.
    const QList<UIComponents::CalendarEvent> events = sortedVisibleEvents();
    const auto it = std::find_if(events.begin(), events.end(), [&](const auto &e) { return e.id == eventId; });
    if (it == events.end()) {
        showWindow();
        return;
    }
    // The presenter decides from the current wall time whether to prepare a recording and whether
    // to open the link, so the same event can act differently from one click to the next.
    const auto action = UIComponents::MenuBarPresenter::action(eventId, events, wallNow());
    openEvent(GoogleCalendarStore::linkOf(*it), action.preparesRecording);
    if (action.opensLink) {
        // The note is opened before the meeting link, and an event without a meeting URL stops at
        // the note.
        if (const auto url = it->meetingURL(); url && openMeetingLink)
            openMeetingLink(*url);
    }
}
