#pragma once

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QThread>
#include <QDeadlineTimer>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <algorithm>
#include <memory>
#include <unistd.h>

// A private X server for one test (Xvfb on a free display number).
class PrivateXServer
{
public:
    PrivateXServer()
    {
        const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        if (xvfb.isEmpty())
            return;
        // The server picks a free display itself and writes its number to
        // this pipe once it accepts clients. It does not reset when its last
        // client leaves, so a client that connects right after still finds it.
        int fds[2];
        if (::pipe(fds) != 0)
            return;
        auto process = std::make_unique<QProcess>();
        process->start(xvfb, {QStringLiteral("-displayfd"), QString::number(fds[1]), QStringLiteral("-noreset"), QStringLiteral("-screen"),
                              QStringLiteral("0"), QStringLiteral("1280x800x24"), QStringLiteral("-nolisten"),
                              QStringLiteral("tcp")});
        ::close(fds[1]);
        QByteArray number;
        if (process->waitForStarted(5000)) {
            char c = 0;
            while (::read(fds[0], &c, 1) == 1 && c != '\n')
                number.append(c);
        }
        ::close(fds[0]);
        if (number.isEmpty() || process->state() != QProcess::Running)
            return;
        m_display = ":" + number;
        m_process = std::move(process);
    }
    ~PrivateXServer()
    {
        if (m_process) {
            m_process->terminate();
            m_process->waitForFinished(5000);
        }
    }
    bool isRunning() const { return !m_display.isEmpty(); }
    QByteArray display() const { return m_display; }

    // xdotool on this server; true when it ran and succeeded. `output`
    // gets what it printed.
    bool xdotool(const QStringList &arguments, QByteArray *output = nullptr) const
    {
        QProcess p;
        p.setProcessEnvironment(environment());
        p.start(QStringLiteral("xdotool"), arguments);
        const bool ok = p.waitForFinished(10000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
        if (output)
            *output = p.readAllStandardOutput().trimmed();
        return ok;
    }
    // The environment of a client of this server.
    QProcessEnvironment environment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(m_display));
        return env;
    }
    // The environment of a Qt program drawing on this server (a probe).
    QProcessEnvironment qtClientEnvironment() const
    {
        QProcessEnvironment env = environment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("QT_QUICK_BACKEND"), QStringLiteral("software"));
        // The keyboard-map library under Qt's X connection hands strndup a
        // buffer without a terminator; strict string checks take that bound
        // read for an overflow.
        if (env.contains(QStringLiteral("ASAN_OPTIONS")))
            env.insert(QStringLiteral("ASAN_OPTIONS"),
                       env.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":strict_string_checks=0"));
        return env;
    }

private:
    QByteArray m_display;
    std::unique_ptr<QProcess> m_process;
};

// A focused text window of a client of its own: it pastes the clipboard on
// Ctrl+V (or Ctrl+Shift+V) like any text field, the primary selection on
// Shift+Insert like the xterm family, and keeps what it pasted. A null class
// name gives a window that names no class.
class PasteTargetWindow
{
public:
    explicit PasteTargetWindow(const QByteArray &display, const char *className = "VelmoraTestEditor")
    {
        m_display = XOpenDisplay(display.constData());
        if (!m_display)
            return;
        m_window = XCreateSimpleWindow(m_display, DefaultRootWindow(m_display), 10, 10, 400, 200, 0, 0, 0xffffff);
        if (className) {
            XClassHint hint;
            QByteArray instance = QByteArray(className).toLower();
            QByteArray klass(className);
            hint.res_name = instance.data();
            hint.res_class = klass.data();
            XSetClassHint(m_display, m_window, &hint);
        }
        XSelectInput(m_display, m_window, KeyPressMask | StructureNotifyMask);
        XMapWindow(m_display, m_window);
        XSync(m_display, False);
        for (int i = 0; i < 100; ++i) {
            XEvent e;
            if (XCheckTypedWindowEvent(m_display, m_window, MapNotify, &e))
                break;
            QThread::msleep(10);
        }
        XSetInputFocus(m_display, m_window, RevertToParent, CurrentTime);
        XSync(m_display, False);
    }
    ~PasteTargetWindow()
    {
        if (m_display)
            XCloseDisplay(m_display);
    }
    bool isOpen() const { return m_display != nullptr; }
    Window window() const { return m_window; }
    void focus()
    {
        XSetInputFocus(m_display, m_window, RevertToParent, CurrentTime);
        XSync(m_display, False);
    }

