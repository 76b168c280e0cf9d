#include "Shortcuts/KeyDownHandler.h"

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
    if (KeyChord::isModifierKey(key->key()))
        return false;
    return m_onKeyDown(key);
}

KeyDownHandler::KeyDownHandler(QQuickItem *parent)
    : QQuickItem(parent)
{
    // Draws nothing and takes no input: it only watches its window.
    setFlag(ItemHasContents, false);
    setAcceptedMouseButtons(Qt::NoButton);
    m_monitor.setOnKeyDown([this](QKeyEvent *e) { return offered() && callScript(e); });
}

bool KeyDownHandler::offered() const
{
    // A screen kept in the window but hidden (a page under another) is not
    // on screen and hears nothing.
    if (!isVisible())
        return false;
    // A popup or menu holding the keyboard is a window of its own to the
    // user, even though Qt Quick draws it in this one's overlay: its keys
    // are its own.
    const QQuickWindow *w = window();
    for (const QQuickItem *item = w ? w->activeFocusItem() : nullptr; item; item = item->parentItem())
        if (item->inherits("QQuickPopupItem") || item->inherits("QQuickOverlay"))
            return false;
    return true;
}

void KeyDownHandler::setKeyDown(const QJSValue &handler)
{
    m_script = handler;
    m_monitor.setOnKeyDown([this](QKeyEvent *e) { return offered() && callScript(e); });
    emit keyDownChanged();
}

void KeyDownHandler::setHandler(KeyDownMonitor::OnKeyDown handler)
{
    m_script = QJSValue();
    m_monitor.setOnKeyDown([this, handler = std::move(handler)](QKeyEvent *e) { return offered() && handler && handler(e); });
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
    return answer.isBool() && answer.toBool();
}

void KeyDownHandler::itemChange(ItemChange change, const ItemChangeData &data)
{
    QQuickItem::itemChange(change, data);
    if (change == ItemSceneChange)
        m_monitor.setWindow(data.window);
}
