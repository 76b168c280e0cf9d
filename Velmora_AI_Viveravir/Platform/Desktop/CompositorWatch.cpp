#include "CompositorWatch.h"

#include <QGuiApplication>
#include <QSocketNotifier>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <QWindow>

#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>
#include <X11/extensions/shape.h>

#include <vector>

#include <cstdlib>

namespace {

// The selection a compositing manager holds while it runs (the window
// manager specification's `_NET_WM_CM_S<screen>`); the fixes extension
// reports each change of its owner, including the owner's exit.
class X11CompositorWatch final : public CompositorWatch
{
public:
    explicit X11CompositorWatch(Display *display) : m_display(display)
    {
        int error = 0;
        if (!XFixesQueryExtension(m_display, &m_eventBase, &error))
            return;
        const QByteArray name = "_NET_WM_CM_S" + QByteArray::number(DefaultScreen(m_display));
        m_selection = XInternAtom(m_display, name.constData(), False);
        XFixesSelectSelectionInput(m_display, DefaultRootWindow(m_display), m_selection,
                                   XFixesSetSelectionOwnerNotifyMask | XFixesSelectionWindowDestroyNotifyMask
                                       | XFixesSelectionClientCloseNotifyMask);
        m_running = XGetSelectionOwner(m_display, m_selection) != 0;
        m_notifier = std::make_unique<QSocketNotifier>(ConnectionNumber(m_display), QSocketNotifier::Read);
        connect(m_notifier.get(), &QSocketNotifier::activated, this, &X11CompositorWatch::drain);
        m_watching = true;
        drain(); // what came with the replies above
    }
    ~X11CompositorWatch() override
    {
        m_notifier.reset();
        XCloseDisplay(m_display);
    }

    bool isWatching() const { return m_watching; }
    bool isRunning() const override { return m_running; }

    void takeInputOnlyIn(QWindow &window, const QRegion &region) override
    {
        // Only a window already on the server: asking for its id would make it.
        if (!window.handle())
            return;
        std::vector<XRectangle> rectangles;
        for (const QRect &r : region) {
            rectangles.push_back({short(r.x()), short(r.y()), static_cast<unsigned short>(r.width()),
                                  static_cast<unsigned short>(r.height())});
        }
        XShapeCombineRectangles(m_display, ::Window(window.winId()), ShapeInput, 0, 0, rectangles.data(),
                                int(rectangles.size()), ShapeSet, Unsorted);
        XFlush(m_display);
    }

private:
    void drain()
    {
        bool changed = false;
        while (XPending(m_display) > 0) {
            XEvent event;
            XNextEvent(m_display, &event);
            if (event.type == m_eventBase + XFixesSelectionNotify)
                changed = true;
        }
        if (!changed)
            return;
        // The owner now, not the one an older event named.
        const bool running = XGetSelectionOwner(m_display, m_selection) != 0;
        if (running == m_running)
            return;
        m_running = running;
        emit runningChanged();
    }

    Display *m_display;
    int m_eventBase = 0;
    Atom m_selection = 0;
    bool m_running = false;
    bool m_watching = false;
    std::unique_ptr<QSocketNotifier> m_notifier;
};

} // namespace

std::unique_ptr<CompositorWatch> CompositorWatch::forX11(const QByteArray &display)
{
    Display *connection = XOpenDisplay(display.isEmpty() ? nullptr : display.constData());
    if (!connection)
        return nullptr;
    auto watch = std::make_unique<X11CompositorWatch>(connection);
    if (!watch->isWatching())
        return nullptr;
    return watch;
}

void CompositorWatch::sendWindowRequests()
{
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (x11 && x11->connection())
        xcb_flush(x11->connection());
}

std::unique_ptr<CompositorWatch> CompositorWatch::forDesktop()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return std::make_unique<FixedCompositorWatch>(true);
    if (auto watch = forX11(qgetenv("DISPLAY")))
        return watch;
    // Unwatched, the safe guess: windows cut to what they draw show right
    // with a compositor too, only without their soft edges.
    return std::make_unique<FixedCompositorWatch>(false);
}
