#pragma once

#include <QObject>
#include <QPointer>
#include <QVariantMap>
#include <QWindow>
#include <QtQml/qqmlregistration.h>
#include <functional>

// Keeps the one main window alive across closes. Closing it (its close
// button or "Close Window") hides it and leaves the tray item as the way
// back; on a desktop without a system tray closing it quits instead, so the
// user is never left without a window or a way out. showMainWindow() is the
// one way every part of the application brings the window forward.
class MainWindowController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The application owns the main window's controller")
    Q_PROPERTY(ActivationPolicy activationPolicy READ activationPolicy NOTIFY activationPolicyChanged)

public:
    // regular: the window is part of the session; accessory: only the tray item remains.
    enum class ActivationPolicy { regular, accessory };
    Q_ENUM(ActivationPolicy)

    struct Hooks
    {
        std::function<bool()> trayAvailable;
        std::function<void(const QString &, const QVariantMap &)> track;
        std::function<void()> quit;
    };

    explicit MainWindowController(Hooks hooks, QObject *parent = nullptr);

    // Nothing for no window or the one already held; otherwise keeps it
    // (weakly) and watches its close requests.
    void attach(QWindow *window);
    QWindow *window() const { return m_window; }

    // Orders the window out, drops to the accessory policy, sends "Dranivo
    // App Closed". Returns false: the window is not closed.
    bool hideMainWindowToMenuBar(QWindow *window);
    Q_INVOKABLE void showMainWindow();
    // "Close Window" (Ctrl+Q): asks the focused window to close as its close
    // button would; nothing when no window has focus.
    Q_INVOKABLE void closeKeyWindow();

    ActivationPolicy activationPolicy() const { return m_policy; }
    void setActivationPolicy(ActivationPolicy policy);

signals:
    void activationPolicyChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Hooks m_hooks;
    QPointer<QWindow> m_window;
    ActivationPolicy m_policy = ActivationPolicy::regular;
};
