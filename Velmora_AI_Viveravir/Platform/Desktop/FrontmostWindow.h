#pragma once

#include <QObject>
#include <QString>

#include <memory>
#include <optional>

// The window that has the keyboard focus, and who owns it.
struct ActiveWindowInfo
{
    qint64 pid = 0;        // _NET_WM_PID; 0 when the window does not say
    QString binary;        // the owning process's executable name
    QString wmInstance;    // WM_CLASS, first part
    QString wmClass;       // WM_CLASS, second part
    QString title;         // _NET_WM_NAME or WM_NAME
    bool operator==(const ActiveWindowInfo &) const = default;
};

// The frontmost application, and a signal when another window becomes active.
class FrontmostWindow : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    virtual std::optional<ActiveWindowInfo> activeWindow() = 0;
    // Starts following activations; idempotent.
    virtual void startWatching() = 0;

    // The X server of $DISPLAY; without one the active window is never known.
    static std::unique_ptr<FrontmostWindow> x11();

signals:
    void activated();
};
