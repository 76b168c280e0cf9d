#include "Platform/Dictation/X11TextInserter.h"

#include "Foundation/AppLog.h"

#include <QSet>
#include <QSocketNotifier>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <unistd.h>

namespace {

Atom atom(Display *display, const char *name)
{
    return XInternAtom(display, name, False);
}

// One 32-bit property of a window (a window id or a number); 0 when absent.
unsigned long cardinalProperty(Display *display, Window window, Atom property, Atom type)
{
    Atom actualType = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char *data = nullptr;
    unsigned long value = 0;
    if (XGetWindowProperty(display, window, property, 0, 1, False, type, &actualType, &format, &count, &after, &data)
            == Success
        && data && format == 32 && count == 1)
        value = *reinterpret_cast<unsigned long *>(data);
    if (data)
        XFree(data);
    return value;
}

} // namespace

bool TerminalApplications::isTerminal(const QString &identifier)
{
    static const QSet<QString> terminals = {
        QStringLiteral("xterm"),          QStringLiteral("uxterm"),         QStringLiteral("gnome-terminal"),
        QStringLiteral("gnome-terminal-server"), QStringLiteral("konsole"), QStringLiteral("xfce4-terminal"),
        QStringLiteral("terminator"),     QStringLiteral("tilix"),          QStringLiteral("alacritty"),
        QStringLiteral("kitty"),          QStringLiteral("urxvt"),          QStringLiteral("rxvt"),
        QStringLiteral("st-256color"),    QStringLiteral("lxterminal"),     QStringLiteral("mate-terminal"),
        QStringLiteral("terminology"),    QStringLiteral("org.wezfurlong.wezterm"), QStringLiteral("foot"),
        QStringLiteral("qterminal"),      QStringLiteral("kgx"),            QStringLiteral("org.gnome.console"),
        QStringLiteral("ptyxis"),         QStringLiteral("guake"),          QStringLiteral("tilda"),
    };
    return terminals.contains(identifier.toLower());
}

X11TextInserter::X11TextInserter(QByteArray display, QString holdKeysym)
    : m_displayName(std::move(display)), m_holdKeysym(std::move(holdKeysym))
{
}

X11TextInserter::~X11TextInserter()
{
    m_notifier.reset();
    if (m_display) {
        if (m_window)
            XDestroyWindow(m_display, m_window);
        XCloseDisplay(m_display);
    }
}

bool X11TextInserter::connect()
{
    if (m_display)
        return true;
    m_display = XOpenDisplay(m_displayName.isEmpty() ? nullptr : m_displayName.constData());
    if (!m_display)
        return false;
    m_window = XCreateSimpleWindow(m_display, DefaultRootWindow(m_display), -10, -10, 1, 1, 0, 0, 0);
    m_notifier = std::make_unique<QSocketNotifier>(ConnectionNumber(m_display), QSocketNotifier::Read);
    QObject::connect(m_notifier.get(), &QSocketNotifier::activated, m_notifier.get(), [this] { readEvents(); });
    return true;
}

unsigned long X11TextInserter::focusedClient()
{
    Window root = DefaultRootWindow(m_display);
    // A window manager names the active window; without one the focus is
    // the window itself.
    Window window = cardinalProperty(m_display, root, atom(m_display, "_NET_ACTIVE_WINDOW"), XA_WINDOW);
    if (!window) {
        int revert = 0;
        XGetInputFocus(m_display, &window, &revert);
    }
    // Walk up to the window that carries a class (the client's top level).
    while (window && window != PointerRoot && window != root) {
        XClassHint hint{};
        if (XGetClassHint(m_display, window, &hint)) {
            XFree(hint.res_name);
            XFree(hint.res_class);
            return window;
        }
        Window rootReturn = 0, parent = 0;
        Window *children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(m_display, window, &rootReturn, &parent, &children, &count))
            return 0;
        if (children)
            XFree(children);
        window = parent;
    }
    return 0;
}

std::optional<FrontmostApplication> X11TextInserter::frontmostApplication()
{
    if (!connect())
        return std::nullopt;
    const Window window = focusedClient();
    if (!window)
        return std::nullopt;
    XClassHint hint{};
    if (!XGetClassHint(m_display, window, &hint))
        return std::nullopt;
    FrontmostApplication app;
    const QString className = QString::fromLocal8Bit(hint.res_class ? hint.res_class : "");
    const QString instance = QString::fromLocal8Bit(hint.res_name ? hint.res_name : "");
    XFree(hint.res_name);
    XFree(hint.res_class);
    app.name = className.isEmpty() ? instance : className;
    app.identifier = app.name.toLower();
    app.isThisProcess = cardinalProperty(m_display, window, atom(m_display, "_NET_WM_PID"), XA_CARDINAL)
                        == static_cast<unsigned long>(::getpid());
    if (app.identifier.isEmpty())
        return std::nullopt;
    return app;
}

