#pragma once

#include "Platform/Desktop/HotKeyManager.h"

#include <QDBusConnection>
#include <QDBusObjectPath>
#include <QProcessEnvironment>
#include <QVariantMap>
#include <memory>

class QDBusMessage;

// The quick-capture hot key through the desktop portal's global shortcuts.
// A Wayland compositor keeps key grabs to itself, so there the portal binds
// the shortcut (and may ask the user to confirm its keys); a press arrives as
// the portal's Activated signal. Where the session bus has no portal, or the
// portal lacks global shortcuts, the fallback manager (the X11 grab, which
// still works for XWayland) takes over.
class PortalHotKeyManager final : public HotKeyManager
{
    Q_OBJECT

public:
    static constexpr const char *shortcutId = "quick-capture";
    // In the shortcut syntax the portal takes.
    static constexpr const char *preferredTrigger = "ALT+space";

    static constexpr const char *desktopPortal = "org.freedesktop.portal.Desktop";

    // `service`: the bus name the portal answers on (tests run their own).
    PortalHotKeyManager(QDBusConnection bus, std::unique_ptr<HotKeyManager> fallback,
                        QString service = QString::fromLatin1(desktopPortal), QObject *parent = nullptr);
    ~PortalHotKeyManager() override;

    void registerHotKey() override;
    void unregisterHotKey() override;
    void setHandler(std::function<void()> onHotKey) override;
    bool isRegistered() const override;
    QString registrationError() const override;

    // Whether the fallback has taken over.
    bool usesFallback() const { return m_usingFallback; }

    // Wayland sessions go through the portal; X11 sessions grab the key.
    static bool prefersPortal(const QProcessEnvironment &environment);

private slots:
    void onSessionCreated(uint response, const QVariantMap &results);
    void onShortcutsBound(uint response, const QVariantMap &results);
    void onActivated(const QDBusMessage &signal);

private:
    enum class Step { idle, creatingSession, binding, bound };

    QString requestPath(const QString &token) const;
    QString nextToken();
    // Listens for the portal's answer on the request object the call will
    // create; the subscription comes first so an early answer is not missed.
    void expectResponse(const QString &token, const char *slot);
    void dropResponse();
    bool callPortal(const QString &method, const QList<QVariant> &arguments);
    void useFallback(const QString &why);
    void fail(const QString &why);
    void closeSession();

    QDBusConnection m_bus;
    QString m_service;
    std::unique_ptr<HotKeyManager> m_fallback;
    std::function<void()> m_onHotKey;
    Step m_step = Step::idle;
    bool m_wanted = false;
    bool m_usingFallback = false;
    QString m_error;
    QString m_session;
    QString m_pendingRequest;
    QString m_pendingSlot;
    int m_tokens = 0;
};
