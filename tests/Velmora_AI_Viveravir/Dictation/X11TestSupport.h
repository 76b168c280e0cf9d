#pragma once

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QThread>
#include <QDeadlineTimer>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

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
        // this pipe once it accepts clients.
        int fds[2];
        if (::pipe(fds) != 0)
            return;
        auto process = std::make_unique<QProcess>();
        process->start(xvfb, {QStringLiteral("-displayfd"), QString::number(fds[1]), QStringLiteral("-screen"),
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

    // xdotool on this server; true when it ran and succeeded.
    bool xdotool(const QStringList &arguments) const
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(m_display));
        p.setProcessEnvironment(env);
        p.start(QStringLiteral("xdotool"), arguments);
        return p.waitForFinished(10000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    }

private:
    QByteArray m_display;
    std::unique_ptr<QProcess> m_process;
};

// A focused text window of a client of its own: it pastes the clipboard on
// Ctrl+V (or Ctrl+Shift+V) like any text field, and keeps what it pasted.
class PasteTargetWindow
{
public:
    explicit PasteTargetWindow(const QByteArray &display, const char *className = "VelmoraTestEditor")
    {
        m_display = XOpenDisplay(display.constData());
        if (!m_display)
            return;
        m_window = XCreateSimpleWindow(m_display, DefaultRootWindow(m_display), 10, 10, 400, 200, 0, 0, 0xffffff);
        XClassHint hint;
        QByteArray instance = QByteArray(className).toLower();
        QByteArray klass(className);
        hint.res_name = instance.data();
        hint.res_class = klass.data();
        XSetClassHint(m_display, m_window, &hint);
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

    // Handles what arrived; call while waiting.
    void poll()
    {
        while (m_display && XPending(m_display) > 0) {
            XEvent event;
            XNextEvent(m_display, &event);
            if (event.type == KeyPress) {
                const KeySym sym = XLookupKeysym(&event.xkey, 0);
                if (sym == XK_v && (event.xkey.state & ControlMask)) {
                    ++pasteKeystrokes;
                    withShift = event.xkey.state & ShiftMask;
                    XConvertSelection(m_display, XInternAtom(m_display, "CLIPBOARD", False),
                                      XInternAtom(m_display, "UTF8_STRING", False),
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
    int pasteKeystrokes = 0;
    bool withShift = false;

private:
    Display *m_display = nullptr;
    Window m_window = 0;
};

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
