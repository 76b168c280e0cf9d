/*
 * Puts text on the clipboard and into the focused window through one X connection, opened on first
 * need. frontmostApplication() describes the target, setClipboardText() claims the selections, and
 * paste() picks direct insertion, a faked key chord or typing. A chord makes the target ask for
 * the selection, so setClipboardText() must come before paste(). Unless Qt's clipboard is in use,
 * readEvents() answers those requests; it is driven by a socket notifier, by a timer while a
 * selection is owned, and by direct calls after round trips. focusedClient() and sendChord() rely
 * on their callers to have connected.
 */
#include "Platform/Dictation/X11TextInserter.h"

#include "Platform/Dictation/FocusedFieldInsertion.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHash>
#include <QSet>
#include <QSocketNotifier>
#include <QTimer>
#include <QVector>

#include <algorithm>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <unistd.h>

namespace {

// False makes the server create a missing name, so callers need no check for an absent atom. The
// call can be a round trip, which may queue events without the socket turning readable again.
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
    // Xlib delivers format-32 data as an array of unsigned long, even where that type has 64 bits,
    // so it must not be read as a 32-bit integer. The requested length of 1 is one 32-bit unit.
    if (XGetWindowProperty(display, window, property, 0, 1, False, type, &actualType, &format, &count, &after, &data)
            == Success
        && data && format == 32 && count == 1)
        value = *reinterpret_cast<unsigned long *>(data);
    // Data can be allocated even when the type or count did not match, so it is freed on each
    // path.
    if (data)
        XFree(data);
    return value;
}

// The key symbol that types one character; 0 for control characters.
KeySym keysymFor(char32_t c)
{
    // Newline and tab are picked out before the control range below, which would drop them.
    if (c == U'\n')
        return XK_Return;
    if (c == U'\t')
        return XK_Tab;
    if (c < 0x20 || (c >= 0x7f && c < 0xa0))
        return 0;
    // In the Latin-1 range the key symbol equals the code point: U+00E9 gives 0xE9.
    if (c < 0x100)
        return KeySym(c);
    // Other characters use X's Unicode range, the code point with 0x01000000 added: the euro sign,
    // U+20AC, gives 0x010020AC.
    return KeySym(0x01000000 | c);
}

// The server's keyboard map as it is now (a cached one may predate a
// change another client made).
class KeyboardMap
{
public:
    explicit KeyboardMap(Display *display)
    {
        XDisplayKeycodes(display, &m_min, &m_max);
        // The reply is one flat array with m_perCode symbols for each code from m_min to m_max. It
        // is null on failure, so check isValid() before find() or spare().
        m_symbols = XGetKeyboardMapping(display, KeyCode(m_min), m_max - m_min + 1, &m_perCode);
    }
    ~KeyboardMap()
    {
        if (m_symbols)
            XFree(m_symbols);
    }
    // The destructor frees m_symbols, so a copy would free the same array twice.
    KeyboardMap(const KeyboardMap &) = delete;
    KeyboardMap &operator=(const KeyboardMap &) = delete;

    bool isValid() const { return m_symbols != nullptr; }
    // The key that gives `symbol` on its first level, else on its second
    // (with Shift); 0 when no key does.
    KeyCode find(KeySym symbol, bool *shifted = nullptr) const
    {
        // The level is the outer loop, so a key that gives the symbol without Shift wins over a
        // lower code that needs it: with the symbol shifted on code 20 and plain on code 90, the
        // result is 90.
        for (int level = 0; level < std::min(m_perCode, 2); ++level) {
            for (int code = m_min; code <= m_max; ++code) {
                if (at(code, level) == symbol) {
                    if (shifted)
                        *shifted = level == 1;
                    return KeyCode(code);
                }
            }
        }
        return 0;
    }
    // Key codes with no symbol at all: free to map for typing.
    QVector<unsigned char> spare() const
    {
        QVector<unsigned char> codes;
        for (int code = m_min; code <= m_max; ++code) {
            bool empty = true;
            // All levels count here, not just the two that find() reads, because remapping a key
            // with a symbol only on a higher level would take that symbol from the user.
            for (int level = 0; level < m_perCode && empty; ++level)
                empty = at(code, level) == NoSymbol;
            if (empty)
                codes.append(static_cast<unsigned char>(code));
        }
        return codes;
    }

private:
    // With m_min 8 and 7 symbols per code, code 38 at level 1 is entry (38 - 8) * 7 + 1 = 211.
    KeySym at(int code, int level) const { return m_symbols[(code - m_min) * m_perCode + level]; }