    // Handles what arrived; call while waiting.
    void poll()
    {
        while (m_display && XPending(m_display) > 0) {
            XEvent event;
            XNextEvent(m_display, &event);
            if (event.type == KeyPress) {
                const KeySym sym = XLookupKeysym(&event.xkey, 0);
                const bool shift = event.xkey.state & ShiftMask;
                const bool control = event.xkey.state & ControlMask;
                Atom selection = 0;
                if (sym == XK_v && control) {
                    chords << (shift ? QStringLiteral("ctrl+shift+v") : QStringLiteral("ctrl+v"));
                    selection = XInternAtom(m_display, "CLIPBOARD", False);
                } else if (sym == XK_Insert && shift && !control) {
                    chords << QStringLiteral("shift+insert");
                    selection = XA_PRIMARY;
                }
                if (selection) {
                    ++pasteKeystrokes;
                    withShift = shift;
                    XConvertSelection(m_display, selection, XInternAtom(m_display, "UTF8_STRING", False),
                                      XInternAtom(m_display, "VELMORA_PASTE", False), m_window, event.xkey.time);
                    XFlush(m_display);
                }
            } else if (event.type == SelectionNotify && event.xselection.property != None) {
                Atom type = 0;
                int format = 0;
                unsigned long count = 0, after = 0;
                unsigned char *data = nullptr;
                XGetWindowProperty(m_display, m_window, event.xselection.property, 0, 1 << 20, True, AnyPropertyType,
                                   &type, &format, &count, &after, &data);
                if (data) {
                    pasted += QString::fromUtf8(reinterpret_cast<const char *>(data), int(count));
                    XFree(data);
                }
            }
        }
    }

    QString pasted;
    QStringList chords;
    int pasteKeystrokes = 0;
    bool withShift = false;

private:
    Display *m_display = nullptr;
    Window m_window = 0;
};

// An xterm on the server whose shell puts the terminal in raw mode and
// copies what it receives into a file, byte for byte.
class Xterm
{
public:
    Xterm(const PrivateXServer &server, QString file) : m_server(server), m_file(std::move(file)) {}
    ~Xterm()
    {
        m_process.terminate();
        if (!m_process.waitForFinished(5000))
            m_process.kill();
        m_process.waitForFinished(5000);
    }
    // Up, focused and reading: true once all three hold.
    bool start()
    {
        m_process.setProcessEnvironment(m_server.environment());
        m_process.start(QStringLiteral("xterm"),
                        {QStringLiteral("-u8"), QStringLiteral("-geometry"), QStringLiteral("60x5+0+400"),
                         QStringLiteral("-e"), QStringLiteral("sh"), QStringLiteral("-c"),
                         QStringLiteral("stty raw -echo && exec cat > \"$0\""), m_file});
        if (!m_process.waitForStarted(10000))
            return false;
        QByteArray window;
        if (!m_server.xdotool({QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--pid"),
                               QString::number(m_process.processId())},
                              &window)
            || window.isEmpty())
            return false;
        window = window.split('\n').first();
        // The window is found as soon as it exists; it takes the focus only
        // once it is mapped, which a loaded machine can put off a while.
        const QDeadlineTimer focusDeadline(10000);
        while (!m_server.xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), QString::fromLatin1(window)})) {
            if (focusDeadline.hasExpired())
                return false;
            QThread::msleep(50);
        }
        // The file appears once the terminal is raw and cat reads.
        const QDeadlineTimer deadline(10000);
        while (!QFile::exists(m_file)) {
            if (deadline.hasExpired())
                return false;
            QThread::msleep(20);
        }
        return true;
    }
    QString received() const
    {
        QFile file(m_file);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

private:
    const PrivateXServer &m_server;
    QString m_file;
    QProcess m_process;
};

