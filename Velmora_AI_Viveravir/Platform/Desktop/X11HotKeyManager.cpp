#include "Platform/Desktop/X11HotKeyManager.h"

#include "Foundation/AppLog.h"

#include <QMetaObject>
#include <QPointer>
#include <QSocketNotifier>
#include <xcb/xcb.h>

namespace {

constexpr quint32 spaceKeysym = 0x0020;
// Alt is Mod1 on every layout the desktop ships.
constexpr quint16 chordMask = XCB_MOD_MASK_1;
// Caps Lock and Num Lock (Mod2) must not stop the chord: each combination is
// grabbed, and ignored when a press is matched.
constexpr quint16 lockMasks[] = {0, XCB_MOD_MASK_LOCK, XCB_MOD_MASK_2, XCB_MOD_MASK_LOCK | XCB_MOD_MASK_2};
constexpr quint16 consideredMask = XCB_MOD_MASK_SHIFT | XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1 | XCB_MOD_MASK_4;

quint8 keycodeFor(xcb_connection_t *conn, quint32 keysym)
{
    const xcb_setup_t *setup = xcb_get_setup(conn);
    const quint8 first = setup->min_keycode;
    const int count = setup->max_keycode - setup->min_keycode + 1;
    xcb_get_keyboard_mapping_reply_t *reply =
        xcb_get_keyboard_mapping_reply(conn, xcb_get_keyboard_mapping(conn, first, quint8(count)), nullptr);
    if (!reply)
        return 0;
    const xcb_keysym_t *syms = xcb_get_keyboard_mapping_keysyms(reply);
    const int per = reply->keysyms_per_keycode;
    quint8 found = 0;
    for (int i = 0; i < count && !found; ++i)
        if (per > 0 && syms[i * per] == keysym)
            found = quint8(first + i);
    free(reply);
    return found;
}

// Flushing only hands the requests to the socket. A round trip makes sure
// the server has carried them out, so a key this connection let go of can be
// grabbed at once by another connection (another program, or our own next
// manager).
void syncWithServer(xcb_connection_t *conn)
{
    free(xcb_get_input_focus_reply(conn, xcb_get_input_focus(conn), nullptr));
}

} // namespace

X11HotKeyManager::X11HotKeyManager(QByteArray display, QObject *parent)
    : HotKeyManager(parent), m_display(std::move(display))
{
    int screenNumber = 0;
    xcb_connection_t *conn = xcb_connect(m_display.isEmpty() ? nullptr : m_display.constData(), &screenNumber);
    if (xcb_connection_has_error(conn)) {
        xcb_disconnect(conn);
        return;
    }
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(conn));
    for (int i = 0; i < screenNumber && it.rem; ++i)
        xcb_screen_next(&it);
    if (!it.rem) {
        xcb_disconnect(conn);
        return;
    }
    m_conn = conn;
    m_root = it.data->root;
    m_keycode = keycodeFor(conn, spaceKeysym);
    m_notifier = std::make_unique<QSocketNotifier>(xcb_get_file_descriptor(conn), QSocketNotifier::Read);
    connect(m_notifier.get(), &QSocketNotifier::activated, this, &X11HotKeyManager::readEvents);
}

X11HotKeyManager::~X11HotKeyManager()
{
    m_notifier.reset();
    if (!m_conn)
        return;
    // The server drops a closed connection's grabs only when it notices the
    // close; let go first so the key is free when this returns.
    if (m_registered) {
        for (quint16 extra : lockMasks)
            xcb_ungrab_key(m_conn, m_keycode, m_root, chordMask | extra);
        syncWithServer(m_conn);
    }
    xcb_disconnect(m_conn);
}

void X11HotKeyManager::fail(const QString &why, int errorCode)
{
    m_registered = false;
    m_error = why;
    if (m_failureLog)
        m_failureLog(errorCode);
    else
        AppLog::log(AppLog::Category::app, QStringLiteral("quick-capture hot key not registered: ") + why,
                    AppLog::Level::Error);
    emit registrationChanged();
}

void X11HotKeyManager::registerHotKey()
{
    if (m_registered)
        return;
    if (!m_conn)
        return fail(tr("No X display is reachable, so Alt+Space cannot be used."));
    if (!m_keycode)
        return fail(tr("The keyboard has no Space key the desktop knows of."));
    bool held = false;
    int errorCode = 0;
    for (quint16 extra : lockMasks) {
        const xcb_void_cookie_t cookie = xcb_grab_key_checked(m_conn, 1, m_root, chordMask | extra, m_keycode,
                                                              XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
        if (xcb_generic_error_t *error = xcb_request_check(m_conn, cookie)) {
            held = true;
            errorCode = error->error_code;
            free(error);
        }
    }
    if (held) {
        for (quint16 extra : lockMasks)
            xcb_ungrab_key(m_conn, m_keycode, m_root, chordMask | extra);
        syncWithServer(m_conn);
        readEvents();
        return fail(tr("Another program already uses Alt+Space."), errorCode);
    }
    xcb_flush(m_conn);
    m_registered = true;
    m_error.clear();
    emit registrationChanged();
    readEvents(); // events that arrived with the replies wait in the queue
}

void X11HotKeyManager::unregisterHotKey()
{
    if (!m_registered || !m_conn)
        return;
    for (quint16 extra : lockMasks)
        xcb_ungrab_key(m_conn, m_keycode, m_root, chordMask | extra);
    syncWithServer(m_conn);
    m_registered = false;
    emit registrationChanged();
    readEvents(); // what came in during the round trip waits in xcb's queue
}

void X11HotKeyManager::readEvents()
{
    if (!m_conn)
        return;
    while (xcb_generic_event_t *event = xcb_poll_for_event(m_conn)) {
        const bool press = (event->response_type & 0x7f) == XCB_KEY_PRESS;
        if (press && m_registered) {
            const auto *key = reinterpret_cast<xcb_key_press_event_t *>(event);
            if (key->detail == m_keycode && (key->state & consideredMask) == chordMask) {
                emit pressed();
                QPointer<X11HotKeyManager> self(this);
                QMetaObject::invokeMethod(this, [self] {
                    if (self && self->m_onHotKey)
                        self->m_onHotKey();
                }, Qt::QueuedConnection);
            }
        }
        free(event);
    }
    if (xcb_connection_has_error(m_conn)) {
        // The display went away: nothing more will come.
        m_notifier.reset();
        const bool was = m_registered;
        m_registered = false;
        if (was)
            emit registrationChanged();
    }
}