    int m_min = 0;
    int m_max = 0;
    int m_perCode = 0;
    KeySym *m_symbols = nullptr;
};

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
        QStringLiteral("xvt"),            QStringLiteral("aterm"),          QStringLiteral("eterm"),
    };
    // The lookup lowers its argument, so an entry with a capital letter would never match.
    return terminals.contains(identifier.toLower());
}

PasteMethod TerminalApplications::pasteMethod(const QString &identifier)
{
    // The xterm family binds no Ctrl chord to paste: Ctrl+V and
    // Ctrl+Shift+V both arrive as a literal ^V. Shift+Insert pastes the
    // primary selection there.
    static const QSet<QString> shiftInsert = {
        QStringLiteral("xterm"), QStringLiteral("uxterm"), QStringLiteral("urxvt"),
        QStringLiteral("rxvt"),  QStringLiteral("aterm"),  QStringLiteral("eterm"),
    };
    // Nothing pastes from the keyboard there.
    static const QSet<QString> typed = {QStringLiteral("xvt")};
    const QString id = identifier.toLower();
    // These two tests must precede isTerminal(): "xvt" and the xterm family are in its list as
    // well and would otherwise get Ctrl+Shift+V. A class in none of the sets gets plain Ctrl+V.
    if (typed.contains(id))
        return PasteMethod::typing;
    if (shiftInsert.contains(id))
        return PasteMethod::shiftInsert;
    return isTerminal(id) ? PasteMethod::controlShiftV : PasteMethod::controlV;
}

X11TextInserter::X11TextInserter(QByteArray display, QString holdKeysym)
    : m_displayName(std::move(display)), m_holdKeysym(std::move(holdKeysym))
{
}

X11TextInserter::~X11TextInserter()
{
    // The notifier goes while its descriptor is still open. The borrowed keys must be restored
    // before the connection closes, since the keyboard map belongs to the server and would keep
    // them after this client has gone.
    m_notifier.reset();
    if (m_display) {
        restoreSpareKeys();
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
    // X gives selections to windows, so this one exists to own them and is not mapped onto the
    // screen.
    m_window = XCreateSimpleWindow(m_display, DefaultRootWindow(m_display), -10, -10, 1, 1, 0, 0, 0);
    m_notifier = std::make_unique<QSocketNotifier>(ConnectionNumber(m_display), QSocketNotifier::Read);
    QObject::connect(m_notifier.get(), &QSocketNotifier::activated, m_notifier.get(), [this] { readEvents(); });
    // Round trips can move a request into Xlib's queue and leave the socket quiet, so the notifier
    // alone could miss it. This timer looks at the queue every 100 ms, but runs only while a
    // selection is owned.
    m_selectionPoll = std::make_unique<QTimer>();
    m_selectionPoll->setInterval(100);
    QObject::connect(m_selectionPoll.get(), &QTimer::timeout, m_selectionPoll.get(), [this] { readEvents(); });
    return true;
}

bool X11TextInserter::usesQtClipboard() const
{
    // Qt's clipboard serves only the display Qt itself is connected to. With DISPLAY at ":0", an
    // inserter made for ":1" must own the selections through its own connection; the names are
    // compared as plain text.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance())
        || QGuiApplication::platformName() != QLatin1String("xcb"))
        return false;
    return m_displayName.isEmpty() || m_displayName == qgetenv("DISPLAY");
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
        if (window == PointerRoot) {
            // Keys go to the window under the pointer.
            Window rootReturn = 0, child = 0;
            int rx = 0, ry = 0, wx = 0, wy = 0;
            unsigned mask = 0;
            if (!XQueryPointer(m_display, root, &rootReturn, &child, &rx, &ry, &wx, &wy, &mask))
                return 0;
            window = child;
        }
    }
    // Walk up to the window that carries a class (the client's top level).
    while (window && window != PointerRoot && window != root) {
        XClassHint hint{};
        // Only the presence of a class matters here; Xlib allocated both strings, so they are
        // freed at once and frontmostApplication() reads them again.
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
    // Reached when nothing has the focus, when the pointer is over no child of the root, or when
    // no window below the root on the way up has a class. The caller takes 0 as no application.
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
    // The instance name stands in for an empty class, so the identifier is empty only when both
    // are. "XTerm" becomes the name and "xterm" the identifier that pasteMethod() looks up.
    app.name = className.isEmpty() ? instance : className;
    app.identifier = app.name.toLower();
    // A window without the property yields 0, which is no process's own id here, so it counts as
    // another application and gets key events.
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
    // XTest provides the faked key events; without it neither a chord nor typing is possible.
    return XTestQueryExtension(m_display, &event, &error, &major, &minor);
}

