/*
 * Watches key presses on a window and offers them to a handler before the window handles them. The
 * item keeps its monitor on whichever window it is shown in; the monitor filters that window's
 * events and calls either a script function or a C++ handler, whose answer decides whether the
 * press goes further.
 */
#include "KeyDownHandler.h"

#include "Shortcuts/KeyChord.h"

#include <QJSEngine>
#include <QKeyEvent>
#include <QQuickWindow>
#include <QtQml/qqml.h>

KeyDownMonitor::KeyDownMonitor(QObject *parent)
    : QObject(parent)
{
}

KeyDownMonitor::~KeyDownMonitor() { setWindow(nullptr); }

void KeyDownMonitor::setWindow(QWindow *window)
{
    if (m_window == window)
        return;
    // The old window loses the filter first, so one monitor never watches two windows.
    if (m_window)
        m_window->removeEventFilter(this);
    m_window = window;
    if (m_window)
        m_window->installEventFilter(this);
}

bool KeyDownMonitor::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress || watched != m_window.data() || !m_onKeyDown)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    // A modifier pressed alone is not offered to the handler.
    if (KeyChord::isModifierKey(key->key()))
        return false;
    // True stops the event here; false lets the window receive it.
    return m_onKeyDown(key);
}

KeyDownHandler::KeyDownHandler(QQuickItem *parent)
    : QQuickItem(parent)
{
    // Draws nothing and takes no input: it only watches its window.
    setFlag(ItemHasContents, false);
    setAcceptedMouseButtons(Qt::NoButton);
    m_monitor.setOnKeyDown([this](QKeyEvent *e) { return callScript(e); });
}

void KeyDownHandler::setOnKeyDown(const QJSValue &handler)
{
    m_script = handler;
    // Installed again because setHandler may have replaced the script route with a C++ handler.
    m_monitor.setOnKeyDown([this](QKeyEvent *e) { return callScript(e); });
    emit onKeyDownChanged();
}

void KeyDownHandler::setHandler(KeyDownMonitor::OnKeyDown handler)
{
    m_script = QJSValue();
    m_monitor.setOnKeyDown(std::move(handler));
}

bool KeyDownHandler::callScript(QKeyEvent *event)
{
    if (!m_script.isCallable())
        return false;
    QJSEngine *engine = qjsEngine(this);
    if (!engine)
        return false;
    QJSValue arg = engine->newObject();
    arg.setProperty(QStringLiteral("key"), event->key());
    arg.setProperty(QStringLiteral("modifiers"), int(event->modifiers()));
    arg.setProperty(QStringLiteral("text"), event->text());
    arg.setProperty(QStringLiteral("isAutoRepeat"), event->isAutoRepeat());
    const QJSValue answer = m_script.call({arg});
    // Anything but a boolean true, including undefined or a script error, leaves the press
    // unhandled.
    return answer.isBool() && answer.toBool();
}

void KeyDownHandler::itemChange(ItemChange change, const ItemChangeData &data)
{
    QQuickItem::itemChange(change, data);
    // The window is null when the item leaves a scene, which detaches the monitor.
    if (change == ItemSceneChange)
        m_monitor.setWindow(data.window);
}