#ifdef NOTES_FIELD_PROBE
// The application's notes field in a window of its own on the server, with
// the dictation inserter inside that process (the probe program).
class NotesFieldProbe
{
public:
    explicit NotesFieldProbe(const PrivateXServer &server) : m_server(server) {}
    ~NotesFieldProbe()
    {
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(5000))
            m_process.kill();
        m_process.waitForFinished(5000);
    }
    bool start()
    {
        m_process.setProcessEnvironment(m_server.qtClientEnvironment());
        m_process.start(QStringLiteral(NOTES_FIELD_PROBE), QStringList{});
        if (!m_process.waitForStarted(10000))
            return false;
        const QByteArray ready = readLine(30000);
        if (!ready.startsWith("ready "))
            return false;
        m_window = ready.mid(6).toULong();
        return m_window != 0;
    }
    unsigned long window() const { return m_window; }
    QString errors() { return QString::fromUtf8(m_process.readAllStandardError()); }

    QString text()
    {
        const QByteArray answer = request("state");
        return answer.startsWith("state ") ? QString::fromUtf8(QByteArray::fromPercentEncoding(answer.mid(6)))
                                           : QStringLiteral("<no answer>");
    }
    // The probe's answer: "inserted <1|0> <this|other|none>".
    QByteArray insert(const QString &text) { return request("insert " + text.toUtf8().toPercentEncoding()); }

private:
    QByteArray request(const QByteArray &line)
    {
        m_process.write(line + '\n');
        m_process.waitForBytesWritten(5000);
        return readLine(20000);
    }
    QByteArray readLine(int milliseconds)
    {
        const QDeadlineTimer deadline(milliseconds);
        while (!m_process.canReadLine()) {
            if (deadline.hasExpired() || m_process.state() != QProcess::Running)
                return {};
            m_process.waitForReadyRead(int(std::max<qint64>(1, deadline.remainingTime())));
        }
        return m_process.readLine().trimmed();
    }

    const PrivateXServer &m_server;
    QProcess m_process;
    unsigned long m_window = 0;
};
#endif

// What a compositing manager does to announce itself: it owns the screen's
// selection for as long as its connection lasts.
class StandInCompositor
{
public:
    explicit StandInCompositor(const QByteArray &display) : m_display(XOpenDisplay(display.constData()))
    {
        if (!m_display)
            return;
        Window owner = XCreateSimpleWindow(m_display, DefaultRootWindow(m_display), 0, 0, 1, 1, 0, 0, 0);
        XSetSelectionOwner(m_display, XInternAtom(m_display, "_NET_WM_CM_S0", False), owner, CurrentTime);
        XSync(m_display, False);
    }
    ~StandInCompositor() { quit(); }
    bool started() const { return m_display != nullptr; }
    // Its connection closes, as when it exits.
    void quit()
    {
        if (m_display)
            XCloseDisplay(m_display);
        m_display = nullptr;
    }

private:
    Display *m_display;
};

// What a window shows on the server now, pixel for pixel.
inline QByteArray windowPixels(Display *display, Window window)
{
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(display, window, &attributes))
        return {};
    XImage *image = XGetImage(display, window, 0, 0, unsigned(attributes.width), unsigned(attributes.height),
                              AllPlanes, ZPixmap);
    if (!image)
        return {};
    QByteArray pixels(image->data, image->bytes_per_line * image->height);
    XDestroyImage(image);
    return pixels;
}

// Takes a key symbol off every key of the server's keyboard map (as on a
// keyboard without that key); false when no key had it.
inline bool removeKeysym(const QByteArray &displayName, KeySym symbol)
{
    Display *display = XOpenDisplay(displayName.constData());
    if (!display)
        return false;
    int minCode = 0, maxCode = 0, perCode = 0;
    XDisplayKeycodes(display, &minCode, &maxCode);
    KeySym *map = XGetKeyboardMapping(display, KeyCode(minCode), maxCode - minCode + 1, &perCode);
    bool found = false;
    for (int code = minCode; map && code <= maxCode; ++code) {
        KeySym *symbols = map + (code - minCode) * perCode;
        bool has = false;
        for (int level = 0; level < perCode; ++level)
            has = has || symbols[level] == symbol;
        if (!has)
            continue;
        found = true;
        for (int level = 0; level < perCode; ++level)
            if (symbols[level] == symbol)
                symbols[level] = NoSymbol;
        XChangeKeyboardMapping(display, code, perCode, symbols, 1);
    }
    if (map)
        XFree(map);
    XSync(display, False);
    XCloseDisplay(display);
    return found;
}

// Xlib's macros clash with Qt and with our own names below this header.
#undef Status
#undef None
#undef Bool
#undef KeyPress
#undef KeyRelease
#undef FocusIn
#undef FocusOut
#undef Expose
#undef Unsorted
#undef CursorShape
#undef Always
#undef Success