void X11TextInserter::setClipboardText(const QString &text)
{
    if (usesQtClipboard()) {
        QClipboard *clipboard = QGuiApplication::clipboard();
        clipboard->setText(text, QClipboard::Clipboard);
        // The xterm family pastes the primary selection.
        if (clipboard->supportsSelection())
            clipboard->setText(text, QClipboard::Selection);
        return;
    }
    if (!connect())
        return;
    // The text is stored before ownership is claimed, because requests are answered from it as
    // soon as a selection is ours. One copy serves both selections.
    m_clipboard = text.toUtf8();
    XSetSelectionOwner(m_display, atom(m_display, "CLIPBOARD"), m_window, CurrentTime);
    XSetSelectionOwner(m_display, XA_PRIMARY, m_window, CurrentTime);
    // XSetSelectionOwner() reports no result, so the server is asked who owns each selection now.
    // The two flags can differ, and readEvents() refuses requests for a selection that is not
    // owned.
    m_ownsClipboard = XGetSelectionOwner(m_display, atom(m_display, "CLIPBOARD")) == m_window;
    m_ownsPrimary = XGetSelectionOwner(m_display, XA_PRIMARY) == m_window;
    XFlush(m_display);
    if (m_ownsClipboard || m_ownsPrimary)
        m_selectionPoll->start();
    readEvents(); // what the round trips above queued
}

QString X11TextInserter::clipboardText() const
{
    if (usesQtClipboard())
        return QGuiApplication::clipboard()->text(QClipboard::Clipboard);
    return m_ownsClipboard ? QString::fromUtf8(m_clipboard) : QString();
}

QString X11TextInserter::primarySelectionText() const
{
    if (usesQtClipboard())
        return QGuiApplication::clipboard()->text(QClipboard::Selection);
    return m_ownsPrimary ? QString::fromUtf8(m_clipboard) : QString();
}

bool X11TextInserter::paste(const QString &text, const FrontmostApplication &target)
{
    if (target.isThisProcess)
        return FocusedFieldInsertion::insert(text);
    // This also opens the connection that sendChord() uses without checking.
    if (!canSendKeystrokes())
        return false;
    const PasteMethod method = TerminalApplications::pasteMethod(target.identifier);
    const bool sent = (method != PasteMethod::typing && sendChord(method)) || typeText(text); // typing: no paste keystroke, or its keys are not on this keyboard
    // The target may ask for the selection while our round trips wait for
    // their replies; Xlib then queues the request without the socket turning
    // readable again, so it is answered here or never.
    readEvents();
    return sent;
}

