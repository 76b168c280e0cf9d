/*
 * Filters the held window's events: attach() installs the filter, eventFilter() takes over its
 * close requests and turns them into hiding or quitting, and showMainWindow() undoes the hiding.
 * Hiding and showing both go through setActivationPolicy(), which signals only a real switch. The
 * window is held weakly, so a destroyed one reads as null.
 */
#include "MainWindowController.h"

#include <QCloseEvent>
#include <QGuiApplication>

MainWindowController::MainWindowController(Hooks hooks, QObject *parent)
    : QObject(parent)
    , m_hooks(std::move(hooks))
{
}

void MainWindowController::attach(QWindow *window)
{
    if (!window || window == m_window)
        return;
    if (m_window)
        m_window->removeEventFilter(this);
    m_window = window;
    window->installEventFilter(this);
}

bool MainWindowController::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Close && watched == m_window) {
        // The close is refused and goes no further, so the window survives to be shown again.
        event->ignore();
        if (m_hooks.trayAvailable && m_hooks.trayAvailable()) {
            hideMainWindowToMenuBar(m_window);
        } else if (m_hooks.quit) {
            m_hooks.quit();
        }
        return true;
    }
    return QObject::eventFilter(watched, event);
}

bool MainWindowController::hideMainWindowToMenuBar(QWindow *window)
{
    if (window)
        window->hide();
    setActivationPolicy(ActivationPolicy::accessory);
    if (m_hooks.track)
        m_hooks.track(QStringLiteral("Dranivo App Closed"), {});
    return false;
}

void MainWindowController::showMainWindow()
{
    setActivationPolicy(ActivationPolicy::regular);
    QWindow *target = m_window;
    // With no window held, or one already destroyed, the first ordinary top-level window or dialog
    // is used.
    if (!target) {
        // Panels (tool windows, pop-ups) never count as the main window.
        for (QWindow *candidate : QGuiApplication::topLevelWindows()) {
            const Qt::WindowType type = candidate->type();
            if (type == Qt::Window || type == Qt::Dialog) {
                target = candidate;
                break;
            }
        }
    }
    if (!target)
        return;
    target->show();
    target->raise();
    target->requestActivate();
}

void MainWindowController::closeKeyWindow()
{
    // For the held window this close comes back through eventFilter(), so it hides or quits there.
    if (QWindow *focused = QGuiApplication::focusWindow())
        focused->close();
}

void MainWindowController::setActivationPolicy(ActivationPolicy policy)
{
    if (m_policy == policy)
        return;
    m_policy = policy;
    emit activationPolicyChanged();
}