bool X11TextInserter::canSendKeystrokes()
{
    if (!connect())
        return false;
    int event = 0, error = 0, major = 0, minor = 0;
    return XTestQueryExtension(m_display, &event, &error, &major, &minor);
}

void X11TextInserter::setClipboardText(const QString &text)
{
    if (!connect())
        return;
    m_clipboard = text.toUtf8();
    XSetSelectionOwner(m_display, atom(m_display, "CLIPBOARD"), m_window, CurrentTime);
    m_owns = XGetSelectionOwner(m_display, atom(m_display, "CLIPBOARD")) == m_window;
    XFlush(m_display);
}

bool X11TextInserter::sendPasteKeystroke()
{
    if (!canSendKeystrokes())
        return false;
    const bool holdIsLeft = m_holdKeysym == QLatin1String("Control_L");
    const KeyCode control = XKeysymToKeycode(m_display, holdIsLeft ? XK_Control_R : XK_Control_L);
    const bool holdIsLeftShift = m_holdKeysym == QLatin1String("Shift_L");
    const KeyCode shift = XKeysymToKeycode(m_display, holdIsLeftShift ? XK_Shift_R : XK_Shift_L);
    const KeyCode v = XKeysymToKeycode(m_display, XK_v);
    if (!control || !v)
        return false;
    const auto app = frontmostApplication();
    const bool withShift = app && TerminalApplications::isTerminal(app->identifier) && shift;
    bool sent = XTestFakeKeyEvent(m_display, control, True, CurrentTime);
    if (withShift)
        sent = XTestFakeKeyEvent(m_display, shift, True, CurrentTime) && sent;
    sent = XTestFakeKeyEvent(m_display, v, True, CurrentTime) && sent;
    sent = XTestFakeKeyEvent(m_display, v, False, CurrentTime) && sent;
    if (withShift)
        sent = XTestFakeKeyEvent(m_display, shift, False, CurrentTime) && sent;
    sent = XTestFakeKeyEvent(m_display, control, False, CurrentTime) && sent;
    // A reply proves the server took the requests.
    XSync(m_display, False);
    return sent;
}

void X11TextInserter::readEvents()
{
    while (m_display && XPending(m_display) > 0) {
        XEvent event;
        XNextEvent(m_display, &event);
        if (event.type == SelectionClear) {
            m_owns = false;
            continue;
        }
        if (event.type != SelectionRequest)
            continue;
        const XSelectionRequestEvent &request = event.xselectionrequest;
        XSelectionEvent reply{};
        reply.type = SelectionNotify;
        reply.display = request.display;
        reply.requestor = request.requestor;
        reply.selection = request.selection;
        reply.target = request.target;
        reply.time = request.time;
        reply.property = None;
        const Atom utf8 = atom(m_display, "UTF8_STRING");
        const Atom targets = atom(m_display, "TARGETS");
        const Atom textPlain = atom(m_display, "text/plain;charset=utf-8");
        // Old clients leave the property empty and mean the target's name.
        const Atom property = request.property == None ? request.target : request.property;
        if (m_owns && request.selection == atom(m_display, "CLIPBOARD")) {
            if (request.target == targets) {
                const Atom offered[] = {targets, utf8, textPlain, XA_STRING};
                XChangeProperty(m_display, request.requestor, property, XA_ATOM, 32, PropModeReplace,
                                reinterpret_cast<const unsigned char *>(offered), 4);
                reply.property = property;
            } else if (request.target == utf8 || request.target == textPlain || request.target == XA_STRING) {
                const QByteArray data = request.target == XA_STRING ? QString::fromUtf8(m_clipboard).toLatin1() : m_clipboard;
                XChangeProperty(m_display, request.requestor, property, request.target, 8, PropModeReplace,
                                reinterpret_cast<const unsigned char *>(data.constData()), data.size());
                reply.property = property;
            }
        }
        XSendEvent(m_display, request.requestor, False, 0, reinterpret_cast<XEvent *>(&reply));
        XFlush(m_display);
    }
}