bool X11TextInserter::sendChord(PasteMethod method)
{
    // The map is read afresh for each chord, so a layout change between two pastes is followed.
    const KeyboardMap keys(m_display);
    if (!keys.isValid())
        return false;
    // When the hold key is itself the left modifier, the right one is used, so that the faked
    // chord does not press or release the hold key.
    const bool holdIsLeftControl = m_holdKeysym == QLatin1String("Control_L");
    const bool holdIsLeftShift = m_holdKeysym == QLatin1String("Shift_L");
    const KeyCode control = keys.find(holdIsLeftControl ? XK_Control_R : XK_Control_L);
    const KeyCode shift = keys.find(holdIsLeftShift ? XK_Shift_R : XK_Shift_L);
    QVector<KeyCode> chord;
    // Each chord is listed in press order, modifiers first.
    switch (method) {
    case PasteMethod::controlV:
        chord = {control, keys.find(XK_v)};
        break;
    case PasteMethod::controlShiftV:
        chord = {control, shift, keys.find(XK_v)};
        break;
    case PasteMethod::shiftInsert:
        chord = {shift, keys.find(XK_Insert)};
        break;
    case PasteMethod::typing:
        return false;
    }
    // find() gives 0 for a symbol on no key. Returning before the first event leaves nothing half
    // pressed, and paste() falls back to typing.
    if (chord.contains(KeyCode(0)))
        return false;
    bool sent = true;
    // The fake event stands left of the && so that it is still sent after an earlier failure;
    // swapping the operands would skip the remaining events, releases included.
    for (KeyCode key : chord)
        sent = XTestFakeKeyEvent(m_display, key, True, CurrentTime) && sent;
    // Keys are released in reverse: Ctrl+Shift+V lets go of V, then Shift, then Ctrl, so the
    // modifiers cover the whole stroke of the last key.
    for (auto key = chord.crbegin(); key != chord.crend(); ++key)
        sent = XTestFakeKeyEvent(m_display, *key, False, CurrentTime) && sent;
    // A reply proves the server took the requests.
    XSync(m_display, False);
    return sent;
}

bool X11TextInserter::typeText(const QString &text)
{
    if (!canSendKeystrokes())
        return false;
    // Keys borrowed by the previous run are emptied first, before the map is read, so that spare()
    // finds them again. They stay mapped until now for receivers that look up the symbol late.
    restoreSpareKeys();
    const KeyboardMap keys(m_display);
    if (!keys.isValid())
        return false;
    QVector<unsigned char> spare = keys.spare();

    // Each character as a key code and whether Shift goes with it. A
    // character on no key gets a spare key code of its own: reusing one
    // within a run would let a receiver that reads the map late see the
    // wrong symbol.
    struct Stroke
    {
        KeyCode code;
        bool shifted;
    };
    QVector<Stroke> strokes;
    QHash<KeySym, KeyCode> borrowed;
    bool complete = true;
    // Iterating over UCS-4 keeps a character beyond U+FFFF whole instead of splitting it into
    // surrogates. Control characters without a key symbol are skipped and do not count as a
    // failure.
    for (char32_t c : text.toUcs4()) {
        const KeySym symbol = keysymFor(c);
        if (!symbol)
            continue;
        bool shifted = false;
        if (const KeyCode code = keys.find(symbol, &shifted)) {
            strokes.append({code, shifted});
            continue;
        }
        // A repeated character shares the key borrowed for it: if neither é nor € is on the
        // keyboard, "é€é" uses two spare codes, A and B, as A, B, A.
        if (const auto known = borrowed.constFind(symbol); known != borrowed.constEnd()) {
            strokes.append({*known, false});
            continue;
        }
        // With no spare code left the character is dropped; the others are still typed, but the
        // result is false.
        if (spare.isEmpty()) {
            complete = false;
            continue;
        }
        const KeyCode code = spare.takeFirst();
        // The symbol fills both levels, so the key gives the same character whether or not Shift
        // is down.
        KeySym symbols[2] = {symbol, symbol};
        XChangeKeyboardMapping(m_display, code, 2, symbols, 1);
        m_borrowedKeys.append(code);
        borrowed.insert(symbol, code);
        strokes.append({code, false});
    }
    // The new symbols are in place before the first key goes out.
    XSync(m_display, False);

    const KeyCode shift = keys.find(m_holdKeysym == QLatin1String("Shift_L") ? XK_Shift_R : XK_Shift_L);
    bool sent = complete;
    for (const Stroke &stroke : strokes) {
        if (stroke.shifted)
            sent = shift && XTestFakeKeyEvent(m_display, shift, True, CurrentTime) && sent;
        sent = XTestFakeKeyEvent(m_display, stroke.code, True, CurrentTime) && sent;
        sent = XTestFakeKeyEvent(m_display, stroke.code, False, CurrentTime) && sent;
        if (stroke.shifted && shift)
            sent = XTestFakeKeyEvent(m_display, shift, False, CurrentTime) && sent;
    }
    XSync(m_display, False);
    // Text that gave no stroke, being empty or only control characters, returns false.
    return sent && !strokes.isEmpty();
}

