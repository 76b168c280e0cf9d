#include "FrontmostWindow.h"

#include <QFileInfo>
#include <QSocketNotifier>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

namespace {

class X11FrontmostWindow final : public FrontmostWindow
{
public:
    X11FrontmostWindow()
    {
        if (!std::getenv("DISPLAY"))
            return;
        m_conn = xcb_connect(nullptr, nullptr);
        if (!m_conn || xcb_connection_has_error(m_conn)) {
            if (m_conn)
                xcb_disconnect(m_conn);
            m_conn = nullptr;
            return;
        }
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_conn)).data->root;
        m_activeAtom = atom("_NET_ACTIVE_WINDOW");
        m_pidAtom = atom("_NET_WM_PID");
        m_nameAtom = atom("_NET_WM_NAME");
        m_utf8Atom = atom("UTF8_STRING");
    }

    ~X11FrontmostWindow() override
    {
        delete m_notifier;
        if (m_conn)
            xcb_disconnect(m_conn);
    }

    std::optional<ActiveWindowInfo> activeWindow() override
    {
        if (!m_conn)
            return std::nullopt;
        const QByteArray active = property(m_root, m_activeAtom, XCB_ATOM_WINDOW);
        if (active.size() < 4)
            return std::nullopt;
        const xcb_window_t window = *reinterpret_cast<const uint32_t *>(active.constData());
        if (window == XCB_WINDOW_NONE)
            return std::nullopt;
        ActiveWindowInfo info;
        const QByteArray pid = property(window, m_pidAtom, XCB_ATOM_CARDINAL);
        if (pid.size() >= 4)
            info.pid = *reinterpret_cast<const uint32_t *>(pid.constData());
        const QList<QByteArray> klass = property(window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING).split('\0');
        info.wmInstance = QString::fromLocal8Bit(klass.value(0));
        info.wmClass = QString::fromLocal8Bit(klass.value(1));
        QByteArray title = property(window, m_nameAtom, m_utf8Atom);
        if (title.isEmpty())
            title = property(window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING);
        info.title = QString::fromUtf8(title);
        if (info.pid > 0)
            info.binary = QFileInfo(QFileInfo(QStringLiteral("/proc/%1/exe").arg(info.pid)).symLinkTarget()).fileName();
        return info;
    }

    void startWatching() override
    {
        if (!m_conn || m_notifier)
            return;
        const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_change_window_attributes(m_conn, m_root, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(m_conn);
        m_notifier = new QSocketNotifier(xcb_get_file_descriptor(m_conn), QSocketNotifier::Read);
        QObject::connect(m_notifier, &QSocketNotifier::activated, this, [this] { drain(); });
    }

private:
    void drain()
    {
        bool activated = false;
        while (xcb_generic_event_t *event = xcb_poll_for_event(m_conn)) {
            if ((event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY) {
                auto *notify = reinterpret_cast<xcb_property_notify_event_t *>(event);
                if (notify->window == m_root && notify->atom == m_activeAtom)
                    activated = true;
            }
            std::free(event);
        }
        if (activated)
            emit this->activated();
    }

    xcb_atom_t atom(const char *name)
    {
        xcb_intern_atom_reply_t *reply =
            xcb_intern_atom_reply(m_conn, xcb_intern_atom(m_conn, 0, uint16_t(strlen(name)), name), nullptr);
        const xcb_atom_t value = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(reply);
        return value;
    }

    QByteArray property(xcb_window_t window, xcb_atom_t name, xcb_atom_t type)
    {
        xcb_get_property_reply_t *reply =
            xcb_get_property_reply(m_conn, xcb_get_property(m_conn, 0, window, name, type, 0, 1024), nullptr);
        if (!reply)
            return {};
        const QByteArray value(static_cast<const char *>(xcb_get_property_value(reply)),
                               xcb_get_property_value_length(reply));
        std::free(reply);
        return value;
    }

    xcb_connection_t *m_conn = nullptr;
    xcb_window_t m_root = XCB_WINDOW_NONE;
    xcb_atom_t m_activeAtom = XCB_ATOM_NONE;
    xcb_atom_t m_pidAtom = XCB_ATOM_NONE;
    xcb_atom_t m_nameAtom = XCB_ATOM_NONE;
    xcb_atom_t m_utf8Atom = XCB_ATOM_NONE;
    QSocketNotifier *m_notifier = nullptr;
};

} // namespace

std::unique_ptr<FrontmostWindow> FrontmostWindow::x11()
{
    return std::make_unique<X11FrontmostWindow>();
}
