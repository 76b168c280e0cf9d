#pragma once

#include <QObject>
#include <QRegion>
#include <memory>

class QWindow;

// Whether a compositing manager runs on the desktop, followed as one comes
// and goes. Without one the clear parts of a window show black.
class CompositorWatch : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    virtual bool isRunning() const = 0;
    // Lets the window take the pointer only inside `region` (its own
    // coordinates), whatever it shows: its clear parts pass clicks on to
    // what lies beneath, with a compositor too. Nothing where the display
    // server cannot be told.
    virtual void takeInputOnlyIn(QWindow &window, const QRegion &region)
    {
        Q_UNUSED(window)
        Q_UNUSED(region)
    }

    // The desktop's. Under X11: the owner of the screen's compositing-manager
    // selection, watched through the X server. On any other platform it
    // always runs (Wayland always composites; offscreen nothing is shown);
    // under an X server that cannot be watched it never does.
    static std::unique_ptr<CompositorWatch> forDesktop();
    // The X server of `display` (its name as in $DISPLAY); none when it
    // cannot be reached or lacks the fixes extension.
    static std::unique_ptr<CompositorWatch> forX11(const QByteArray &display);

    // Sends the window changes this process has asked for (a new shape) to
    // the display server now: a window that draws nothing new could keep
    // them waiting until its next event.
    static void sendWindowRequests();

signals:
    void runningChanged();
};

// One that runs or not as it is told.
class FixedCompositorWatch final : public CompositorWatch
{
    Q_OBJECT

public:
    explicit FixedCompositorWatch(bool running = false) : m_running(running) {}
    bool isRunning() const override { return m_running; }
    void setRunning(bool running)
    {
        if (running == m_running)
            return;
        m_running = running;
        emit runningChanged();
    }

private:
    bool m_running;
};