void X11TextInserter::restoreSpareKeys()
{
    if (!m_display || m_borrowedKeys.isEmpty())
        return;
    // spare() picks only codes without symbols, so an empty mapping is their former state.
    for (unsigned char code : m_borrowedKeys) {
        KeySym none = NoSymbol;
        XChangeKeyboardMapping(m_display, code, 1, &none, 1);
    }
    m_borrowedKeys.clear();
    XSync(m_display, False);
}

void X11TextInserter::readEvents()
{
    while (m_display && XPending(m_display) > 0) {
        XEvent event;
        XNextEvent(m_display, &event);
        // Another client has taken a selection. The two are tracked apart, as losing the clipboard
        // may leave the primary selection ours, and polling ends only when both are gone.
        if (event.type == SelectionClear) {
            if (event.xselectionclear.selection == XA_PRIMARY)
                m_ownsPrimary = false;
            else
                m_ownsClipboard = false;
            if (!m_ownsClipboard && !m_ownsPrimary)
                m_selectionPoll->stop();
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
        // None tells the requestor that it was refused; it is replaced only after the data has
        // been written to the property.
        reply.property = None;
        const Atom utf8 = atom(m_display, "UTF8_STRING");
        const Atom targets = atom(m_display, "TARGETS");
        const Atom textPlain = atom(m_display, "text/plain;charset=utf-8");
        // Old clients leave the property empty and mean the target's name.
        const Atom property = request.property == None ? request.target : request.property;
        const bool owned = (request.selection == atom(m_display, "CLIPBOARD") && m_ownsClipboard)
                           || (request.selection == XA_PRIMARY && m_ownsPrimary);
        if (owned) {
            if (request.target == targets) {
                // TARGETS asks which formats are on offer. This list must agree with the formats
                // accepted in the next branch, and the count 4 with its length.
                const Atom offered[] = {targets, utf8, textPlain, XA_STRING};
                XChangeProperty(m_display, request.requestor, property, XA_ATOM, 32, PropModeReplace,
                                reinterpret_cast<const unsigned char *>(offered), 4);
                reply.property = property;
            } else if (request.target == utf8 || request.target == textPlain || request.target == XA_STRING) {
                // STRING means Latin-1, so the stored UTF-8 is converted: é shrinks from the bytes
                // C3 A9 to E9. The other two formats take the bytes unchanged.
                const QByteArray data = request.target == XA_STRING ? QString::fromUtf8(m_clipboard).toLatin1() : m_clipboard;
                XChangeProperty(m_display, request.requestor, property, request.target, 8, PropModeReplace,
                                reinterpret_cast<const unsigned char *>(data.constData()), data.size());
                reply.property = property;
            }
        }
        // The answer goes out for refusals too, as the requestor would otherwise wait for it until
        // its own timeout.
        XSendEvent(m_display, request.requestor, False, 0, reinterpret_cast<XEvent *>(&reply));
        XFlush(m_display);
    }
}
