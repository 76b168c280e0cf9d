/*
 * Watches two keys through a private X connection and reports them by callback. start() opens the
 * connection, resolves the key names to key codes, selects raw key events on the root window and
 * hooks the socket into the event loop; readEvents() then drains the queue and compares key codes.
 * A callback may call stop(), so readEvents() checks m_display before each event. stop() can be
 * called repeatedly, and start() can be called again after it.
 */
#include "Platform/Dictation/X11KeyEventSource.h"

#include "Foundation/AppLog.h"

#include <QSocketNotifier>

#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>
#include <X11/keysym.h>

X11KeyEventSource::X11KeyEventSource(QString holdKeysym, QByteArray display)
    : m_holdKeysym(holdKeysym.isEmpty() ? QString::fromLatin1(HoldKeys::defaultKeysym) : std::move(holdKeysym)),
      m_displayName(std::move(display))
{
}

X11KeyEventSource::~X11KeyEventSource()
{
    stop();
}

bool X11KeyEventSource::start()
{
    if (m_display)
        return true;
    Display *display = XOpenDisplay(m_displayName.isEmpty() ? nullptr : m_displayName.constData());
    if (!display) {
        AppLog::log(AppLog::Category::dictation, QStringLiteral("hold key: no X display to watch"), AppLog::Level::Error);
        return false;
    }
    int event = 0, error = 0;
    int major = 2, minor = 2;
    if (!XQueryExtension(display, "XInputExtension", &m_xiOpcode, &event, &error)
        || XIQueryVersion(display, &major, &minor) != Success) {
        AppLog::log(AppLog::Category::dictation, QStringLiteral("hold key: the X server has no raw key events"),
                    AppLog::Level::Error);
        XCloseDisplay(display);
        return false;
    }
    const QByteArray keysymName = m_holdKeysym.toLatin1();
    KeySym keysym = XStringToKeysym(keysymName.constData());
    if (keysym == NoSymbol)
        keysym = XK_Control_R;
    m_holdKeycode = XKeysymToKeycode(display, keysym);
    m_escapeKeycode = XKeysymToKeycode(display, XK_Escape);
    // Zero means the symbol is on no key, so the hold key could never fire. A missing Escape key
    // is tolerated: its code 0 matches no real key, as X key codes start at 8.
    if (m_holdKeycode == 0) {
        AppLog::log(AppLog::Category::dictation, QStringLiteral("hold key: no key on this keyboard for ") + m_holdKeysym,
                    AppLog::Level::Error);
        XCloseDisplay(display);
        return false;
    }

    unsigned char bits[XIMaskLen(XI_LASTEVENT)] = {};
    XISetMask(bits, XI_RawKeyPress);
    XISetMask(bits, XI_RawKeyRelease);
    XIEventMask mask;
    mask.deviceid = XIAllMasterDevices;
    mask.mask_len = sizeof(bits);
    mask.mask = bits;
    XISelectEvents(display, DefaultRootWindow(display), &mask, 1);
    XFlush(display);

    // Set only once the steps that can fail are done, so isRunning() stays false after a failed
    // start.
    m_display = display;
    m_notifier = std::make_unique<QSocketNotifier>(ConnectionNumber(display), QSocketNotifier::Read);
    QObject::connect(m_notifier.get(), &QSocketNotifier::activated, m_notifier.get(), [this] { readEvents(); });
    // Events that arrived with the replies above are already queued.
    readEvents();
    return true;
}

void X11KeyEventSource::stop()
{
    // stop() may run inside the notifier's own signal (from a callback).
    if (m_notifier) {
        // The notifier is silenced before the connection closes, because it watches that
        // connection's descriptor.
        m_notifier->setEnabled(false);
        m_notifier.release()->deleteLater();
    }
    if (m_display) {
        XCloseDisplay(m_display);
        m_display = nullptr;
    }
}

void X11KeyEventSource::readEvents()
{
    while (m_display && XPending(m_display) > 0) {
        XEvent event;
        XNextEvent(m_display, &event);
        XGenericEventCookie *cookie = &event.xcookie;
        // The order matters: XGetEventData() runs only for this extension's events, and each
        // success must be paired with XFreeEventData().
        if (cookie->type != GenericEvent || cookie->extension != m_xiOpcode || !XGetEventData(m_display, cookie))
            continue;
        const int type = cookie->evtype;
        const auto *raw = static_cast<const XIRawEvent *>(cookie->data);
        const unsigned keycode = unsigned(raw->detail);
        // The needed fields are copied out by now, and the data is freed before a callback can
        // close the display.
        XFreeEventData(m_display, cookie);
        // A callback may stop this source; nothing below touches it then.
        if (keycode == m_holdKeycode && (type == XI_RawKeyPress || type == XI_RawKeyRelease)) {
            if (onHoldKey)
                onHoldKey(type == XI_RawKeyPress);
        } else if (keycode == m_escapeKeycode && type == XI_RawKeyPress && m_watchesEscape) {
            if (onEscape)
                onEscape();
        }
    }
}
