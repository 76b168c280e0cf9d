#pragma once

#include "Platform/Desktop/HotKeyManager.h"

#include <QByteArray>
#include <memory>

class QSocketNotifier;
struct xcb_connection_t;

// Alt+Space as an X11 key grab on the root window. The manager keeps a
// connection of its own to the display, so the grab works whatever Qt's
// platform is (X11, or XWayland beside a Wayland session), and reads its key
// presses from that connection on the main thread. Each press runs the
// handler in a later turn of the event loop.
class X11HotKeyManager final : public HotKeyManager
{
    Q_OBJECT

public:
    // `display` as in $DISPLAY; empty means the environment's.
    explicit X11HotKeyManager(QByteArray display = {}, QObject *parent = nullptr);
    ~X11HotKeyManager() override;

    void registerHotKey() override;
    void unregisterHotKey() override;
    void setHandler(std::function<void()> onHotKey) override { m_onHotKey = std::move(onHotKey); }
    bool isRegistered() const override { return m_registered; }
    QString registrationError() const override { return m_error; }

    // Who writes a failed registration down, given the X error's code (0
    // when no display or Space key was there to grab); by default the
    // application log.
    void setFailureLog(std::function<void(int errorCode)> log) { m_failureLog = std::move(log); }

    // Whether an X display could be reached at all.
    bool hasDisplay() const { return m_conn != nullptr; }

signals:
    // A press of the hot key reached the manager (before the handler runs).
    void pressed();

private:
    void readEvents();
    void fail(const QString &why, int errorCode = 0);

    QByteArray m_display;
    xcb_connection_t *m_conn = nullptr;
    quint32 m_root = 0;
    quint8 m_keycode = 0;
    bool m_registered = false;
    QString m_error;
    std::unique_ptr<QSocketNotifier> m_notifier;
    std::function<void()> m_onHotKey;
    std::function<void(int)> m_failureLog;
};
