#pragma once

#include <QJSValue>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QWindow>
#include <QtQml/qqmlregistration.h>
#include <functional>

class QKeyEvent;

// Offers every key press that reaches one window to a closure before the
// window hands it on; a closure that answers true swallows the key. Key
// releases and presses of modifier keys alone are never offered.
class KeyDownMonitor : public QObject
{
    Q_OBJECT
public:
    using OnKeyDown = std::function<bool(QKeyEvent *)>;

    explicit KeyDownMonitor(QObject *parent = nullptr);
    ~KeyDownMonitor() override;

    void setOnKeyDown(OnKeyDown onKeyDown) { m_onKeyDown = std::move(onKeyDown); }
    // Watches this window from now on (none: watches nothing). At most one
    // window is watched at a time.
    void setWindow(QWindow *window);
    QWindow *window() const { return m_window; }
    bool isInstalled() const { return !m_window.isNull(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QWindow> m_window;
    OnKeyDown m_onKeyDown;
};

// An invisible item that screens place in their window to handle its keys
// without taking focus. From QML, `keyDown` is a function taking
// {key, modifiers, text, isAutoRepeat} and answering whether it handled it.
// Keys are offered only while the item is visible, and not while a popup
// holds the keyboard.
class KeyDownHandler : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QJSValue keyDown READ keyDown WRITE setKeyDown NOTIFY keyDownChanged)

public:
    explicit KeyDownHandler(QQuickItem *parent = nullptr);

    QJSValue keyDown() const { return m_script; }
    void setKeyDown(const QJSValue &handler);
    // For C++ owners; replaces any script handler.
    void setHandler(KeyDownMonitor::OnKeyDown handler);

    const KeyDownMonitor &monitor() const { return m_monitor; }

signals:
    void keyDownChanged();

protected:
    void itemChange(ItemChange change, const ItemChangeData &data) override;

private:
    bool offered() const;
    bool callScript(QKeyEvent *event);

    KeyDownMonitor m_monitor;
    QJSValue m_script;
};
